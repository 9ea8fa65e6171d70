/*
 * Finds the box area that holds the camera and drives the sun, ambient light, fog, water and sky
 * from it. Update copies the area's paired values into the members, turns the sun and switches the
 * particles, then lets FollowSky tell whether an earlier fade still runs. If so it stops there;
 * otherwise Apply blends the copied pairs by fDayNight and writes them to the targets.
 */
#include "scene/world/CHCSceneEnvironment.h"

#include "engine/camera/V3DViewport.h"
#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "legacy/particles/V3DParticleSystem.h"
#include "legacy/sky/V3DSkySphere.h"
#include "platform/os/Clock.h"
#include "terrain/water/V3DTerrainWater.h"

namespace {

constexpr std::uint32_t kLoaderPollTime = 10;
constexpr float kSetBFrom = 0.5f;

// The factor is not clamped: 0 gives a, 1 gives b. Fog starts of 100 and 300 at 0.25 give 75 + 75
// = 150.
float Blend(float a, float b, float f)
{
    return (1 - f) * a + f * b;
}

V3DCOLORVALUE Blend(const V3DCOLORVALUE& a, const V3DCOLORVALUE& b, float f)
{
    return a * (1 - f) + b * f;
}

// Goes through floats so that each channel blends by itself; weighting the packed word would carry
// one channel into the next.
V3DCOLOR Blend(V3DCOLOR a, V3DCOLOR b, float f)
{
    return Blend(V3DCOLORVALUE(a), V3DCOLORVALUE(b), f).ToRGBA();
}

CHCBoxArea::Fog Blend(const CHCBoxArea::Pair<CHCBoxArea::Fog>& fog, float f)
{
    return {Blend(fog[0].fStart, fog[1].fStart, f), Blend(fog[0].fEnd, fog[1].fEnd, f),
            Blend(fog[0].fDensity, fog[1].fDensity, f), Blend(fog[0].color, fog[1].color, f)};
}

} // namespace

bool CHCSceneEnvironment::Update(const Areas& areas, const V3DVECTOR3& vCamera, const Targets& targets)
{
    const bool bUnderWater = targets.pWater && targets.pWater->IsUnderWater(vCamera);
    const CHCBoxArea* pArea = FindArea(areas, vCamera);
    if (!pArea)
        return false;

    m_dwAreaID = pArea->GetID();
    TakeValues(*pArea);
    if (targets.pSun) {
        V3DLIGHTPARAM param = targets.pSun->GetLightParam();
        param.direction = pArea->GetSunDir();
        targets.pSun->SetLightParam(param);
    }
    SwitchParticles(*pArea, targets);
    // The call that starts a fade gets false here and still applies the new area's light and fog.
    // Later calls stop until the fade ends, and m_bUnderWater then keeps its last applied value
    // too.
    if (FollowSky(*pArea, targets))
        return true;

    Apply(bUnderWater, targets);
    m_bUnderWater = bUnderWater;
    return true;
}

// Areas may overlap: one not marked default beats a default one, and among equals the last in the
// table's order wins. A default area must hold the camera as well.
const CHCBoxArea* CHCSceneEnvironment::FindArea(const Areas& areas, const V3DVECTOR3& vCamera)
{
    const CHCBoxArea* pChosen = nullptr;
    const CHCBoxArea* pDefault = nullptr;
    for (const auto& [id, pArea] : areas) {
        if (!pArea->GetBox().IsPointIn(vCamera))
            continue;
        (pArea->IsDefault() ? pDefault : pChosen) = pArea.get();
    }
    return pChosen ? pChosen : pDefault;
}

void CHCSceneEnvironment::TakeValues(const CHCBoxArea& area)
{
    m_aFog = area.GetFog();
    m_aUnderWaterFog = area.GetUnderWaterFog();
    m_aAmbient = area.GetAmbient();
    m_aSun = area.GetSunLight();
}

void CHCSceneEnvironment::SwitchParticles(const CHCBoxArea& area, const Targets& targets)
{
    const std::uint32_t aFlags[] = {kFirstParticlesFlag, kSecondParticlesFlag};
    for (int i = 0; i < 2; ++i) {
        V3DParticleSystem* pParticles = targets.aParticles[i];
        if (!pParticles)
            continue;
        // The whole flags word is compared, not a bit of it: 2 starts the first system and stops
        // the second.
        if (area.GetFlags() == aFlags[i])
            pParticles->Start();
        else
            pParticles->Stop(false);
    }
}

bool CHCSceneEnvironment::FollowSky(const CHCBoxArea& area, const Targets& targets)
{
    V3DSkySphere* pSky = targets.pSky;
    if (!pSky)
        return false;
    if (pSky->GetFadeTimeLeft() != 0)
        return true;

    // Sky names cannot be blended, so the set flips at the middle: 0.49 takes A, 0.5 takes B.
    const CHCBoxArea::SkyNames& names = area.GetSky()[targets.fDayNight >= kSetBFrom ? 1 : 0];
    if (pSky->CanTransSky(names[0], names[1], names[2]))
        pSky->TransSky(names[0], names[1], names[2], kSkyFadeTime);
    // The new textures are loaded in the background; the sky must not be drawn half-loaded.
    while (pSky->IsLoading())
        os::Sleep(kLoaderPollTime);
    return false;
}

void CHCSceneEnvironment::Apply(bool bUnderWater, const Targets& targets) const
{
    const float f = targets.fDayNight;
    if (targets.pSun) {
        // Read back and changed in part, so that the direction set by Update stays.
        V3DLIGHTPARAM param = targets.pSun->GetLightParam();
        V3DCOLORVALUE sun = Blend(m_aSun[0], m_aSun[1], f);
        sun.a = 1;
        param.diffuse = param.specular = sun;
        targets.pSun->SetLightParam(param);
    }

    V3DCOLORVALUE ambient(Blend(m_aAmbient[0], m_aAmbient[1], f));
    ambient.a = 1;
    V3DDevice& device = *targets.pDevice;
    device.SetAmbient(ambient.ToRGBA());

    const CHCBoxArea::Fog air = Blend(m_aFog, f);
    const CHCBoxArea::Fog underWater = Blend(m_aUnderWaterFog, f);
    if (targets.pWater) {
        targets.pWater->SetAirFog(air.color, air.fStart, air.fEnd);
        targets.pWater->SetUnderWaterFog(underWater.color, underWater.fStart, underWater.fEnd);
    }

    const CHCBoxArea::Fog& fog = bUnderWater ? underWater : air;
    device.SetFogStart(fog.fStart);
    device.SetFogEnd(fog.fEnd);
    device.SetFogDensity(fog.fDensity);
    device.SetFogColor(fog.color);
    if (targets.pViewport)
        targets.pViewport->SetClearColor(fog.color);
}

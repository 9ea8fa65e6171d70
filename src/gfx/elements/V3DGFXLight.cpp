/*
 * Gives the manager one light on each tick. The constructor sets up a white point light, the rows
 * give the file access to its parameters, and TickAnimation then overwrites place, diffuse colour
 * and, except for point lights, direction from the current key point before it adds the light.
 * Render only reads the position that the last such tick left behind.
 */
#include "gfx/elements/V3DGFXLight.h"

#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"

namespace {

constexpr float kDefaultRange = 10.0f;
constexpr float kDefaultLinearAttenuation = 0.1f;
constexpr float kMarkerRadius = 0.1f;
constexpr V3DCOLOR kMarkerColor = 0xFF0000FF;

} // namespace

V3DGFXLight::V3DGFXLight(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Light)
{
    // Only the diffuse part has colour at first; specular and ambient are black, so they add
    // nothing until a row sets them.
    V3DLIGHTPARAM& light = m_light.param;
    light.type = gpu::LightType::Point;
    light.diffuse = V3DCOLORVALUE(kColorWhite);
    light.specular = light.ambient = V3DCOLORVALUE(kColorBlack);
    light.direction = g_vAxisZ;
    light.range = kDefaultRange;
    light.attenuation1 = kDefaultLinearAttenuation;
}

std::span<const V3DGFXLight::Row> V3DGFXLight::Rows()
{
    using Light = V3DLIGHTPARAM;
    static constexpr Row kTable[] = {
        {"LightType", kLightType, "灯光类型", &Light::type},
        {"Diffuse", kDiffuse, kGfxUnlisted, &Light::diffuse},
        {"Specular", kSpecular, kGfxUnlisted, &Light::specular},
        {"Ambient", kAmbient, "环境色彩", &Light::ambient},
        {"Position", kPosition, "光源位置", &Light::position},
        {"Direction", kDirection, "发射方向", &Light::direction},
        {"Range", kRange, "光照范围", &Light::range},
        {"FallOff", kFalloff, kGfxUnlisted, &Light::falloff},
        // The file has all three under the first one's key.
        {"Attenuation0", kAttenuation0, "衰减常数0", &Light::attenuation0},
        {"Attenuation0", kAttenuation1, "衰减常数1", &Light::attenuation1},
        {"Attenuation0", kAttenuation2, "衰减常数2", &Light::attenuation2},
        {"Theta", kTheta, kGfxUnlisted, &Light::theta},
        {"Phi", kPhi, kGfxUnlisted, &Light::phi},
    };
    return kTable;
}

bool V3DGFXLight::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs))
        return false;
    // A light above the manager's level is left out, but the tick still succeeds: priority 2 is
    // skipped at level 1 and added at level 2.
    if (GetGfxResMan()->GetEffectLevel() < m_settings.iPriority)
        return true;
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    if (!key)
        return false;

    V3DLIGHTPARAM& light = m_light.param;
    // Key points are relative to the effect, so the parent's matrix has to take them into the
    // world.
    light.position = key->vPos * GetParentMatrix();
    // A point light shines all around, so its direction stays as it was. The other types aim along
    // the z axis, turned by both the key point and the effect.
    if (light.type != gpu::LightType::Point)
        light.direction = V3DRotateVector(g_vAxisZ, GetParentDir() * key->qDir);
    light.diffuse = V3DCOLORVALUE(key->color);
    GetGfxResMan()->AddLight(m_light);
    return true;
}

bool V3DGFXLight::Render(V3DViewport*)
{
    if (GetGfxResMan()->GetDebugDraw())
        m_pDevice->GetV3DEngine()->GetWireCollector()->AddSphere(m_light.param.position, kMarkerRadius, kMarkerColor);
    return true;
}

/*
 * Builds four small firework effects from particle emitters and stores them in the ContentSet.
 * AddFireworks describes each as a list of Bursts; the local AddEffect makes an element of every
 * Burst, adds a sound if one is given, and encodes the result. The elements are made with a
 * pointer to their effect, so the effect has to exist before them and stay in place until
 * EncodeEffect has run.
 */
#include "content/looks/Fireworks.h"

#include "content/ContentSet.h"
#include "formats/gfx/EffectWriter.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/V3DGFXSound.h"
#include "gfx/particles/V3DGFXEmitter.h"
#include "gfx/particles/V3DGFXParticleSystem.h"

namespace {

using Emitter = V3DGFXEmitter;

/// How long an effect burns; the library stops every firework after half a minute anyway.
constexpr std::uint32_t kBurnMs = 2500;

// Rate times life gives the number of particles alive at once: 300 a second for 1200 ms is about
// 360.
struct Burst {
    const char* szName;
    GfxElementType type;
    float fRate; ///< particles a second
    int iLifeMs;
    float fSpeed;
    float fSpread; ///< degrees around the emitter's axis
    V3DCOLOR color;
};

V3DGFXElement& AddBurst(V3DGFXEx& effect, const Burst& burst)
{
    std::unique_ptr<V3DGFXElement> pElement = CreateGfxElement(nullptr, &effect, burst.type);
    pElement->SetProperty(kGfxPropName, burst.szName);
    pElement->SetProperty(Emitter::kEmissionRate, burst.fRate);
    pElement->SetProperty(Emitter::kTTL, burst.iLifeMs);
    pElement->SetProperty(Emitter::kSpeed, burst.fSpeed);
    pElement->SetProperty(Emitter::kAngle, burst.fSpread);
    // With equal limits every particle of the burst gets the same colour.
    pElement->SetProperty(Emitter::kColorMin, burst.color);
    pElement->SetProperty(Emitter::kColorMax, burst.color);
    pElement->SetProperty(V3DGFXParticleSystem::kParticleWidth, 0.3f);
    pElement->SetProperty(V3DGFXParticleSystem::kParticleHeight, 0.3f);
    // An element needs a key point to have a duration; this single one spans the whole burn with a
    // default pose.
    pElement->GetKeyPointSet().AddKeyPoint({{}, kBurnMs});
    // The pointer is moved away here, so the reference has to come from what AddElement returns.
    return *effect.AddElement(std::move(pElement));
}

void AddEffect(ContentSet& content, const char* szFile, std::initializer_list<Burst> bursts,
               const char* szSound = nullptr)
{
    V3DGFXEx effect;
    GfxEffectSettings settings;
    settings.bUseAABB = false;
    effect.SetSettings(settings);
    for (const Burst& burst : bursts)
        AddBurst(effect, burst);
    // Null means a silent effect. The sound gets a key point of the same length as the bursts.
    if (szSound) {
        auto pSound = std::make_unique<V3DGFXSound>(&effect);
        pSound->SetProperty(kGfxPropName, "bang");
        pSound->SetProperty(V3DGFXSound::kPath, szSound);
        pSound->GetKeyPointSet().AddKeyPoint({{}, kBurnMs});
        effect.AddElement(std::move(pSound));
    }
    content.Add("Gfx/烟花/" + std::string(szFile) + ".gfx", EncodeEffect(effect));
}

} // namespace

void AddFireworks(ContentSet& content)
{
    using enum GfxElementType;
    // Measured from the axis, 180 degrees takes in every direction, while the 10 of the tail below
    // keep it a narrow jet.
    constexpr float kAllAround = 180.0f;
    AddEffect(content, "simple", {{"spark", PointParticles, 300, 1200, 8, kAllAround, 0xFFFFD040}});
    AddEffect(content, "component", {{"star", PointParticles, 60, 600, 1, kAllAround, 0xFF60C0FF}}, "cymbal.wav");
    // The library hands the element named "Text" the surface of the glyph's letters.
    AddEffect(content, "text", {{"Text", MultiPlaneParticles, 400, 1500, 0.5f, 20.0f, 0xFFFF6080}});
    AddEffect(content, "lanch", {{"tail", PointParticles, 80, 400, 2, 10.0f, 0xFFFFFFC0}});
}

/*
 * Runs a warp pass and a glow pass over the rendered scene, and owns the resources of both. Four
 * switches share these resources: Switch loads them when one is turned on and drops them when the
 * last goes off. In a frame, BeginRender decides whether the target can be used, and Render then
 * draws what is switched on. SetGlowType sets the goals of the fader, which Tick moves and the
 * glow pass reads.
 */
#include "game/passes/CHCFullGlowRender.h"

#include "engine/device/V3DDevice.h"
#include "game/passes/CHCGlowPass.h"
#include "game/passes/CHCWarpPass.h"
#include "game/passes/PassTools.h"

#include <algorithm>

struct CHCFullGlowRender::Passes {
    explicit Passes(V3DDevice& device) : glow(device), warp(device) {}

    CHCGlowPass glow;
    CHCWarpPass warp;
};

namespace {

// A glow type with the two levels it fades to and the time both fades take.
struct GlowPreset {
    int iType;
    bool bRestoresColour;
    float fLevelB;
    float fLevelA;
    int iFadeMs;
};

constexpr GlowPreset kPresets[] = {
    {1, true, 0.25f, 0.25f, 5000}, {2, true, 0.25f, 0.25f, 5000}, {3, true, 0.5f, 0.3f, 2000},
    {4, false, 0.6f, 0.4f, 2000},  {5, true, 0.25f, 0.25f, 1000},
};

/// These cards have the shaders, but are too slow for them.
bool IsLowEnd(const gpu::Adapter& adapter)
{
    constexpr std::uint32_t kVendor = 0x1002;
    constexpr std::uint32_t kDevices[] = {0x4242, 0x4966, 0x496E, 0x4C66, 0x4C6E, 0x5144, 0x514C,
                                          0x514D, 0x5157, 0x5834, 0x5940, 0x5941, 0x5960, 0x5961,
                                          0x5964, 0x5C41, 0x5C61, 0x5D44, 0x7834};
    return adapter.vendorId == kVendor && std::ranges::count(kDevices, adapter.deviceId) > 0;
}

} // namespace

CHCFullGlowRender::CHCFullGlowRender() = default;
CHCFullGlowRender::~CHCFullGlowRender() = default;

// Gives true even if the card is refused or loading fails. m_bAvailable then stays false, bloom
// and the extra effect start off, and Switch ignores requests.
bool CHCFullGlowRender::Init(V3DDevice* pDevice)
{
    Release();
    m_pDevice = pDevice;
    if (Require(!IsLowEnd(pDevice->GetAdapter()), "CHCFullGlowRender::Init(), skip ATI low end series!"))
        Require(LoadResource(), "CHCFullGlowRender::Init(), failed to create resource!");

    m_bGlow = false;
    m_bWarp = true;
    m_bBloom = m_bExtraEffect = m_bAvailable;
    return true;
}

void CHCFullGlowRender::Release()
{
    ReleaseResource();
    m_bAvailable = false;
    m_fader = {};
    m_iGlowType = 0;
}

bool CHCFullGlowRender::LoadResource()
{
    ReleaseResource();
    auto pPasses = std::make_unique<Passes>(*m_pDevice);
    if (!pPasses->glow.Load() || !pPasses->warp.Load())
        return false;
    // Kept only once both passes have loaded, so there is no half-loaded pair. A later failure
    // leaves m_bAvailable as it was, which lets Switch try again.
    m_pPasses = std::move(pPasses);
    m_bAvailable = true;
    return true;
}

void CHCFullGlowRender::ReleaseResource()
{
    m_pPasses.reset();
}

void CHCFullGlowRender::ResetResource()
{
    // If the passes can't be rebuilt, the switches go off, so turning one on later loads anew.
    if (IsLoaded() && !LoadResource())
        m_bGlow = m_bBloom = m_bWarp = m_bExtraEffect = m_bFrameUsable = false;
}

void CHCFullGlowRender::BeginRender()
{
    if (IsLoaded())
        m_bFrameUsable = m_pDevice->GetDevFormat().fmtTarget == gpu::PixelFormat::A8R8G8B8;
}

bool CHCFullGlowRender::Tick(int iDeltaTime)
{
    if (IsLoaded())
        m_fader.Tick(iDeltaTime);
    return true;
}

bool CHCFullGlowRender::Render(V3DViewport* pViewport, GfxFrameList<V3DGFXElement>& warpList, bool bUnderWater)
{
    if (!IsLoaded() || !m_bFrameUsable)
        return true;
    // The warp comes first, so the scene copied for the glow already contains it.
    if (m_bWarp)
        m_pPasses->warp.Render(*pViewport, m_pPasses->glow, warpList, bUnderWater);
    if (m_bGlow) {
        m_pPasses->glow.CopyScene();
        m_pPasses->glow.Render(*pViewport, m_fader, m_glowColor);
    }
    return true;
}

bool CHCFullGlowRender::SetBloomOn(bool bOn, BloomCallback callback)
{
    // The callback is replaced even if the switch doesn't change or loading fails.
    m_bloomCallback = std::move(callback);
    return Switch(m_bBloom, bOn);
}

bool CHCFullGlowRender::Switch(bool& bSwitch, bool bOn)
{
    if (!m_bAvailable || bSwitch == bOn)
        return true;
    // Loading comes before the switch is set, so a failure leaves it off.
    if (bOn && !IsLoaded() && !LoadResource())
        return false;

    bSwitch = bOn;
    if (!m_bGlow && !m_bBloom && !m_bWarp && !m_bExtraEffect)
        ReleaseResource();
    return true;
}

bool CHCFullGlowRender::SetGlowType(int iType, V3DCOLOR color)
{
    // While the glow is off the request is dropped, not remembered. The same type with another
    // colour does start the fades again.
    if (!m_bGlow || (iType == m_iGlowType && color == m_glowColor))
        return true;
    m_iGlowType = iType;
    m_glowColor = color;

    const GlowPreset* pPreset = std::ranges::find(kPresets, iType, &GlowPreset::iType);
    // An unknown type is remembered with its colour, but the levels stay as they are.
    if (pPreset == std::end(kPresets))
        return true;
    // Type 3 starts the colour fade and takes level B to 0.5 and level A to 0.3 in 2000 ms; type 4
    // leaves the colour fade alone.
    if (pPreset->bRestoresColour)
        m_fader.FadeColour(true);
    m_fader.m_levelB.FadeTo(pPreset->fLevelB, pPreset->iFadeMs);
    m_fader.m_levelA.FadeTo(pPreset->fLevelA, pPreset->iFadeMs);
    return true;
}

#pragma once

#include "game/passes/CHCGlowFader.h"

#include <functional>
#include <memory>

class V3DGFXElement;
class V3DViewport;
template <class Entry>
class GfxFrameList;

/// The passes over the finished scene: the warp, and then the glow. When their resources do not load at the start, it
/// is unavailable, and every call does nothing.
class CHCFullGlowRender {
public:
    using BloomCallback = std::function<void(V3DViewport*)>;

    static constexpr int kSoftGlow = 1;

    CHCFullGlowRender();
    ~CHCFullGlowRender();

    /// Always true. The glow starts off, and without strength until a type is set.
    bool Init(V3DDevice* pDevice);
    void Release();

    bool LoadResource();
    void ReleaseResource();

    /// After the back buffer has changed its size. A failure switches everything off.
    void ResetResource();

    void BeginRender();
    bool Tick(int iDeltaTime);

    /// `warpList` holds the elements that distort this frame, and is emptied.
    bool Render(V3DViewport* pViewport, GfxFrameList<V3DGFXElement>& warpList, bool bUnderWater);

    // False when the resources had to be loaded and could not be. No pass stands behind the last two.
    bool SetGlowOn(bool bOn) { return Switch(m_bGlow, bOn); }
    bool SetBloomOn(bool bOn, BloomCallback callback = {});
    bool SetEffect6On(bool bOn) { return Switch(m_bExtraEffect, bOn); }

    /// Fades to the strength of type 1 to 5. Ignored while the glow is off.
    bool SetGlowType(int iType, V3DCOLOR color);

    bool IsAvailable() const { return m_bAvailable; }
    bool IsLoaded() const { return m_pPasses != nullptr; }
    bool IsGlowOn() const { return m_bGlow; }
    const CHCGlowFader& GetFader() const { return m_fader; }

private:
    struct Passes;

    bool Switch(bool& bSwitch, bool bOn);

    V3DDevice* m_pDevice = nullptr;
    std::unique_ptr<Passes> m_pPasses;
    CHCGlowFader m_fader;
    BloomCallback m_bloomCallback;
    int m_iGlowType = 0;
    V3DCOLOR m_glowColor = kColorWhite;

    bool m_bAvailable = false;
    bool m_bFrameUsable = false;
    bool m_bGlow = false;
    bool m_bBloom = false;
    bool m_bWarp = true;
    bool m_bExtraEffect = false;
};

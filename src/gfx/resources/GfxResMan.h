#pragma once

#include "engine/light/V3DLightParam.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/render/GfxDecalSurfaceRender.h"
#include "gfx/render/GfxRenderSlotMan.h"
#include "gfx/render/GfxSharedStream.h"
#include "gfx/resources/GfxSkinModelCache.h"
#include "gfx/resources/GfxTexCache.h"

#include <list>

class GfxParticlePool;

/// The light of a light element, as the stage and the models see it.
struct GfxLightSource : GfxListed {
    V3DLIGHTPARAM param;
};

/// Loads effects, draws those that are queued, sees out those that their owners are done with, and holds what all
/// elements share.
class GfxResMan {
public:
    static constexpr std::size_t kRecycleCapacity = 64;
    static constexpr std::uint32_t kFadeOutMs = 1000;

    GfxResMan();
    ~GfxResMan();

    bool Init(V3DDevice* pDevice);
    /// Before the engine goes. Safe after a failed `Init`.
    void Release();
    /// Fits the 2D layers to the device's window.
    void OnResize();

    /// Reads "Gfx\" and the name, every time. Stopped; null on failure.
    std::unique_ptr<V3DGFXEx> LoadGfx(V3DDevice* pDevice, std::string_view name);
    /// Stops it now and deletes it later, so that its textures and slots stay for the next of its kind.
    void ReleaseGfx(std::unique_ptr<V3DGFXEx> pEffect);
    void ReleaseRecycled();
    /// Plays and draws it while it fades away, and then releases it.
    void FadeOutGfx(std::unique_ptr<V3DGFXEx> pEffect, std::uint32_t durationMs = kFadeOutMs);
    /// Plays and draws it until it stops, and then releases it.
    void ManageGfx(std::unique_ptr<V3DGFXEx> pEffect);

    /// Ticks the fading and the managed effects; owners tick their own.
    void Tick(std::uint32_t elapsedMs);
    /// Has it drawn once, with its layer, unless it is stopped or invisible.
    void QueueGfx(V3DGFXEx& effect);
    /// Queues the managed effects.
    void PrepareRenderLists();
    /// Queues the fading effects too, unless `bNoTimed`.
    void Render3DGfx(V3DViewport* pViewport, bool bNoTimed = false);
    void Render2DGfx(bool bBackLayer);

    GfxFrameList<V3DGFXEx>& GetRenderList(const V3DGFXEx& effect);
    /// The elements that the last `Render3DGfx` left for the distortion pass.
    GfxFrameList<V3DGFXElement>& GetWarpList() { return m_warpList; }
    /// The stage empties it on every tick.
    GfxFrameList<GfxLightSource>& GetLightList() { return m_lightList; }
    void AddLight(GfxLightSource& light) { m_lightList.Add(light); }

    V3DDevice* GetDevice() const { return m_pDevice; }
    V3DViewport* Get2DViewport() const { return m_p2DViewport.get(); }
    GfxSharedStream& GetSharedStream() { return m_stream; }
    GfxTexCache& GetTexCache() { return m_texCache; }
    GfxRenderSlotMan& GetSlotMan() { return m_slotMan; }
    GfxSkinModelCache& GetSkinModelCache() { return m_skinModelCache; }
    GfxDecalSurfaceRender& GetSurfaceRender() { return m_surfaceRender; }
    GfxParticlePool& GetParticlePool() { return *m_pParticlePool; }

    /// Elements of a higher priority are left out.
    int GetEffectLevel() const { return m_iEffectLevel; }
    void SetEffectLevel(int level) { m_iEffectLevel = level; }
    /// Whether light elements mark their places.
    bool GetDebugDraw() const { return m_bDebugDraw; }
    void SetDebugDraw(bool bDraw) { m_bDebugDraw = bDraw; }

private:
    struct Fade {
        std::unique_ptr<V3DGFXEx> pEffect;
        std::uint32_t dwDuration = 0;
        std::uint32_t dwTimeLeft = 0;
        float fStartAlpha = 1.0f;
    };

    void Create2DView();
    void TickTimedGfx(std::uint32_t elapsedMs);
    void TickManagedGfx(std::uint32_t elapsedMs);
    void QueueTimedGfx();
    void RenderList(GfxFrameList<V3DGFXEx>& list, V3DViewport* pViewport);
    void FillPool();
    void ClearPool();

    V3DDevice* m_pDevice = nullptr;
    std::unique_ptr<V3DOrthoCamera> m_p2DCamera;
    std::unique_ptr<V3DViewport> m_p2DViewport;
    GfxSharedStream m_stream;
    GfxTexCache m_texCache;
    GfxRenderSlotMan m_slotMan{*this};
    GfxSkinModelCache m_skinModelCache;
    GfxDecalSurfaceRender m_surfaceRender;
    std::unique_ptr<GfxParticlePool> m_pParticlePool;
    int m_iEffectLevel;
    bool m_bDebugDraw = false;

    GfxFrameList<V3DGFXEx> m_3DList;
    GfxFrameList<V3DGFXEx> m_2DBackList;
    GfxFrameList<V3DGFXEx> m_2DList;
    GfxFrameList<V3DGFXElement> m_warpList;
    GfxFrameList<GfxLightSource> m_lightList;

    VCriticalSection m_csOwned; ///< guards the next three, and is taken before the lock of any list
    std::list<std::unique_ptr<V3DGFXEx>> m_recycled;
    std::list<Fade> m_fades;
    std::list<std::unique_ptr<V3DGFXEx>> m_managed;
};

/// The one manager; never null.
GfxResMan* GetGfxResMan();

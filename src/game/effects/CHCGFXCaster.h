#pragma once

#include "foundation/containers/hashtab.h"
#include "gfx/core/V3DGFXEx.h"

class GfxResMan;

/// Plays the loose effects that scripts and the game start, and gives each back once it has ended. Callers hold
/// handles, which are counted up, so that a stale one never names a newer effect.
class CHCGFXCaster {
public:
    static constexpr int kNoGfx = 0;

    explicit CHCGFXCaster(GfxResMan& resources);
    virtual ~CHCGFXCaster();

    /// The handle of the effect, which is given back at the next tick unless it is played.
    int LoadGFXEx(const char* szFile);
    /// A speed of about 0 keeps that of the file.
    bool PlayGFXEx(int hGfx, const V3DVECTOR3& vPos, const V3DVECTOR3& vDir, const V3DVECTOR3& vUp, float fScale,
                   float fAlpha, float fSpeed);
    void ReleaseGFXEx(int hGfx, bool bRecycle);

    bool Tick(std::uint32_t dwDeltaTime);
    /// Only queues the effects with the resource manager.
    void Render();

    /// Null once it has been given back.
    V3DGFXEx* FindGFXEx(int hGfx) const;
    std::size_t GetCount() const { return m_effects.size(); }

private:
    GfxResMan& m_resources;
    hashtab<std::unique_ptr<V3DGFXEx>, int> m_effects{256};
    int m_hLast = kNoGfx;
};

#pragma once

#include "foundation/containers/hashtab.h"
#include "gfx/core/V3DGFXEx.h"

#include <memory>
#include <vector>

class FWFireworkData;
class FWFireworkGroup;
class GfxResMan;

/// Plays the loose effects that scripts and the game start, and gives each back once it has ended. Callers hold
/// handles, which are counted up, so that a stale one never names a newer effect. It also plays firework groups,
/// each until all its effects have stopped, and keeps the compositions they were built from until it is cleared.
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

    /// Takes the group over; it should be started. A group without effects stays until the caster is cleared.
    void AddFireworkGroup(std::unique_ptr<FWFireworkGroup> pGroup);
    void AddFireworkData(std::unique_ptr<FWFireworkData> pData);
    /// Stops and deletes the firework groups, and deletes the compositions. The loose effects play on.
    void Clear();

    bool Tick(std::uint32_t dwDeltaTime);
    /// Only queues the effects, those of the firework groups too, with the resource manager.
    void Render();

    /// Null once it has been given back.
    V3DGFXEx* FindGFXEx(int hGfx) const;
    std::size_t GetCount() const { return m_effects.size(); }
    std::size_t GetFireworkGroupCount() const { return m_groups.size(); }
    std::size_t GetFireworkDataCount() const { return m_compositions.size(); }

private:
    void TickEffects(std::uint32_t dwDeltaTime);
    void TickFireworks(std::uint32_t dwDeltaTime);

    GfxResMan& m_resources;
    hashtab<std::unique_ptr<V3DGFXEx>, int> m_effects{256};
    int m_hLast = kNoGfx;
    std::vector<std::unique_ptr<FWFireworkGroup>> m_groups;
    std::vector<std::unique_ptr<FWFireworkData>> m_compositions;
};

#pragma once

#include "foundation/containers/VList2.h"
#include "gfx/core/V3DGFXEx.h"

#include <cstdint>
#include <memory>

class FWDoc;
class GfxResMan;

/// One composed firework as it plays: the effects of every glyph and of the launch stage. Owns the effects. Once
/// started it plays for half a minute at most.
class FWFireworkGroup {
public:
    /// Milliseconds after `Start` that the effects are still ticked.
    static constexpr std::uint32_t kLifeMs = 30000;

    FWFireworkGroup() = default;
    FWFireworkGroup(const FWFireworkGroup&) = delete;
    FWFireworkGroup& operator=(const FWFireworkGroup&) = delete;
    virtual ~FWFireworkGroup();

    /// Replaces the effects by those of the composition. False when the launch stage lacks its rise or a glyph
    /// fails; the effects made until then stay.
    bool Build(FWDoc& doc);
    /// Ticks the effects until the group's time is up, and stops them from then on. True.
    bool Tick(std::uint32_t elapsedMs);
    /// Restarts every effect, or without `bRestart` plays the paused ones on; the group's time begins anew. True.
    bool Start(bool bRestart);
    /// Pauses those that play. True.
    bool Pause();
    void Stop();
    /// False for a group without effects.
    bool IsAllInState(GfxState state) const;
    /// Has the manager draw the effects that are playing or paused and visible.
    void QueueForRender(GfxResMan& manager) const;

    void AddEffect(std::unique_ptr<V3DGFXEx> pEffect);
    int GetEffectCount() const { return m_effects.GetCount(); }
    const VList2<std::unique_ptr<V3DGFXEx>>& GetEffects() const { return m_effects; }

private:
    void ReleaseEffects();

    VList2<std::unique_ptr<V3DGFXEx>> m_effects;
    std::uint32_t m_dwStartTime = 0;
};

#pragma once

#include "models/events/CHCGfxEvent.h"
#include "models/instances/CHCEventInst.h"

class CHCChildActEvent;
class V3DGFXElement;
class V3DSkeletonHook;

/// A playing effect that follows its place on the model and is fed by its event's bindings.
class CHCGfxEventInst : public CHCEventInst {
public:
    CHCGfxEventInst(const CHCGfxEvent& event, CHCCombineActPlayer& player, std::unique_ptr<V3DGFXEx> pGfx);
    ~CHCGfxEventInst() override;

    V3DGFXEx& GetGfx() const { return *m_pGfx; }

    const CHCEvent& GetEvent() const override { return m_event; }
    bool IsFinished() const override;
    void Tick(CHCModel& model, std::uint32_t dwDeltaTime) override;
    void Stop() override;
    void Render(V3DViewport* pViewport) override;

private:
    // Both tell whether a trail has taken over the ticking of the effect.
    bool ApplyBindings(const CHCModel& model, std::uint32_t dwDeltaTime);
    bool DriveTrail(V3DGFXElement& element, const V3DSkeletonHook& hook, std::uint32_t dwDeltaTime);
    void FeedTrail(V3DGFXElement& element, const CHCChildActEvent& trail, std::uint32_t dwFrom,
                   std::uint32_t dwTo) const;

    const CHCGfxEvent& m_event;
    std::unique_ptr<V3DGFXEx> m_pGfx;
    bool m_bPlacePending = true;
    bool m_bTrailStarted = false;
    std::uint32_t m_dwTrailTime = 0;
};

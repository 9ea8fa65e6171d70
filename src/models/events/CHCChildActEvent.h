#pragma once

#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"
#include "foundation/text/VString.h"
#include "models/events/CHCEvent.h"

#include <optional>
#include <vector>

/// Plays a combined action on the model's children. It can bring a recorded path for a child's trail effect, which is
/// far finer than frames could draw it.
class CHCChildActEvent : public CHCEventKind<CHCChildActEvent, HCEventType::ChildAct> {
public:
    static constexpr std::uint32_t kSegmentMs = 3;

    struct Segment {
        V3DVECTOR3 vPos;
        V3DQUATERNION qDir;
    };

    bool Start(CHCCombineActPlayer& player) override;

    /// None beyond the span or the last segment.
    std::optional<V3DMATRIX4> GetTrailMatrix(std::uint32_t dwTime) const;

    VString m_strChildActName;
    VString m_strHangerName; ///< a trail goes only to the child on this hook
    bool m_bTrail = false;
    std::uint32_t m_dwTrailSpan =
        0; ///< without a trail: unless 0, the child's action is cut off this long after the start
    std::vector<Segment> m_aSegments;

private:
    void KindFields(Record& record) override;
};

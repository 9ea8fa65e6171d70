/*
 * Starts a combined action on the model's children, and interpolates a recorded trail whose
 * segments are poses kSegmentMs apart.
 */
#include "models/events/CHCChildActEvent.h"

#include "engine/math/V3DRotation.h"
#include "foundation/record/Record.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/data/HCFixedList.h"

void CHCChildActEvent::KindFields(Record& record)
{
    OldStartTimeField(record, "ActStartTime");
    record.Field("ChildActName", m_strChildActName);
    // Older text ends here, and the trail fields keep their values.
    if (!record.BinaryOrSince(hcm::since::kTrail))
        return;

    record.Field("HHName", m_strHangerName);
    record.Field("IsTrail", m_bTrail);
    record.Field("TrailSpan", m_dwTrailSpan);
    ListOrNone(record, "Segs", m_aSegments, [&](Segment& segment) {
        record.Field("Pos", segment.vPos);
        record.Field("Dir", segment.qDir);
    });
}

bool CHCChildActEvent::Start(CHCCombineActPlayer& player)
{
    CHCModel& model = player.GetModel();
    // Passes on how late the event starts: due at 100 and reached at 130, it hands over 30.
    model.PlayChildActOnChildren(m_strChildActName, this, &model, static_cast<int>(player.GetTime() - m_dwStartTime));
    return true;
}

std::optional<V3DMATRIX4> CHCChildActEvent::GetTrailMatrix(std::uint32_t dwTime) const
{
    const std::size_t index = dwTime / kSegmentMs;
    if (dwTime > m_dwTrailSpan || index >= m_aSegments.size())
        return std::nullopt;

    const Segment& from = m_aSegments[index];
    // A time right on a segment needs no blending, and the last segment has no successor to blend
    // with.
    if (dwTime % kSegmentMs == 0 || index + 1 == m_aSegments.size())
        return QuatToMatrix(from.qDir, from.vPos);

    const Segment& to = m_aSegments[index + 1];
    // At 7 ms the index is 2 and the share 1/3, so the position is two thirds of segment 2 and one
    // third of segment 3.
    const float fShare = static_cast<float>(dwTime % kSegmentMs) / kSegmentMs;
    return QuatToMatrix(SlerpQuat(from.qDir, to.qDir, fShare), from.vPos * (1.0f - fShare) + to.vPos * fShare);
}

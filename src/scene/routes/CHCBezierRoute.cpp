/*
 * Reads a route's points and segments from a scene record and tells whether the result can be
 * walked. Load wraps Read, so that a failed record leaves no half-read path behind. The segments
 * refer to points by index through a pointer to the route's own vector, which is why they are
 * connected only after the whole record has been read and checked.
 */
#include "scene/routes/CHCBezierRoute.h"

#include "foundation/record/Record.h"

#include <climits>
#include <cmath>

namespace {

// Two vectors and four single values make 40 bytes. Records without the spot size have 36 bytes a
// point.
constexpr std::size_t kPointBytes = 10 * sizeof(float);
constexpr std::size_t kSegmentBytes = 6 * sizeof(float) + 2 * sizeof(std::uint32_t) + sizeof(float);

} // namespace

bool CHCBezierRoute::Load(VFile& file, std::uint32_t sceneVersion)
{
    if (Read(file, sceneVersion))
        return true;
    // Only points and segments are dropped; the names and the loop mode keep what was read.
    ReleaseData();
    return false;
}

bool CHCBezierRoute::Read(VFile& file, std::uint32_t sceneVersion)
{
    BinaryReader record(file, sceneVersion);
    record.Skip(sizeof(std::uint32_t));
    record.Value(m_aCarried, m_iLoopMode, m_strName, m_strSecondName);

    const bool bSized = record.Since(kFirstSceneVersionWithSize);
    const std::size_t pointBytes = bSized ? kPointBytes : kPointBytes - sizeof(float);
    record.Items(m_aPoints, static_cast<std::int64_t>(record.Count({}, 0, pointBytes)), [&](CHCBezierPoint& point) {
        record.Value(point.vPos, point.vDir, point.fSpeed, point.fAspect, point.fFOV);
        point.fSize = kDefaultSize;
        if (bSized)
            record.Value(point.fSize);
    });

    record.Items(
        m_aSegments, static_cast<std::int64_t>(record.Count({}, 0, kSegmentBytes)), [&](CHCBezierSegment& segment) {
            record.Value(segment.m_vControl1, segment.m_vControl2, segment.m_iStart, segment.m_iEnd, segment.m_fLength);
            record.CheckIndex(segment.m_iStart, m_aPoints.size());
            record.CheckIndex(segment.m_iEnd, m_aPoints.size());
        });
    if (!record)
        return false;
    // ComputeTiming looks up the end points' speeds, so the indices must have passed their check
    // and SetPoints must come first.
    for (CHCBezierSegment& segment : m_aSegments) {
        segment.SetPoints(&m_aPoints);
        segment.ComputeTiming();
    }
    return true;
}

void CHCBezierRoute::Move(float dx, float dy, float dz)
{
    for (CHCBezierPoint& point : m_aPoints)
        point.vPos += V3DVECTOR3(dx, dy, dz);
}

void CHCBezierRoute::ReleaseData()
{
    m_aPoints.clear();
    m_aSegments.clear();
}

bool CHCBezierRoute::IsWalkable() const
{
    // Walkers count whole milliseconds in an int.
    double total = 0;
    for (const CHCBezierSegment& segment : m_aSegments) {
        // Written as a negation so that a NaN duration is refused too.
        if (!(segment.m_fDuration >= 1))
            return false;
        // Truncated as the walker does it: 1500.9 and 999.5 count as 2499. The sum is a double, so
        // it cannot overflow before the comparison.
        total += std::trunc(segment.m_fDuration);
    }
    return !m_aSegments.empty() && total <= INT_MAX;
}

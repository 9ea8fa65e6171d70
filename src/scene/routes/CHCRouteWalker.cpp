/*
 * Plays a route by adding up elapsed milliseconds and turning them into a place on the current
 * segment. Bind comes first and measures the route, Play starts it, and Tick moves the clock and
 * changes segments. The position, state and size are derived from GetProgress on demand and change
 * nothing. When the walker runs backward, the timeline is mirrored, so the segment start and the
 * elapsed time count from the route's far end.
 */
#include "scene/routes/CHCRouteWalker.h"

#include "foundation/math/VRounding.h"
#include "scene/routes/CHCBezierRoute.h"

#include <algorithm>

namespace {

constexpr float kSecondsPerMs = 0.001f;

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

// Stops any play in progress. The total is measured only here, so a route whose timing changes has
// to be bound again. IsWalkable ensures that the sum fits an int.
bool CHCRouteWalker::Bind(CHCBezierRoute* pRoute)
{
    m_pRoute = pRoute;
    m_iElapsed = 0;
    m_iSegment = 0;
    m_iSegmentStart = 0;
    m_bPlaying = false;
    m_bFinished = false;
    m_iTotalTime = 0;
    if (HasPath()) {
        for (int i = 0; i < pRoute->GetSegmentCount(); ++i)
            m_iTotalTime += SegmentDuration(i);
    }
    return true;
}

bool CHCRouteWalker::HasPath() const
{
    return m_pRoute && m_pRoute->IsWalkable();
}

int CHCRouteWalker::SegmentDuration(int iSegment) const
{
    return TruncateToInt(m_pRoute->GetSegments()[iSegment].m_fDuration);
}

bool CHCRouteWalker::Play(int iLoopMode)
{
    if (!HasPath())
        return false;
    m_bForward = true;
    // A mode that the walker does not know stops at the end, as "once" does.
    m_iLoopMode = iLoopMode >= kOnce && iLoopMode <= kBackAndForth ? iLoopMode : kOnce;
    m_iElapsed = 0;
    m_iSegment = 0;
    // HasPath has already ruled out a route without segments, so segment 0 exists.
    m_iSegmentTime = SegmentDuration(0);
    m_iSegmentStart = 0;
    m_bPlaying = true;
    m_bFinished = false;
    return true;
}

void CHCRouteWalker::SetDirection(bool bForward)
{
    // The timeline is mirrored, so that the elapsed time always grows.
    if (m_bPlaying) {
        // With a total of 10, a segment from 2 to 5 and an elapsed time of 4, the segment start
        // becomes 5 and the elapsed time 6. The walker keeps its place, with 2 left to the end it
        // now heads for.
        m_iSegmentStart = m_iTotalTime - m_iSegmentTime - m_iSegmentStart;
        m_iElapsed = m_iTotalTime - m_iElapsed;
    }
    m_bForward = bForward;
}

bool CHCRouteWalker::Tick(int iDeltaTime)
{
    // A route emptied under the walker holds it where it is.
    if (!m_bPlaying || !HasPath())
        return true;
    // The remainder drops whole lengths of the route: 9000 ms on a route of 4000 adds 1000.
    m_iElapsed += iDeltaTime % m_iTotalTime;
    if (m_bForward)
        TickForward();
    else
        TickBackward();
    return true;
}

void CHCRouteWalker::TickForward()
{
    // Time beyond the segment's end stays in m_iElapsed and is used up by later ticks. Until then
    // GetProgress clamps to the segment's end.
    if (m_iElapsed < m_iSegmentStart + m_iSegmentTime)
        return;
    if (m_iSegment + 1 < m_pRoute->GetSegmentCount()) {
        // One segment a tick at most.
        ++m_iSegment;
        m_iSegmentStart += m_iSegmentTime;
    } else if (m_iLoopMode == kLoop) {
        m_iSegment = 0;
        m_iSegmentStart = 0;
        // The overshoot carries into the next lap: 4030 of 4000 continues at 30.
        m_iElapsed = std::max(m_iElapsed - m_iTotalTime, 0);
    } else if (m_iLoopMode == kBackAndForth) {
        SetDirection(false);
    } else {
        // Pinned to the end, so that the elapsed time does not exceed the total.
        m_iElapsed = m_iSegmentStart + m_iSegmentTime;
        m_bPlaying = false;
        m_bFinished = true;
    }
    m_iSegmentTime = SegmentDuration(m_iSegment);
}

void CHCRouteWalker::TickBackward()
{
    // Unlike the forward case, this can pass several segments in one tick. Turning round at
    // segment 0 sets m_bForward, which ends the loop.
    while (!m_bForward && m_iElapsed >= m_iSegmentStart + m_iSegmentTime) {
        if (m_iSegment == 0) {
            SetDirection(true);
        } else {
            --m_iSegment;
            // Needs the duration of the segment just left, so it comes before m_iSegmentTime is
            // refreshed.
            m_iSegmentStart += m_iSegmentTime;
        }
        m_iSegmentTime = SegmentDuration(m_iSegment);
    }
}

float CHCRouteWalker::GetProgress(int* piSegment) const
{
    int iSegment = 0;
    float fraction = 0;
    // Without a route, or on one emptied under it, the walker stands at the start.
    const bool bOnPath = HasPath();
    if (bOnPath && m_bPlaying) {
        // Backward, the time left is the time from the segment's own start, so one formula serves
        // both directions.
        const int iTime = m_bForward ? m_iElapsed - m_iSegmentStart : m_iSegmentStart + m_iSegmentTime - m_iElapsed;
        const float t = static_cast<float>(iTime) * kSecondsPerMs;
        const CHCBezierSegment& segment = m_pRoute->GetSegments()[m_iSegment];
        iSegment = m_iSegment;
        // Distance under even acceleration, over the length: start speed 2, acceleration 0.25 and
        // length 10 give 4.5 after 2 seconds, a fraction of 0.45.
        fraction = std::clamp(t * (segment.GetStart().fSpeed + t * segment.m_fAcceleration * 0.5f) / segment.m_fLength,
                              0.0f, 1.0f);
    } else if (bOnPath && m_bFinished) {
        iSegment = m_pRoute->GetSegmentCount() - 1;
        fraction = 1;
    }
    if (piSegment)
        *piSegment = iSegment;
    return fraction;
}

V3DVECTOR3 CHCRouteWalker::GetPos() const
{
    if (!HasPath())
        return g_vOrigin;
    int iSegment = 0;
    const float fraction = GetProgress(&iSegment);
    return m_pRoute->GetSegments()[iSegment].GetPos(fraction);
}

bool CHCRouteWalker::GetState(State& state) const
{
    if (!HasPath())
        return false;
    int iSegment = 0;
    const float fraction = GetProgress(&iSegment);
    const CHCBezierSegment& segment = m_pRoute->GetSegments()[iSegment];
    state.vPos = segment.GetPos(fraction);
    state.vDir = segment.GetDir(fraction);
    // The fraction measures distance, not time, so these values change faster where the walker
    // moves faster.
    state.fAspect = Lerp(segment.GetStart().fAspect, segment.GetEnd().fAspect, fraction);
    state.fFOV = Lerp(segment.GetStart().fFOV, segment.GetEnd().fFOV, fraction);
    return true;
}

float CHCRouteWalker::GetSize() const
{
    if (!HasPath())
        return 0;
    int iSegment = 0;
    const float fraction = GetProgress(&iSegment);
    const CHCBezierSegment& segment = m_pRoute->GetSegments()[iSegment];
    return Lerp(segment.GetStart().fSize, segment.GetEnd().fSize, fraction);
}

/*
 * Turns elapsed milliseconds into the current state of a track of key points. Tick hands the time
 * to Advance, which finds the key point that the total time falls in and either blends it with the
 * next one or runs its controllers on the state. Past the last key point, EndPass rewinds the
 * track, and the time left over goes back to Tick for another round. Controllers change m_state
 * step by step, so their result depends on what ran before.
 */
#include "gfx/keypoints/V3DGFXKeyPointSet.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/GfxRecord.h"
#include "gfx/core/V3DGFXElement.h"

#include <algorithm>

bool V3DGFXKeyPointSet::Load(VFile* pFile, std::uint32_t version)
{
    return RecordReader(*pFile, version).Read(*this);
}

void V3DGFXKeyPointSet::Fields(Record& record)
{
    record.Line("StartTime: %d", m_dwStartTime);
    record.Items(m_aKeyPoints, GfxCountField(record, "KEYPOINTCOUNT", m_aKeyPoints.size()));
    if (record.IsReading())
        Restart();
}

// The owner is left as it is. The progress of the source is not taken over, since Restart derives
// the state from the new key points.
void V3DGFXKeyPointSet::CopyFrom(const V3DGFXKeyPointSet& source)
{
    m_aKeyPoints = source.m_aKeyPoints;
    m_dwStartTime = source.m_dwStartTime;
    m_iRepeatCount = source.m_iRepeatCount;
    m_dwRepeatDelay = source.m_dwRepeatDelay;
    Restart();
}

void V3DGFXKeyPointSet::Restart()
{
    m_dwElapsed = 0;
    m_waitedMs.reset();
    m_iPlayedCount = 0;
    Rewind();
}

void V3DGFXKeyPointSet::Rewind()
{
    m_iCurIndex = -1;
    m_dwLocalTime = 0;
    m_state = {m_aKeyPoints.empty() ? GFX_KEY_POINT() : m_aKeyPoints.front().GetValue()};
    for (V3DGFXKeyPoint& keyPoint : m_aKeyPoints)
        keyPoint.ResetCtrls();
}

void V3DGFXKeyPointSet::Tick(std::uint32_t elapsedMs)
{
    for (std::optional left = elapsedMs; left && !IsFinished();)
        left = Advance(*left);
}

std::optional<std::uint32_t> V3DGFXKeyPointSet::Advance(std::uint32_t elapsedMs)
{
    // With a delay of 0 the comparison fails at once, so the next pass begins within the same
    // Tick.
    if (m_waitedMs && (*m_waitedMs += elapsedMs) < m_dwRepeatDelay)
        return std::nullopt;
    m_waitedMs.reset();

    m_dwElapsed += elapsedMs;
    if (m_dwElapsed < m_dwStartTime)
        return std::nullopt;

    const std::uint32_t passTime = m_dwElapsed - m_dwStartTime;
    std::uint32_t localMs = passTime;
    for (int index = 0; index < std::ssize(m_aKeyPoints); ++index) {
        const V3DGFXKeyPoint& keyPoint = m_aKeyPoints[index];
        // A time exactly on a boundary belongs to the next key point, and a key point with no span
        // is passed over.
        if (localMs >= keyPoint.GetTimeSpan()) {
            localMs -= keyPoint.GetTimeSpan();
            continue;
        }
        if (keyPoint.GetMode() == V3DGFXKeyPoint::Mode::Controllers)
            RunCtrls(index, localMs, elapsedMs);
        else
            Interpolate(index, localMs);
        return std::nullopt;
    }

    EndPass();
    const std::uint32_t passLength = passTime - localMs;
    // Spans of 100 and 200 with 950 ms passed leave 650, and 650 % 300 gives 50 ms for the next
    // pass. A track without length gives nothing, which avoids a division by zero and ends the
    // loop in Tick.
    return passLength != 0 ? std::optional(localMs % passLength) : std::nullopt;
}

void V3DGFXKeyPointSet::EndPass()
{
    m_waitedMs = 0;
    // The start time is thereby already served, so it delays only the first pass after a Restart.
    m_dwElapsed = m_dwStartTime;
    if (m_iRepeatCount != kRepeatForEver)
        ++m_iPlayedCount;
    Rewind();
    if (m_pOwner)
        m_pOwner->ResetState();
}

void V3DGFXKeyPointSet::SetLocalTime(std::uint32_t localMs)
{
    m_dwLocalTime = localMs;
    m_state.fTime = static_cast<float>(localMs) * kGfxSecondsPerMs;
}

void V3DGFXKeyPointSet::Interpolate(int index, std::uint32_t localMs)
{
    m_iCurIndex = index;
    SetLocalTime(localMs);

    const V3DGFXKeyPoint& keyPoint = m_aKeyPoints[index];
    const GFX_KEY_POINT& from = keyPoint.GetValue();
    // The last key point has no successor to blend with, so its value is held for its whole span.
    if (&keyPoint == &m_aKeyPoints.back()) {
        static_cast<GFX_KEY_POINT&>(m_state) = from;
        return;
    }

    const GFX_KEY_POINT& to = m_aKeyPoints[index + 1].GetValue();
    // Advance stops only where localMs is below the span, so the divisor is above zero and t stays
    // below 1.
    const float t = static_cast<float>(localMs) / static_cast<float>(keyPoint.GetTimeSpan());
    m_state.vPos = V3DLerp(from.vPos, to.vPos, t);
    m_state.color = GfxLerpColor(from.color, to.color, t);
    m_state.fScale = V3DLerp(from.fScale, to.fScale, t);
    m_state.fRad2D = V3DLerp(from.fRad2D, to.fRad2D, t);
    if (keyPoint.GetMode() == V3DGFXKeyPoint::Mode::Interpolate)
        m_state.qDir = SlerpQuat(from.qDir, to.qDir, t);
}

void V3DGFXKeyPointSet::RunCtrls(int index, std::uint32_t localMs, std::uint32_t elapsedMs)
{
    if (index != m_iCurIndex) {
        CatchUpTo(index);
        elapsedMs = localMs;
    }
    SetLocalTime(localMs);
    m_aKeyPoints[index].ProcessCtrls(m_state, elapsedMs);
}

// A long tick must not skip what the controllers of the key points in between would have done.
void V3DGFXKeyPointSet::CatchUpTo(int index)
{
    // With spans of 100, a step of 60 from 70 gives 30 ms to the first key point here and leaves
    // 30 for RunCtrls.
    for (int passed = std::max(m_iCurIndex, 0); passed < index; ++passed) {
        const std::uint32_t span = m_aKeyPoints[passed].GetTimeSpan();
        const std::uint32_t done = passed == m_iCurIndex ? std::min(m_dwLocalTime, span) : 0;
        SetLocalTime(span);
        m_aKeyPoints[passed].ProcessCtrls(m_state, span - done);
    }
    m_iCurIndex = index;
}

std::optional<GFX_KEY_POINT> V3DGFXKeyPointSet::GetCurKeyPoint() const
{
    if (!HasCurKeyPoint())
        return std::nullopt;
    GFX_KEY_POINT value = m_state;
    // The extra scale is added to the copy alone, so repeated calls do not pile it up in m_state.
    value.fScale += m_state.fExtraScale;
    return value;
}

/*
 * Keeps the keys of a track together with the segments that place them in time, and computes the
 * value between them. Data enters through SetData, called directly or by ReadData, and is refused
 * there if a segment names missing keys, so Sample can index without checking again. Sample finds
 * the segment by its end time, turns the time passed since its start into a key number and a
 * remainder, and lets Interpolate blend two neighbours.
 */
#include "skin/tracks/V3DKeyTrack.h"

#include "foundation/record/Record.h"

#include <algorithm>

namespace {

constexpr int kMsPerSecond = 1000;
// The four 32-bit values that WriteData puts out for a segment.
constexpr std::size_t kSegmentBytes = 16;

/// Days long, and small enough that sums and differences of times cannot overflow.
constexpr double kLongestTime = 1 << 29;

/// The shares of two neighbouring keys.
struct Weights {
    float fFrom;
    float fTo;
};

// Lets Interpolate call one name for plain numbers, vectors and quaternions alike.
float Dot(float a, float b)
{
    return a * b;
}

template <class Key>
float Dot(const Key& a, const Key& b)
{
    return V3DDotProduct(a, b);
}

Weights Linear(float s)
{
    return {1 - s, s};
}

Weights Spherical(float s, float fCosine)
{
    // Closer than this, the chord is as good as the arc.
    constexpr float kNearCosine = 0.75f;
    // A quaternion and its negative are the same rotation, so with a negative cosine the second
    // key is turned round to take the shorter way.
    const float fSign = fCosine < 0 ? -1.0f : 1.0f;
    // Also keeps the sine below away from 0, which two equal keys would put under the division. At
    // a cosine of 0.5 the angle is 60 degrees, and halfway each share is sin 30 / sin 60, about
    // 0.577.
    if (std::fabs(fCosine) > kNearCosine)
        return {1 - s, fSign * s};

    const float fAngle = std::acos(std::fabs(fCosine));
    const float fSine = std::sin(fAngle);
    return {std::sin((1 - s) * fAngle) / fSine, fSign * std::sin(s * fAngle) / fSine};
}

template <class Key>
Key Interpolate(const Key& from, const Key& to, float s, V3DInterpolation mode)
{
    // Stands unless a mode below replaces it. Easing only bends s: at 0.5 EaseIn uses 0.25 and
    // EaseOut 0.5 * 1.5 = 0.75, while 0 and 1 stay in place.
    Weights weights = Linear(s);
    if (mode == V3DInterpolation::Spherical)
        weights = Spherical(s, Dot(from, to));
    else if (mode == V3DInterpolation::EaseIn)
        weights = Linear(s * s);
    else if (mode == V3DInterpolation::EaseOut)
        weights = Linear(s * (2 - s));
    return from * weights.fFrom + to * weights.fTo;
}

bool AreSound(std::span<const TRACKSEGMENT> aSegments, std::ptrdiff_t keyCount)
{
    const auto namesKeys = [keyCount](const TRACKSEGMENT& segment) {
        return segment.iFirstKey >= 0 && segment.iFirstKey <= segment.iLastKey && segment.iLastKey < keyCount;
    };
    // End times must not decrease, because Sample looks them up with a binary search. A track
    // without segments passes.
    return std::ranges::all_of(aSegments, namesKeys) && std::ranges::is_sorted(aSegments, {}, &TRACKSEGMENT::iEndTime);
}

} // namespace

void V3DTrackInfo::Fields(Record& record)
{
    record.Value(iKeyNum, iSegmentNum, iFrameRate);
    // The key type is not known here, so the count is held against the smallest key, a float.
    record.CheckCount(iKeyNum, sizeof(float));
    record.CheckCount(iSegmentNum, kSegmentBytes);
}

int FrameToTime(float fFrame, int iFrameRate)
{
    // A NaN would pass through the clamp, and converting it to int is undefined.
    if (iFrameRate <= 0 || std::isnan(fFrame))
        return 0;
    // Multiplied first: 1000 / 30 is not exact, and frame 30 would come at 999.
    const double dTime = static_cast<double>(fFrame) * kMsPerSecond / iFrameRate;
    // Clamped before the cast, as a double beyond the range of int has no defined result. The cast
    // drops the fraction: frame 1 at 30 frames a second is 33.3 and gives 33.
    return static_cast<int>(std::clamp(dTime, -kLongestTime, kLongestTime));
}

template <class Key>
bool V3DKeyTrack<Key>::SetData(std::vector<Key> aKeys, std::vector<TRACKSEGMENT> aSegments, int iFrameRate)
{
    // A rate of 0 is accepted; Sample then stays on the first key of the segment.
    if (iFrameRate < 0 || !AreSound(aSegments, std::ssize(aKeys)))
        return false;
    m_aKeys = std::move(aKeys);
    m_aSegments = std::move(aSegments);
    m_iFrameRate = iFrameRate;
    return true;
}

template <class Key>
bool V3DKeyTrack<Key>::ReadData(Record& record, const V3DTrackInfo& info)
{
    std::vector<Key> aKeys;
    std::vector<TRACKSEGMENT> aSegments;
    // Both lists are read into locals and moved in only by SetData, which is why a failure halfway
    // leaves the old data alone.
    return record.Packed<sizeof(Key)>(aKeys, info.iKeyNum) && record.Packed<kSegmentBytes>(aSegments, info.iSegmentNum)
           && record.Check(SetData(std::move(aKeys), std::move(aSegments), info.iFrameRate),
                           "a track's segments are invalid");
}

// The counts are not written here. ReadData needs them beforehand, and GetInfo supplies them.
template <class Key>
bool V3DKeyTrack<Key>::WriteData(Record& record) const
{
    for (const Key& key : m_aKeys)
        record.Value(key);
    for (const TRACKSEGMENT& segment : m_aSegments)
        record.Value(segment.iStartTime, segment.iEndTime, segment.iFirstKey, segment.iLastKey);
    return record.Ok();
}

template <class Key>
V3DTrackInfo V3DKeyTrack<Key>::GetInfo() const
{
    return {static_cast<std::int32_t>(m_aKeys.size()), static_cast<std::int32_t>(m_aSegments.size()), m_iFrameRate};
}

template <class Key>
Key V3DKeyTrack<Key>::Sample(int iTime) const
{
    if (m_aKeys.empty())
        return {};
    if (m_aSegments.empty() || iTime <= m_aSegments.front().iStartTime)
        return m_aKeys.front();

    // Finds the first segment that ends later than iTime, which makes the end exclusive: with ends
    // at 100 and 200, time 100 falls in the second segment.
    const auto segment = std::ranges::upper_bound(m_aSegments, iTime, {}, &TRACKSEGMENT::iEndTime);
    if (segment == m_aSegments.end())
        return m_aKeys.back();
    // A time in a gap between segments gets the first key of the segment that follows.
    if (segment->iFirstKey == segment->iLastKey || iTime < segment->iStartTime)
        return m_aKeys[segment->iFirstKey];

    // In thousandths of a key, which is exact.
    const bool bStep = m_eMode == V3DInterpolation::Step;
    // At 30 frames a second, 50 ms into the segment give 50 * 30 = 1500: one key on, with 500
    // left, so s is 0.5. Step adds 500, which rounds to the nearest key, here two keys on. The
    // product needs 64 bits.
    const std::int64_t offset =
        (std::int64_t{iTime} - segment->iStartTime) * m_iFrameRate + (bStep ? kMsPerSecond / 2 : 0);
    const std::int64_t key = segment->iFirstKey + offset / kMsPerSecond;
    // Keeps key + 1 inside the array when a segment lasts longer than its keys do.
    if (key >= std::ssize(m_aKeys) - 1)
        return m_aKeys.back();
    if (bStep)
        return m_aKeys[key];
    return Interpolate(m_aKeys[key], m_aKeys[key + 1], static_cast<float>(offset % kMsPerSecond) / kMsPerSecond,
                       m_eMode);
}

// The header declares these extern, so other sources link to the copies made here. A further key
// type needs a line in both places.
template class V3DKeyTrack<V3DVECTOR3>;
template class V3DKeyTrack<V3DQUATERNION>;
template class V3DKeyTrack<float>;

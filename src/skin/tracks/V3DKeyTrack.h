#pragma once

#include "foundation/math/V3DQuaternion.h"

#include <cstdint>
#include <span>
#include <vector>

class Record;

/// A stretch of time, in milliseconds, over which a track's keys follow each other at its frame rate. When both keys
/// are the same, that key holds for the whole stretch.
struct TRACKSEGMENT {
    std::int32_t iStartTime = 0;
    std::int32_t iEndTime = 0; ///< exclusive
    std::int32_t iFirstKey = 0;
    std::int32_t iLastKey = 0;

    friend bool operator==(const TRACKSEGMENT&, const TRACKSEGMENT&) = default;
};

/// The 12 bytes in front of a track in a file.
struct V3DTrackInfo {
    std::int32_t iKeyNum = 0;
    std::int32_t iSegmentNum = 0;
    std::int32_t iFrameRate = 30;

    /// Reading fails for counts that the rest of the file cannot hold.
    void Fields(Record& record);
};

enum class V3DInterpolation { Step = 1, Linear, Spherical, EaseIn, EaseOut };

/// The time of a frame in whole milliseconds; 0 without a frame rate.
int FrameToTime(float fFrame, int iFrameRate);

/// A value that changes with time. Sampling costs the same however many keys there are.
template <class Key>
class V3DKeyTrack {
public:
    explicit V3DKeyTrack(V3DInterpolation mode = V3DInterpolation::Linear) : m_eMode(mode) {}

    /// False, with nothing changed, when a segment names a key that is not there or is out of order.
    bool SetData(std::vector<Key> aKeys, std::vector<TRACKSEGMENT> aSegments, int iFrameRate);

    /// Reads the keys and segments that `info` announces. A failure changes nothing.
    bool ReadData(Record& record, const V3DTrackInfo& info);
    bool WriteData(Record& record) const;

    /// Before its first segment a track holds its first key, after the last its last. A rotation is not normalised.
    /// A track without keys gives zero, or no rotation.
    Key Sample(int iTime) const;

    V3DInterpolation GetInterpolation() const { return m_eMode; }
    void SetInterpolation(V3DInterpolation mode) { m_eMode = mode; }
    std::span<const Key> GetKeys() const { return m_aKeys; }
    std::span<const TRACKSEGMENT> GetSegments() const { return m_aSegments; }
    int GetFrameRate() const { return m_iFrameRate; }
    bool IsEmpty() const { return m_aKeys.empty(); }
    V3DTrackInfo GetInfo() const;

    /// In bytes.
    int GetDataSize() const { return static_cast<int>(GetKeys().size_bytes() + GetSegments().size_bytes()); }

private:
    std::vector<Key> m_aKeys;
    std::vector<TRACKSEGMENT> m_aSegments;
    int m_iFrameRate = V3DTrackInfo().iFrameRate;
    V3DInterpolation m_eMode;
};

using V3DPositionTrack = V3DKeyTrack<V3DVECTOR3>;
using V3DRotationTrack = V3DKeyTrack<V3DQUATERNION>;
using V3DWeightTrack = V3DKeyTrack<float>;

extern template class V3DKeyTrack<V3DVECTOR3>;
extern template class V3DKeyTrack<V3DQUATERNION>;
extern template class V3DKeyTrack<float>;

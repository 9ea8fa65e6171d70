/*
 * Samples joint poses into key tracks and writes them as a track-set file. Animate fills a
 * position and a rotation track, CoverAllFrames gives each one segment over the set's frames, and
 * EncodeTrackSet writes the joints by rising index. The frame range and rate must be set before
 * Animate, which works them into the segments.
 */
#include "formats/skin/TrackSetWriter.h"

#include "formats/skin/EncodeBinary.h"

#include <algorithm>

namespace {

constexpr std::int32_t kVersion = 1;

template <class Key>
void CoverAllFrames(TrackSetDesc::Track<Key>& track, const TrackSetDesc& set)
{
    // No differing neighbours means a constant track, for which one key is enough. This must come
    // before the segment is built: 31 changing keys end at key 30, a constant track at key 0.
    if (std::ranges::adjacent_find(track.keys, std::not_equal_to()) == track.keys.end())
        track.keys.resize(1);
    const auto timeOf = [&](int frame) { return FrameToTime(static_cast<float>(frame), set.frameRate); };
    track.segments = {{timeOf(set.firstFrame), timeOf(set.lastFrame), 0, CountOf(track.keys) - 1}};
    track.frameRate = set.frameRate;
}

template <class Key>
void WriteTrack(Record& record, const TrackSetDesc::Track<Key>& track)
{
    record.Value(CountOf(track.keys), CountOf(track.segments), track.frameRate);
    for (const Key& key : track.keys)
        record.Value(key);
    for (const TRACKSEGMENT& segment : track.segments)
        record.Value(segment.iStartTime, segment.iEndTime, segment.iFirstKey, segment.iLastKey);
}

} // namespace

void TrackSetDesc::Animate(int joint, const std::function<V3DPose(int frame)>& poseAt)
{
    Joint tracks;
    for (int frame = firstFrame; frame <= lastFrame; ++frame) {
        const V3DPose pose = poseAt(frame);
        tracks.position.keys.push_back(pose.vPos);
        tracks.rotation.keys.push_back(pose.qRotation);
    }
    CoverAllFrames(tracks.position, *this);
    CoverAllFrames(tracks.rotation, *this);
    // A second call for the same joint replaces its tracks.
    joints[joint] = std::move(tracks);
}

void WriteJointTracks(Record& record, const TrackSetDesc::Joint& joint)
{
    WriteTrack(record, joint.position);
    WriteTrack(record, joint.rotation);
}

std::vector<std::uint8_t> EncodeTrackSet(const TrackSetDesc& set)
{
    return EncodeBinary([&](Record& record) {
        record.Signature("KCTS");
        record.Value(kVersion, CountOf(set.joints), set.firstFrame, set.lastFrame, set.frameRate);
        for (const auto& [index, joint] : set.joints) {
            record.Value(index);
            WriteJointTracks(record, joint);
        }
    });
}

#pragma once

#include "skin/skeleton/V3DPose.h"
#include "skin/tracks/V3DKeyTrack.h"

#include <functional>
#include <map>

/// The content of a track-set file (".stck").
struct TrackSetDesc {
    template <class Key>
    struct Track {
        std::vector<Key> keys;
        std::vector<TRACKSEGMENT> segments;
        int frameRate = 30;
    };

    /// Relative to the parent of the joint's bone.
    struct Joint {
        Track<V3DVECTOR3> position;
        Track<V3DQUATERNION> rotation;
    };

    int firstFrame = 0;
    int lastFrame = 30;
    int frameRate = 30;
    std::map<int, Joint> joints = {}; ///< by joint index

    /// Gives the joint a key for each frame of the set, or a single one where it does not change.
    void Animate(int joint, const std::function<V3DPose(int frame)>& poseAt);
};

/// The whole file, with its tag.
std::vector<std::uint8_t> EncodeTrackSet(const TrackSetDesc& set);

/// The two tracks of a joint, as old skeleton files hold them too.
void WriteJointTracks(Record& record, const TrackSetDesc::Joint& joint);

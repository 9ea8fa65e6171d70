#pragma once

#include "formats/skin/TrackSetWriter.h"
#include "skin/tracks/V3DSklTrackSet.h"
#include "support/foundation/ByteBuilder.h"

#include <gtest/gtest.h>

/// The tracks of two joints, laid out by hand as a track-set file and an old skeleton hold them. Joint 0 moves from
/// x = 0 to 2 in a tenth of a second and keeps one rotation; joint 1 stays at y = 2 and turns a quarter about z.
namespace two_joint_tracks {

inline constexpr float kHalfRoot = 0.70710677f;
inline constexpr V3DQUATERNION kStill(1, 0, 0, 0);
inline constexpr V3DQUATERNION kQuarter(kHalfRoot, 0, 0, kHalfRoot); ///< about z

/// Position: key count, segment count, frame rate, keys, segments (start, end, first key, last key); then rotation,
/// whose keys are x, y, z, w.
inline Bytes BoneTrack(int joint)
{
    ByteBuilder bytes;
    if (joint == 0) {
        bytes.I32(2).I32(1).I32(10).Floats({0, 0, 0, 2, 0, 0}).I32(0).I32(100).I32(0).I32(1);
        bytes.I32(1).I32(1).I32(10).Floats({0, 0, 0, 1}).I32(0).I32(100).I32(0).I32(0);
    } else {
        bytes.I32(1).I32(2).I32(20).Floats({0, 2, 0}).I32(0).I32(50).I32(0).I32(0).I32(50).I32(100).I32(0).I32(0);
        bytes.I32(2).I32(1).I32(10).Floats({0, 0, 0, 1, 0, 0, kHalfRoot, kHalfRoot}).I32(0).I32(100).I32(0).I32(1);
    }
    return bytes;
}

inline TrackSetDesc::Joint JointOfTheLayout(int joint)
{
    TrackSetDesc::Joint tracks;
    if (joint == 0) {
        tracks.position = {{{0, 0, 0}, {2, 0, 0}}, {{0, 100, 0, 1}}, 10};
        tracks.rotation = {{kStill}, {{0, 100, 0, 0}}, 10};
    } else {
        tracks.position = {{{0, 2, 0}}, {{0, 50, 0, 0}, {50, 100, 0, 0}}, 20};
        tracks.rotation = {{kStill, kQuarter}, {{0, 100, 0, 1}}, 10};
    }
    return tracks;
}

/// What the set read of them.
inline void ExpectTheLayout(V3DSklTrackSet& set, int firstJoint = 0, int secondJoint = 1)
{
    ASSERT_NE(set.GetBoneTracks(firstJoint), nullptr);
    ASSERT_NE(set.GetBoneTracks(secondJoint), nullptr);
    const V3DPoseTracks& first = set.GetBoneTracks(firstJoint)->relative;
    const V3DPoseTracks& second = set.GetBoneTracks(secondJoint)->relative;
    EXPECT_EQ(set.GetDataSize(), (2 * 12 + 16) + (16 + 16) + (12 + 2 * 16) + (2 * 16 + 16));

    EXPECT_THAT(first.position.GetKeys(), testing::ElementsAre(V3DVECTOR3(0, 0, 0), V3DVECTOR3(2, 0, 0)));
    EXPECT_THAT(first.position.GetSegments(), testing::ElementsAre(TRACKSEGMENT{0, 100, 0, 1}));
    EXPECT_EQ(first.position.GetFrameRate(), 10);
    EXPECT_THAT(first.rotation.GetKeys(), testing::ElementsAre(kStill));

    EXPECT_THAT(second.position.GetSegments(),
                testing::ElementsAre(TRACKSEGMENT{0, 50, 0, 0}, TRACKSEGMENT{50, 100, 0, 0}));
    EXPECT_EQ(second.position.GetFrameRate(), 20);
    EXPECT_THAT(second.rotation.GetKeys(), testing::ElementsAre(kStill, kQuarter));
    EXPECT_EQ(second.rotation.GetInterpolation(), V3DInterpolation::Spherical);
    EXPECT_EQ(second.position.GetInterpolation(), V3DInterpolation::Linear);
}

} // namespace two_joint_tracks

/*
 * Checks key tracks on their own, the reading of track set files, and the manager that shares sets
 * and counts their memory. Files are built number by number, so a change of the format shows up
 * here as a failed load or a wrong sample. Small tracks with round numbers are then sampled at
 * chosen milliseconds. Managers are local to their tests, so counts start from zero.
 */
#include "engine/math/V3DRotation.h"
#include "foundation/record/Record.h"
#include "skin/tracks/TwoJointTracks.h"
#include "skin/tracks/V3DTrackMan.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"

namespace {

/// Joint 4 goes from x = 0 to 2 in a tenth of a second, under a rotation of no length.
Bytes OneJointFile()
{
    ByteBuilder bytes;
    bytes.Text("KCTS").I32(1).I32(1).I32(0).I32(1).I32(10).I32(4);
    // Each track is its key count, segment count and frame rate, then the keys, then each segment
    // as start, end, first and last key. At 10 frames a second the two positions are 100 ms apart.
    bytes.I32(2).I32(1).I32(10).Floats({0, 0, 0, 2, 0, 0}).I32(0).I32(100).I32(0).I32(1);
    bytes.I32(1).I32(1).I32(10).Floats({0, 0, 0, 0}).I32(0).I32(100).I32(0).I32(0);
    return bytes;
}

TEST(KeyTrack, FindsKeysThroughItsSegments)
{
    V3DWeightTrack track;
    // Keys are 100 ms apart, so 275 lies three quarters of the way from key 1 to key 2: 2 + 0.75 *
    // 2 = 3.5. At 300 the second segment takes over with its 10. The gap from 400 to 600 already
    // shows the first key of the segment after it, 20, and times outside the track hold its
    // nearest end.
    ASSERT_TRUE(track.SetData({1, 2, 4, 10, 20, 30}, {{100, 300, 0, 2}, {300, 400, 3, 3}, {600, 700, 4, 5}}, 10));
    const std::pair<int, float> samples[] = {{-5, 1},   {100, 1},  {150, 1.5f},  {275, 3.5f}, {300, 10},
                                             {399, 10}, {500, 20}, {625, 22.5f}, {700, 30},   {9999, 30}};
    for (const auto& [time, value] : samples)
        EXPECT_FLOAT_EQ(track.Sample(time), value) << time;

    // Refused are a segment whose last key does not exist and segments out of order in time. The
    // old keys must survive both refusals, as the last sample shows.
    EXPECT_FALSE(track.SetData({1}, {{0, 100, 0, 1}}, 10));
    EXPECT_FALSE(track.SetData({1}, {{100, 200, 0, 0}, {0, 100, 0, 0}}, 10));
    EXPECT_EQ(track.Sample(9999), 30);
}

TEST(KeyTrack, InterpolatesByItsMode)
{
    using enum V3DInterpolation;
    // At 60 of 100 ms easing in gives 0.6 * 0.6 = 0.36 and easing out 1 - 0.4 * 0.4 = 0.84. Step
    // has already reached the second key.
    for (const auto& [mode, value] : {std::pair{Step, 1.0f}, {Linear, 0.6f}, {EaseIn, 0.36f}, {EaseOut, 0.84f}}) {
        V3DWeightTrack track(mode);
        track.SetData({0, 1}, {{0, 100, 0, 1}}, 10);
        EXPECT_FLOAT_EQ(track.Sample(60), value);
    }

    V3DRotationTrack turn(Spherical);
    // The negated quaternion is the same turn of 2.4, so a quarter of the time must give 0.6 and
    // not a part of the long way round.
    turn.SetData({{}, -AxisAngleToQuat(g_vAxisY, 2.4f)}, {{0, 100, 0, 1}}, 10);
    EXPECT_THAT(turn.Sample(25), IsNear(AxisAngleToQuat(g_vAxisY, 0.6f)));
}

TEST(TrackSet, ReadsItsFileAndRefusesDamagedOnes)
{
    V3DSklTrackSet set(false);
    MemoryFile file(OneJointFile());
    ASSERT_TRUE(set.Load(&file));
    // Two positions of 12 bytes, one rotation of 16 and one segment of 16 for each of the two
    // tracks make 72.
    EXPECT_EQ(set.GetDataSize(), 2 * 12 + 16 + 2 * 16);
    EXPECT_EQ(set.GetBoneTracks(0), nullptr);
    const V3DPose pose = set.GetBoneTracks(4)->relative.Sample(25).value();
    EXPECT_THAT(pose.vPos, IsNear(V3DVECTOR3(0.5f, 0, 0)));
    // A rotation of no length cannot be normalised; it has to be read as no turn.
    EXPECT_EQ(pose.qRotation, V3DQUATERNION());

    const Loader load = FromMemory([](VFile& damaged) {
        V3DSklTrackSet copy(false);
        const bool loaded = copy.Load(&damaged);
        // Damage that the loader accepts must still leave tracks that can be sampled.
        if (const V3DBoneTracks* tracks = copy.GetBoneTracks(4))
            tracks->relative.Sample(99);
        return loaded;
    });
    EXPECT_TRUE(RefusesEveryTruncation(OneJointFile(), load));
    EXPECT_TRUE(SurvivesCorruption(OneJointFile(), load));
}

using TrackManTest = FileLayerTest;

TEST_F(TrackManTest, SharesASetUntilItsLastUserLetsGo)
{
    m_folder.Write("a.stck", OneJointFile());
    m_folder.Write("b.stck", OneJointFile());
    V3DTrackMan manager;
    bool isNew = false;
    const V3DSklTrackSet* set = manager.CreateTrackSet(1, "a.stck", false, &isNew);
    EXPECT_TRUE(set && isNew);
    EXPECT_EQ(manager.CreateTrackSet(1, "A.STCK", false, &isNew), set);
    EXPECT_FALSE(isNew);
    // This file exists, so the refusal comes from the id: 1 already belongs to another name.
    EXPECT_EQ(manager.CreateTrackSet(1, "b.stck", false), nullptr);
    EXPECT_EQ(manager.CreateTrackSet(2, "missing.stck", false), nullptr);

    manager.ReleaseTrackSet(1, "a.stck");
    // Two calls handed out the set, so one user is left after the first release and the set may
    // still be read. The second release ends its life.
    EXPECT_EQ(manager.GetMemoryCount(), set->GetDataSize());
    manager.ReleaseTrackSet(1, "a.stck");
    EXPECT_EQ(manager.GetTrackSetNum(), 0);
    EXPECT_EQ(manager.GetMemoryCount(), 0);
}

TEST(TrackMan, StaysOverBudgetBetweenItsMarks)
{
    constexpr int kMiB = 1 << 20;
    V3DTrackMan manager;
    // The changes add up to 15, 16 and 14 MiB and one byte less than 14. The flag rises at 16 and
    // stays up until the count falls below 14, so it does not flicker around a single limit.
    for (const auto& [change, over] : {std::pair{15 * kMiB, false}, {kMiB, true}, {-2 * kMiB, true}, {-1, false}}) {
        manager.AddMemoryCount(change);
        EXPECT_EQ(manager.IsOverBudget(), over) << manager.GetMemoryCount();
    }
}

TEST(TrackMan, RefillsAWeightTrackOnlyFromASoundRecord)
{
    V3DTrackMan manager;
    const auto create = [&](int keyCount, const Bytes& keys) {
        MemoryFile file(keys);
        BinaryReader record(file);
        return manager.CreateMorphChannelWeightTrack(1, 2, {keyCount, 0, 30}, record);
    };
    const V3DWeightTrack* track = create(1, ByteBuilder().Floats({0.25f}));
    // The record promises two keys and holds one. The track must keep its 0.25, so the new keys
    // cannot be written over the old ones before they are known to be complete.
    EXPECT_EQ(create(2, ByteBuilder().Floats({0.5f})), nullptr);
    EXPECT_EQ(track->Sample(0), 0.25f);
    // A refill returns the same track, so a pointer from an earlier call stays good and sees the
    // new keys. Two floats make the 8 bytes counted next.
    EXPECT_EQ(create(2, ByteBuilder().Floats({0.5f, 1})), track);
    EXPECT_EQ(manager.GetWeightTrackBytes(), 8);
    manager.Release();
    EXPECT_EQ(manager.GetWeightTrackNum(), 0);
}

} // namespace

namespace {

TEST(TrackSet, ReadsTheLayoutOfAFileOfTwoJoints)
{
    using namespace two_joint_tracks;
    ByteBuilder bytes;
    // Version 1, the number of joints, first and last frame, frame rate; then each joint's index and tracks.
    bytes.Text("MOXB").Text("KCTS").I32(1).I32(2).I32(2).I32(12).I32(24);
    // Unlike the tracks inside a skeleton, each pair here is led by its joint's index. The indices
    // 2 and 5 leave gaps, and a joint without tracks must yield null.
    bytes.I32(2).Append(BoneTrack(0)).I32(5).Append(BoneTrack(1));
    const TrackSetDesc desc{.firstFrame = 2,
                            .lastFrame = 12,
                            .frameRate = 24,
                            .joints = {{2, JointOfTheLayout(0)}, {5, JointOfTheLayout(1)}}};
    EXPECT_EQ(EncodeTrackSet(desc), bytes.Build());

    MemoryFile file(bytes.Build(), "Models\\\xB9\xC7.stck");
    V3DSklTrackSet set(false);
    ASSERT_TRUE(set.Load(&file));
    EXPECT_EQ(set.GetFileName(), "Models\\\xB9\xC7.stck");
    EXPECT_EQ(set.GetFirstFrame(), 2);
    EXPECT_EQ(set.GetLastFrame(), 12);
    EXPECT_EQ(set.GetFrameRate(), 24);
    EXPECT_EQ(set.GetBoneTracks(0), nullptr);
    ExpectTheLayout(set, 2, 5);
}

TEST(TrackSet, ReadsALastRotationShorterThanTheKeysOfItsPosition)
{
    // Eight positions, x = 0 to 7 over 700 ms, then one rotation and the end of the file: the position's key count
    // would not fit in what is left behind it, and must not be held against the rotation.
    ByteBuilder bytes;
    bytes.Text("KCTS").I32(1).I32(1).I32(0).I32(7).I32(10).I32(3);
    bytes.I32(8).I32(1).I32(10);
    for (int x = 0; x < 8; ++x)
        bytes.Floats({static_cast<float>(x), 0, 0});
    bytes.I32(0).I32(700).I32(0).I32(7);
    // One rotation without segments. Eight rotations would need 8 * 16 = 128 bytes, and 16 are
    // left after these three numbers. The file stores w last, while the quaternion compared below
    // takes it first.
    bytes.I32(1).I32(0).I32(10).Floats({0, 0, 0, 1});

    MemoryFile file(bytes.Build(), "Models\\long.stck");
    V3DSklTrackSet set(false);
    ASSERT_TRUE(set.Load(&file));
    ASSERT_NE(set.GetBoneTracks(3), nullptr);
    const V3DPoseTracks& tracks = set.GetBoneTracks(3)->relative;
    EXPECT_EQ(tracks.position.GetKeys().size(), 8u);
    EXPECT_EQ(tracks.position.Sample(350), V3DVECTOR3(3.5f, 0, 0));
    EXPECT_THAT(tracks.rotation.GetKeys(), testing::ElementsAre(V3DQUATERNION(1, 0, 0, 0)));
}

} // namespace

/*
 * Loads skeletons from files encoded in memory and checks their layout, links, pose blending,
 * scaling and animation tracks. The fixture holds a description of an arm; a test that needs
 * another skeleton edits the description and reloads it. Poses and scales are then set on single
 * bones and show in the matrices after an update. Two tests lay out the bytes by hand, so that the
 * loader is not measured against the encoder alone. The configuration pointer and the track
 * manager are global, so tracks left behind by one test would be counted in another.
 */
#include "engine/core/V3DConfig.h"
#include "engine/math/V3DRotation.h"
#include "skin/skeleton/V3DAnimJoint.h"
#include "skin/skeleton/V3DBoneScaleController.h"
#include "skin/skeleton/V3DControllerJoint.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "skin/tracks/TwoJointTracks.h"
#include "skin/tracks/V3DTrackMan.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/skin/ArmModel.h"

namespace {

using enum ArmModel::Bone;
using enum V3DBlendMode;

// In GBK: "骨乗", whose second character ends in a backslash; "臂"; "动"; "HH_顶".
constexpr char kRootName[] = "\xB9\xC7\x81\x5C";
constexpr char kArmName[] = "\xB1\xDB";
constexpr char kJointName[] = "\xB6\xAF";
constexpr char kHookName[] = "HH_\xB6\xA5";

V3DQUATERNION AboutZ(float degrees)
{
    return AxisAngleToQuat(g_vAxisZ, V3DDegToRad(degrees));
}

class SkeletonTest : public testing::Test {
protected:
    SkeletonTest()
    {
        // The pointer has to be set before the first load. The destructor clears it in its body,
        // which runs before the members are destroyed, so it does not outlive the configuration it
        // points to.
        g_pV3DConfig = &m_config;
        Reload();
    }
    ~SkeletonTest() override { g_pV3DConfig = nullptr; }

    // Encodes the description as it stands and loads it over the current skeleton, so an edit of
    // m_desc has no effect until this is called. Returns false when the loader refuses the file.
    bool Reload()
    {
        MemoryFile file(EncodeSkeleton(m_desc), "arm.bon");
        return m_skeleton.Load(&file);
    }

    V3DBone& Bone(int index) const { return *m_skeleton.GetBone(index); }

    // Matrices are read after an update, and each call lets step milliseconds pass: two calls with
    // 30 move a transition on by 60. The default of 0 recomputes the pose without advancing time.
    V3DVECTOR3 UpdatedPos(int index, int step = 0)
    {
        m_skeleton.Update(step);
        return Bone(index).GetAbsoluteTM().GetPosition();
    }

    // The configuration reads its file, and logs its absence, in the program folder: this one is the test's own.
    TempProgramFolder m_folder;
    // Members are built in the order of their declaration, so the folder exists before the
    // configuration looks for its file there.
    V3DConfig m_config;
    SkeletonDesc m_desc = ArmModel().skeleton;
    V3DSkeleton m_skeleton;
};

TEST_F(SkeletonTest, ReadsTheLayoutOfItsFile)
{
    const auto moved = [](float x) {
        return ByteBuilder().Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, 0, 1}).Build();
    };
    const Bytes hook = ByteBuilder().String("HH_top").I32(7).I32(0).Append(moved(5));
    const Bytes joint = ByteBuilder().String("Hip").I32(3).I32(0).I32(-1);
    const Bytes knee = ByteBuilder().String("Knee").I32(0).I32(0).I32(-1);
    ByteBuilder bytes;
    // One bone, two joints and one hook. This file starts without the MOXB mark that
    // LaidOutSkeleton puts in front; the loader takes both forms.
    bytes.Text("EKSV").U32(6).I32(1).I32(2).I32(1).I32(0).I32(0).I32(24).Zeros(64);
    // The bone names 9 as its child in a skeleton of one bone. The file must still load, with the
    // child pointer null.
    bytes.String("Bip01").U32(0).I32(-1).I32(0).I32(1).Append(moved(2)).Append(moved(-2)).I32(9);
    bytes.I32(15).I32(15).Append(joint).Append(knee).Append(hook);
    MemoryFile file(bytes.Build());
    ASSERT_TRUE(m_skeleton.Load(&file));

    // The hint starts beyond the last bone. The lookup has to cope with that, find the name in
    // spite of its different case, and write back the index it found.
    int hint = 40;
    EXPECT_EQ(m_skeleton.GetBone("bip01", &hint), &Bone(0));
    EXPECT_EQ(hint, 0);
    EXPECT_EQ(m_skeleton.GetAnimFPS(), 24);
    EXPECT_EQ(m_skeleton.GetRefBone(), 0);
    EXPECT_EQ(Bone(0).GetChildPtr(0), nullptr);
    EXPECT_EQ(Bone(0).GetAnimJoint(), m_skeleton.GetJoint("HIP"));
    EXPECT_NE(m_skeleton.GetJoint("Knee"), nullptr);
    EXPECT_THAT(UpdatedPos(0), IsNear(V3DVECTOR3(2, 0, 0)));
    ASSERT_NE(m_skeleton.GetHook("hh_top"), nullptr);
    // The bone stands at x = 2 and the hook 5 further along, hence 7.
    EXPECT_THAT(m_skeleton.GetHook("hh_top")->GetAbsoluteTM(), IsNear(V3DTranslate(7, 0, 0)));

    MemoryFile saved(VFOPEN_BINARY);
    // The first joint was read with 3 as its first bone although there is a single bone, and the
    // number must be saved as it was read.
    ASSERT_TRUE(m_skeleton.GetJoint(0)->Save(&saved) && m_skeleton.GetHook(0)->Save(&saved));
    EXPECT_EQ(saved.Content(), ByteBuilder().Text("MOXB").Append(joint).Append(hook).Build());
}

/// The matrix that moves by (x, y, z).
Bytes Moved(float x, float y, float z)
{
    return ByteBuilder().Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

/// Each joint: its name, first bone, bone and next joint.
const Bytes kJointRecords[] = {ByteBuilder().String(kJointName).I32(0).I32(0).I32(-1),
                               ByteBuilder().String("Turn").I32(1).I32(1).I32(-1)};

/// Each hook: its name, type, bone and matrix.
const Bytes kHookRecords[] = {ByteBuilder().String(kHookName).I32(7).I32(2).Append(Moved(0, 0, 1)),
                              ByteBuilder().String("CC_base").I32(0).I32(-1).Append(Moved(0, -1, 0)),
                              ByteBuilder().String("HH_mid").I32(1).I32(1).Append(Moved(0, 1, 0))};

/// Three bones, the first with two children and the second mirrored; an animated and a controller joint; hooks on
/// bones and one on the skeleton. No two neighbouring numbers of the header are alike. Below version 6 each joint's
/// tracks follow it.
Bytes LaidOutSkeleton(std::uint32_t version)
{
    ByteBuilder bytes;
    // The counts of bones, joints and hooks; the first and last frame of the tracks inside, the frame rate.
    bytes.Text("MOXB").Text("EKSV").U32(version).I32(3).I32(2).I32(3).I32(4).I32(12).I32(24).Zeros(64);
    // Flags, parent, first joint, the number of children; the relative and the initial matrix; the children.
    bytes.String(kRootName).U32(0).I32(-1).I32(0).I32(2).Append(Moved(1, 0, 0)).Append(Moved(-1, 0, 0));
    bytes.I32(1).I32(2);
    // The flag 2 is what makes this bone mirrored. The second matrix undoes the offsets summed
    // from the root: (1, 0, 0) and (0, 2, 0) give (-1, -2, 0).
    bytes.String(kArmName).U32(2).I32(0).I32(1).I32(0).Append(Moved(0, 2, 0)).Append(Moved(-1, -2, 0));
    bytes.String("Hand").U32(0).I32(0).I32(-1).I32(0).Append(Moved(0, 0, 3)).Append(Moved(-1, 0, -3));
    // The class ids of the joints, then the joints.
    bytes.I32(15).I32(12);
    for (int joint = 0; joint < 2; ++joint) {
        bytes.Append(kJointRecords[joint]);
        // The tracks stand directly behind their joint and carry no joint index; the order of the
        // records tells whose they are.
        if (version < 6)
            bytes.Append(two_joint_tracks::BoneTrack(joint));
    }
    for (const Bytes& hook : kHookRecords)
        bytes.Append(hook);
    return bytes;
}

// Describes the skeleton of LaidOutSkeleton for the encoder. The two have to be changed together,
// or the byte comparison fails. The first and last frame are set for both versions, because the
// header holds them even when no tracks follow.
SkeletonDesc SkeletonOfTheLayout(std::uint32_t version)
{
    SkeletonDesc desc;
    desc.version = version;
    desc.frameRate = 24;
    desc.bones = {{kRootName, -1, 0, {1, 2}, V3DTranslate(1, 0, 0), V3DTranslate(-1, 0, 0)},
                  {kArmName, 0, 1, {}, V3DTranslate(0, 2, 0), V3DTranslate(-1, -2, 0), true},
                  {"Hand", 0, -1, {}, V3DTranslate(0, 0, 3), V3DTranslate(-1, 0, -3)}};
    desc.joints = {{kJointName, 0, -1}, {"Turn", 1, -1, V3DClassID::ControllerJoint}};
    desc.hooks = {{kHookName, 2, V3DTranslate(0, 0, 1), 7},
                  {"CC_base", -1, V3DTranslate(0, -1, 0)},
                  {"HH_mid", 1, V3DTranslate(0, 1, 0), 1}};
    desc.embedded.firstFrame = 4;
    desc.embedded.lastFrame = 12;
    if (version < 6)
        desc.embedded.joints = {{0, two_joint_tracks::JointOfTheLayout(0)}, {1, two_joint_tracks::JointOfTheLayout(1)}};
    return desc;
}

TEST_F(SkeletonTest, ReadsTheLayoutOfEitherVersionWithItsTracksInside)
{
    constexpr char kFile[] = "Models\\\xB9\xC7.bon";
    for (const std::uint32_t version : {5, 6}) {
        SCOPED_TRACE(version);
        const Bytes bytes = LaidOutSkeleton(version);
        // The encoder is held against the handmade bytes as well, since the other tests build
        // their files with it.
        EXPECT_EQ(EncodeSkeleton(SkeletonOfTheLayout(version)), bytes);

        MemoryFile file(bytes, kFile);
        ASSERT_TRUE(m_skeleton.Load(&file));
        EXPECT_EQ(m_skeleton.GetVersion(), version);
        EXPECT_EQ(m_skeleton.GetAnimFPS(), 24);
        EXPECT_EQ(m_skeleton.GetFileName(), kFile);
        ASSERT_EQ(m_skeleton.GetBoneNum(), 3);
        EXPECT_EQ(m_skeleton.GetBone(kRootName), &Bone(0));
        EXPECT_EQ(m_skeleton.GetBone(kArmName), &Bone(1));
        EXPECT_THAT(m_skeleton.GetRootBones(), testing::ElementsAre(0));
        EXPECT_THAT(Bone(0).GetChildren(), testing::ElementsAre(1, 2));
        EXPECT_EQ(Bone(0).GetFirstJoint(), m_skeleton.GetJoint(0));
        EXPECT_EQ(Bone(1).GetParent(), 0);
        EXPECT_EQ(Bone(2).GetFirstJoint(), nullptr);
        EXPECT_FALSE(Bone(0).IsMirrored());
        EXPECT_TRUE(Bone(1).IsMirrored());
        EXPECT_EQ(Bone(1).GetBindRelativeTM(), V3DTranslate(0, 2, 0));
        EXPECT_EQ(Bone(1).GetBoneInitTM(), V3DTranslate(-1, -2, 0));
        EXPECT_EQ(Bone(2).GetBindRelativeTM(), V3DTranslate(0, 0, 3));
        EXPECT_EQ(m_skeleton.GetRefBone(), 0);

        ASSERT_EQ(m_skeleton.GetJointNum(), 2);
        EXPECT_EQ(m_skeleton.GetJoint(kJointName), m_skeleton.GetJoint(0));
        EXPECT_EQ(m_skeleton.GetJoint(0)->GetJointType(), V3DJointType::Anim);
        EXPECT_EQ(m_skeleton.GetJoint(1)->GetJointType(), V3DJointType::Controller);
        EXPECT_EQ(m_skeleton.GetJoint(1)->GetFirstBoneIndex(), 1);
        EXPECT_EQ(m_skeleton.GetJoint(1)->GetBonePtr(), &Bone(1));
        EXPECT_EQ(m_skeleton.GetJoint(1)->GetNextJointIndex(), -1);

        ASSERT_EQ(m_skeleton.GetHookNum(), 3);
        ASSERT_EQ(m_skeleton.GetHook(kHookName), m_skeleton.GetHook(0));
        const V3DSkeletonHook& top = *m_skeleton.GetHook(0);
        EXPECT_EQ(top.GetHookType(), 7);
        EXPECT_EQ(top.GetBoneIndex(), 2);
        EXPECT_EQ(top.GetHookTM(), V3DTranslate(0, 0, 1));
        EXPECT_EQ(m_skeleton.GetHook(1)->GetBoneIndex(), -1);
        EXPECT_EQ(m_skeleton.GetHook(1)->GetHookTM(), V3DTranslate(0, -1, 0));
        EXPECT_EQ(m_skeleton.GetHook(2)->GetHookType(), 1);
        EXPECT_EQ(m_skeleton.GetHook(2)->GetBoneIndex(), 1);

        // Joints and hooks are saved one by one, each as it was laid out.
        MemoryFile saved(VFOPEN_BINARY);
        ByteBuilder records;
        // The mark is written once, ahead of the first record, although five saves go to the same
        // file.
        records.Text("MOXB");
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(m_skeleton.GetJoint(i)->Save(&saved));
            records.Append(kJointRecords[i]);
        }
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(m_skeleton.GetHook(i)->Save(&saved));
            records.Append(kHookRecords[i]);
        }
        EXPECT_EQ(saved.Content(), records.Build());

        // Tracks found inside a skeleton are filed in the global manager under the skeleton's own
        // file name. Version 6 has none inside, so nothing may be found there.
        V3DSklTrackSet* pTracks = g_V3DTrackMan.FindTrackSet(m_skeleton.GetFileNameID(), kFile);
        ASSERT_EQ(pTracks != nullptr, version < 6);
        if (pTracks) {
            EXPECT_EQ(pTracks->GetFirstFrame(), 4);
            EXPECT_EQ(pTracks->GetLastFrame(), 12);
            EXPECT_EQ(pTracks->GetFrameRate(), 24);
            two_joint_tracks::ExpectTheLayout(*pTracks);
        }
        // Ends this round's hold on the tracks. Both rounds use one file name, and version 6
        // expects no set under it.
        m_skeleton.Release();
    }
}

TEST_F(SkeletonTest, RefusesDamagedFilesAndKeepsNoTracks)
{
    m_desc.embedded = ArmModel().trackSets["slide.stck"];
    // Runs on each damaged copy with a skeleton of its own, which is destroyed at the end of the
    // call and must let go of its tracks then, whether or not the load succeeded.
    const Loader load = FromMemory([](VFile& file) {
        V3DSkeleton skeleton;
        const bool loaded = skeleton.Load(&file);
        // A refused file must leave no bones behind. Damage that goes unnoticed may load, so a
        // loaded skeleton is not an error here.
        EXPECT_TRUE(loaded || skeleton.GetBoneNum() == 0);
        // The skeleton is used after either result: values that slipped through the loader must
        // not break an update, and an empty skeleton must stand one too.
        skeleton.SetRootScale(2);
        skeleton.Update(30);
        return loaded;
    });
    for (const std::uint32_t version : {5, 6}) {
        m_desc.version = version;
        EXPECT_TRUE(RefusesEveryTruncation(EncodeSkeleton(m_desc), load));
        EXPECT_TRUE(SurvivesCorruption(EncodeSkeleton(m_desc), load));
    }
    // Version 5 registered tracks on the way, so a load that failed halfway and kept its set would
    // show in these totals.
    EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 0);
    EXPECT_EQ(g_V3DTrackMan.GetMemoryCount(), 0);
}

TEST_F(SkeletonTest, RefusesCyclesButTakesLinksOutOfRangeAsNone)
{
    // Each pair holds the expected result of the load and the change that leads to it. A bone
    // placed under its own descendant, or two joints that follow each other, would send a walk
    // along the links round without end, so such files are refused. The index 99 fits no bone or
    // joint of the arm and counts as no link, which leaves the file loadable.
    const std::pair<bool, std::function<void()>> cases[] = {
        {false, [&] { m_desc.version = 7; }},
        {false, [&] { m_desc.bones[kRoot].parent = kHand; }},
        {false, [&] { m_desc.bones[kHand].children = {kRoot}; }},
        {false, [&] { m_desc.bones[kHand].children = {kElbow}; }},
        {false, [&] { m_desc.joints[0].next = 1, m_desc.joints[1].next = 0; }},
        {false, [&] { m_desc.joints[0].kind = V3DClassID::Joint; }},
        {true, [&] { m_desc.bones[kElbow].parent = m_desc.bones[kElbow].firstJoint = 99; }},
        {true, [&] { m_desc.joints[0].next = m_desc.joints[0].bone = m_desc.hooks[0].bone = 99; }},
    };
    for (const auto& change : cases) {
        // Starts again from the intact arm, so that the changes do not add up. The number printed
        // on failure is the position of the case in the list.
        m_desc = ArmModel().skeleton;
        change.second();
        EXPECT_EQ(Reload(), change.first) << &change - cases;
    }
}

TEST_F(SkeletonTest, ClonesEveryKindOfJointAndSharesEmbeddedTracks)
{
    m_desc.version = 5;
    m_desc.joints[0].kind = V3DClassID::ControllerJoint3;
    m_desc.joints[0].next = 1;
    ASSERT_TRUE(Reload());
    std::unique_ptr<V3DSkeleton> clone = m_skeleton.Clone();
    // The original lets go of the tracks first. The one set that remains is held by the clone, and
    // it has to vanish with the clone below.
    m_skeleton.Release();

    EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 1);
    EXPECT_EQ(clone->GetJoint(0)->GetJointType(), V3DJointType::Controller3);
    // The root's chain now begins with a controller joint, so the search for an animated joint has
    // to follow the next link to joint 1.
    EXPECT_EQ(clone->GetBone(kRoot)->GetAnimJoint(), clone->GetJoint("Elbow"));
    EXPECT_EQ(clone->GetRefBone(), kElbow);
    clone->Update(0);
    EXPECT_THAT(clone->GetHook("HH_grip")->GetAbsoluteTM(), IsNear(V3DTranslate(0, 2.5f, 0)));
    clone.reset();
    EXPECT_EQ(g_V3DTrackMan.GetTrackSetNum(), 0);
}

TEST_F(SkeletonTest, AdvancesAControllerJointThroughItsChain)
{
    struct Spinner : V3DControllerJoint::Controller {
        // Turns one degree about z for each millisecond, so the angle shows how much time reached
        // the controller.
        void Advance(V3DControllerJoint& joint, int ms) override { joint.SetAngles({0, 0, V3DDegToRad(ms)}); }
    };
    m_desc.joints[0].next = 1;
    m_desc.joints[1].kind = V3DClassID::ControllerJoint;
    ASSERT_TRUE(Reload());
    // The cast holds because the joint's kind was changed before the reload. The joint takes
    // ownership of the controller.
    static_cast<V3DControllerJoint*>(m_skeleton.GetJoint(1))->SetController(std::make_unique<Spinner>());

    // Only joint 0 is updated; joint 1 gets the 90 ms through the next link and turns by 90
    // degrees, which takes x to y.
    m_skeleton.GetJoint(0)->Update(90);
    V3DMATRIX4 turn;
    EXPECT_THAT(g_vAxisX * m_skeleton.GetJoint(1)->GetMatrix(turn), IsNear(g_vAxisY));
}

TEST_F(SkeletonTest, MixesThePosesOfOneFrame)
{
    struct State {
        V3DQUATERNION rotation;
        float x, weight;
        V3DBlendMode mode;
    };
    // Each case lists the poses queued for one frame and the rotation and x that must result.
    // Weights are relative: 3 and 3 give the middle, 40 degrees and x = 3, even when one
    // quaternion is negated, as q and -q are the same turn. An exclusive pose wins wherever it
    // stands in the queue. An additive one needs a base: its weight scales the offset, 1 + 0.5 * 4
    // = 3, while its turn counts in full, 20 + 10 = 30. Without a base it is dropped.
    const struct {
        const char* name;
        std::vector<State> states;
        float degrees, x;
    } cases[] = {
        {"a lone weight is ignored", {{AboutZ(40), 2, 0.2f, Blend}}, 40, 2},
        {"weights that cancel", {{AboutZ(40), 2, 1, Blend}, {AboutZ(9), 1, -1, Blend}}, 0, 0},
        {"opposite hemispheres", {{AboutZ(20), 2, 3, Blend}, {-AboutZ(60), 4, 3, Blend}}, 40, 3},
        {"exclusive first", {{AboutZ(20), 2, 1, Exclusive}, {AboutZ(60), 4, 1, Blend}}, 20, 2},
        {"exclusive last", {{AboutZ(20), 2, 1, Blend}, {AboutZ(60), 4, 1, Exclusive}}, 60, 4},
        {"additive", {{AboutZ(10), 4, 0.5f, Additive}, {AboutZ(20), 1, 1, Blend}}, 30, 3},
        {"additive alone", {{AboutZ(10), 4, 1, Additive}}, 0, 0},
    };
    for (const auto& [name, states, degrees, x] : cases) {
        // Gives each case a freshly loaded bone, so no pose is left over from the case before.
        Reload();
        for (const State& state : states)
            Bone(kRoot).AddBlendState(state.rotation, {state.x, 0, 0}, state.weight, state.mode);
        m_skeleton.Update(30);
        EXPECT_THAT(Bone(kRoot).GetRelativeTM(), IsNear(QuatToMatrix(AboutZ(degrees), {x, 0, 0}))) << name;
    }
}

TEST_F(SkeletonTest, EasesOnlyTheMaskedPartsAndArrivesOnTime)
{
    // Queues the same target pose again and lets 30 ms pass. The pose comes before the update that
    // consumes it.
    const auto step = [&] {
        Bone(kRoot).AddBlendState(AboutZ(10), {1, 1, 1}, 1, Blend);
        return UpdatedPos(kRoot, 30);
    };
    Bone(kRoot).SetTransitionMask(12);
    Bone(kRoot).BeginTransition(200);
    // Under this mask x and y arrive at once, while z and the rotation ease. After 30 of 200 ms
    // the progress is 0.15, eased to 0.15 ^ 1.5 = 0.0581, and 10 degrees become 0.581.
    EXPECT_THAT(step(), IsNear(V3DVECTOR3(1, 1, 0.0581f)));
    EXPECT_THAT(Bone(kRoot).GetRelativeRotation(), IsNear(AboutZ(0.581f)));
    for (int time = 60; time <= 180; time += 30)
        EXPECT_NEAR(step().z, std::pow(time / 200.0, 1.5), 1e-4);
    // This seventh step reaches 210 ms, past the end. The progress must stop at 1, so the value is
    // compared exactly.
    EXPECT_EQ(step().z, 1);
}

TEST_F(SkeletonTest, RestartsATransitionFromItsLinearProgress)
{
    Bone(kRoot).BeginTransition(400);
    Bone(kRoot).AddBlendState({}, {8, 0, 0}, 1, Blend);
    // After 100 of 400 ms the linear progress is 0.25 and the eased one 0.25 ^ 1.5 = 0.125, so x
    // is 8 * 0.125 = 1.
    EXPECT_NEAR(UpdatedPos(kRoot, 100).x, 1, 1e-4);
    Bone(kRoot).BeginTransition(400);
    Bone(kRoot).AddBlendState({}, {8, 0, 0}, 1, Blend);
    // No time has passed since the restart, so this is the new starting point: the linear 0.25 of
    // the way from 0 to the 1 last shown, not that 1 itself.
    EXPECT_NEAR(UpdatedPos(kRoot, 0).x, 0.25f, 1e-4);
}

TEST_F(SkeletonTest, MirrorsTheMatrixButNotTheRotation)
{
    m_desc.bones[kRoot].mirrored = true;
    Reload();
    Bone(kRoot).AddBlendState(AboutZ(90), {}, 1, Blend);
    m_skeleton.Update(0);
    // A quarter turn about z takes the x axis to y, and mirroring negates that row of the matrix.
    // The rotation read next stays free of the mirroring.
    EXPECT_THAT(Bone(kRoot).GetRelativeTM().GetRow(0), IsNear(-g_vAxisY));
    EXPECT_THAT(Bone(kRoot).GetRelativeRotation(), IsNear(AboutZ(90)));
}

TEST_F(SkeletonTest, PassesAxisScaleOnByItsType)
{
    using enum V3DBone::ScaleType;
    // The elbow is 1 above the root and the hand 1 above the elbow. A y scale of 3 on the root
    // gives the hand 3 * (1 + 1) = 6 when inherited in full, but 3 + 1 = 4 when it stretches just
    // the offset of the root's direct child.
    for (const auto& [type, handHeight] :
         {std::pair{None, 2.0f}, {Inherited, 6}, {OffsetsOnly, 4}, {NotInherited, 2}}) {
        Bone(kRoot).SetScaleType(type);
        Bone(kRoot).SetScaleFactor({2, 3, 4});
        EXPECT_THAT(UpdatedPos(kHand), IsNear(V3DVECTOR3(0, handHeight, 0)));
    }
    EXPECT_THAT(Bone(kRoot).GetAxisScaleLengths(), IsNear(V3DVECTOR3(2, 3, 4)));
    EXPECT_THAT(Bone(kRoot).GetNoScaleAbsTM(), IsNear(g_matIdentity));
}

TEST_F(SkeletonTest, StretchesLimbsAndMovesTheirHooks)
{
    // The length and thickness given to the elbow below take effect only with this switch on;
    // KeepsALengthenedLegOnTheGround covers the other setting.
    m_config.m_bNewBoneScale = true;
    Bone(kElbow).SetLocalScale(2, 3);
    Bone(kElbow).SetWholeScale(4);

    // The limb from root to elbow doubles to 2, and the elbow's whole scale of 4 stretches the 1
    // beyond it: 2 + 4 = 6. The grip, 1.5 beyond the elbow at rest, lands at 2 + 4 * 1.5 = 8.
    EXPECT_THAT(UpdatedPos(kHand), IsNear(V3DVECTOR3(0, 6, 0)));
    // The elbow's stretch shows on its parent, where the limb begins: 2 along the limb's y axis
    // and 3 across it.
    EXPECT_THAT(Bone(kRoot).GetAbsoluteTM(), IsNear(V3DScaling(3, 2, 3)));
    EXPECT_THAT(m_skeleton.GetHook("CC_base")->GetAbsoluteTM(), IsNear(V3DTranslate(0, -1, 0)));
    EXPECT_THAT(m_skeleton.GetHook("HH_grip")->GetAbsoluteTM(), IsNear(V3DScaling(4, 4, 4) * V3DTranslate(0, 8, 0)));
    EXPECT_THAT(m_skeleton.GetHook("HH_grip")->GetNoScaleAbsTM(), IsNear(V3DTranslate(0, 8, 0)));
    // A limb of no length has no direction to stretch along, so the result is the identity.
    EXPECT_EQ(V3DBone::CalcScaleMatrix(g_vOrigin, 2, 3), g_matIdentity);
}

TEST_F(SkeletonTest, KeepsALengthenedLegOnTheGround)
{
    m_desc = {};
    // The inner call runs first and makes the hip bone 0. The foot hangs 1 below it and so stands
    // at 1.1 - 1 = 0.1.
    const int foot =
        m_desc.AddBone("Foot", m_desc.AddBone("Hip", -1, V3DTranslate(0, 1.1f, 0)), V3DTranslate(0, -1, 0));
    Reload();
    Bone(foot).SetLocalScale(1.5f, 0);
    m_skeleton.CalcFootOffset("none such");
    EXPECT_EQ(m_skeleton.GetFootOffset(), 0);

    m_config.m_bNewBoneScale = true;
    // The offset is worked out by this call, so it has to be repeated once the switch is on. No
    // bone has the name asked for, and the foot is still found.
    m_skeleton.CalcFootOffset("none such");
    EXPECT_EQ(m_skeleton.GetFootBone(), foot);
    EXPECT_NEAR(UpdatedPos(foot).y, 0.1f, 1e-4);
    // A leg of 1.5 would push the foot to 1.1 - 1.5 = -0.4. Raising the whole skeleton by 0.5 puts
    // the hip at 1.6 and the foot back at 0.1.
    EXPECT_NEAR(UpdatedPos(0).y, 1.6f, 1e-4);
}

TEST_F(SkeletonTest, RestoresALimbsLengthWhenPhysicsHandsItBack)
{
    Bone(kElbow).SetAnimDriven(false);
    Bone(kElbow).SetBindRelativeTM(V3DTranslate(5, 0, 0));
    // Going back to animation keeps the new direction, x, but cuts the length from 5 to the limb's
    // own 1.
    Bone(kElbow).SetAnimDriven(true);
    EXPECT_THAT(UpdatedPos(kElbow), IsNear(g_vAxisX));
}

TEST_F(SkeletonTest, FadesChainedScaleControllersAboutTheBone)
{
    V3DBoneScaleController fading(&Bone(kElbow)), fixed(&Bone(kElbow));
    fading.SetNext(&fixed);
    Bone(kElbow).SetBoneController(&fading);
    fading.SetScale({2, 2, 2}, 500);
    fixed.SetScale({1, 2, 1}, 0);

    // Halfway through its 500 ms the first scale is 1.5, and the chained one doubles it to 3. The
    // elbow stays at 1, as scaling is about the bone, so the hand is at 1 + 3 = 4.
    EXPECT_THAT(UpdatedPos(kHand, 250), IsNear(V3DVECTOR3(0, 4, 0)));
    // A new fade starts from the 1.5 reached so far. After 50 of 100 ms it is at 1, which puts the
    // hand at 1 + 1 * 2 = 3; long after the end it holds 0.5, and the hand is at 2.
    fading.SetScale({0.5f, 0.5f, 0.5f}, 100);
    EXPECT_THAT(UpdatedPos(kHand, 50), IsNear(V3DVECTOR3(0, 3, 0)));
    EXPECT_THAT(UpdatedPos(kHand, 5000), IsNear(V3DVECTOR3(0, 2, 0)));

    int value = 0;
    // This array has an address of its own. The lookup must fail for it and succeed for
    // kFreqProperty itself.
    const char sameText[] = "freq";
    fading.SetProperty(V3DBoneScaleController::kFreqProperty, 7);
    EXPECT_FALSE(fading.GetProperty(sameText, &value));
    EXPECT_TRUE(fading.GetProperty(V3DBoneScaleController::kFreqProperty, &value));
    EXPECT_EQ(value, 7);
}

} // namespace

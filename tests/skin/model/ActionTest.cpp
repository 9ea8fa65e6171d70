/*
 * Plays actions on the arm and compares joint positions, action times and loaded track sets with
 * values worked out by hand. A test may change the description in `m_arm`, loads the model, queues
 * actions on channels, and advances them with Update in milliseconds. Two motions recur: "slide"
 * carries the root by (3, 6, 9) within 1000 ms, and "bend" turns the arm at the elbow until the
 * hand is at (-1, 1, 0).
 */
#include "ArmTest.h"
#include "support/foundation/TestClock.h"

namespace {

using enum ArmModel::Bone;
using ActionTest = ArmTest;

constexpr int kEndless = -1;

TEST_F(ActionTest, WrapsAndEndsOneMillisecondAfterItsEndTime)
{
    const ModelPtr model = LoadArm();
    const V3DSkinModelActionChannel& channel = *model->GetActionChannel(0);
    EXPECT_EQ(model->GetAction("BEND")->GetEndTime(), 1000);
    EXPECT_EQ(model->GetAction("bend")->GetTimeLength(), 1001);

    const struct {
        int loops, step, time;
    } cases[] = {{kEndless, 1000, 1000}, {kEndless, 1010, 9}, {3, 2012, 10}, {2, 2012, 1000}, {1, 1010, 1000}};
    for (const auto& [loops, step, time] : cases) {
        model->PlayActionByName("bend", 0, loops, 0);
        model->Update(step);
        EXPECT_EQ(channel.GetHeadAction()->GetTime(), time) << loops << " loops, " << step;
    }
    // A finished action stays in the queue for the update that reaches its end and leaves with the
    // next. The joints keep the last pose.
    model->Update(1);
    EXPECT_EQ(channel.GetQueuedNum(), 0);
    EXPECT_THAT(PosOf(*model, kHand), IsNear(V3DVECTOR3(-1, 1, 0)));

    // Zero loops ends the action without moving the root, though 500 ms of sliding would have.
    model->PlayActionByName("slide", 0, 0, 0);
    model->Update(500);
    EXPECT_EQ(channel.GetQueuedNum(), 0);
    EXPECT_THAT(PosOf(*model, kRoot), IsNear(g_vOrigin));
}

TEST_F(ActionTest, PlaysOnThroughRequestsThatItCannotMeet)
{
    m_arm.model.actions.push_back({"lost", 0, 30, "lost.stck"});
    const ModelPtr model = LoadArm();
    model->PlayActionByName("slide", 0, kEndless, 0);
    model->Update(100);

    // Channel 1 hasn't been built, so this fails. The requests below go to an existing channel and
    // return true even for an unknown action or one without tracks.
    EXPECT_FALSE(model->PlayActionByName("bend", 1, 1, 0));
    for (const char* name : {"unknown", "lost", "SLIDE"})
        EXPECT_TRUE(model->PlayActionByName(name, 0, 1, 0, false));
    model->Update(100);
    // 200 ms at 0.003 per ms is 0.6. Had "SLIDE" started the running action again, the root would
    // be at 0.3.
    EXPECT_NEAR(PosOf(*model, kRoot).x, 0.6f, 1e-4);
    EXPECT_TRUE(m_log.Contains("Failed to load track set file Models\\Arm\\tcks_arm\\lost.stck")) << m_log.Text();
}

TEST_F(ActionTest, EasesBackIntoTheLowerRankAtItsAdvancedTime)
{
    m_arm.model.actions.push_back({"pause", 0, 3, "rest.stck"});
    const ModelPtr model = LoadArm();
    model->GetAction("pause")->SetRank(0, 2);
    model->PlayActionByName("pause", 0, 1, 0);
    model->PlayActionByName("slide", 0, kEndless, 500);

    // The higher rank hides the slide. The pause ends at 100 ms, holds its last pose in the update
    // at 120 and gives way at 150, where easing starts from a share of zero.
    for (int time = 30; time <= 150; time += 30) {
        model->Update(30);
        EXPECT_EQ(PosOf(*model, kRoot).x, 0) << time;
    }
    for (int eased = 30; eased <= 210; eased += 30) {
        model->Update(30);
        // The slide's clock ran on while it was hidden, so it resumes at 150 ms. The easing takes
        // 200 ms, not the 500 given when it was queued: after 30 ms the share is 0.15^1.5 = 0.058
        // and x = 0.058 * 0.003 * 180 = 0.031.
        const double share = std::min(std::pow(eased / 200.0, 1.5), 1.0);
        EXPECT_NEAR(PosOf(*model, kRoot).x, share * 0.003 * (150 + eased), 1e-4) << eased;
    }
}

TEST_F(ActionTest, StopsOneRankAndLeavesTheOthers)
{
    const ModelPtr model = LoadArm();
    for (const auto& [name, rank] : {std::pair{"rest", 2}, {"slide", 0}, {"bend", 3}}) {
        model->GetAction(name)->SetRank(0, rank);
        model->PlayActionByName(name, 0, kEndless, 0);
    }
    V3DSkinModelActionChannel& channel = *model->GetActionChannel(0);
    // Rank 2 lies between the other two, so the head remains "bend". Once rank 3 stops, the
    // highest one left takes over.
    channel.StopAction(2);
    EXPECT_EQ(channel.GetHeadAction()->GetAction()->GetName(), "bend");
    channel.StopAction(3);
    EXPECT_EQ(channel.GetHeadAction()->GetAction()->GetName(), "slide");
}

TEST_F(ActionTest, AveragesChannelsOrAddsThem)
{
    const ModelPtr model = LoadArm();
    const int elbow[] = {kElbow};
    // Channel 0 is there from the start and can't be built again; 15 is the highest number
    // accepted. The third argument turns the list into the joints to leave out.
    EXPECT_EQ(model->BuildActionChannel(0, elbow), nullptr);
    EXPECT_EQ(model->BuildActionChannel(16, elbow), nullptr);
    EXPECT_THAT(model->BuildActionChannel(15, elbow, true)->GetJointList(), testing::ElementsAre(kRoot, kHand));

    model->PlayActionByName("slide", 15, 1, 0);
    model->PlayActionByName("bend", 0, 1, 0);
    model->Update(1000);
    // The root averages (3, 6, 9) with the origin to (1.5, 3, 4.5). The elbow belongs to "bend"
    // alone, one unit above the root, and its quarter turn puts the hand one unit to the left.
    EXPECT_THAT(PosOf(*model, kHand), IsNear(V3DVECTOR3(0.5f, 4, 4.5f)));

    model->BuildActionChannel(15, {}, true);
    model->PlayActionByName("bend", 15, 1, 0);
    // A negative weight adds the action on top instead of averaging it: (-1, 1, 0) + 0.25 * (3, 6,
    // 9) = (-0.25, 2.5, 2.25).
    model->PlayActionOnce("slide", -0.25f, 0);
    model->Update(1000);
    EXPECT_THAT(PosOf(*model, kHand), IsNear(V3DVECTOR3(-0.25f, 2.5f, 2.25f)));
}

TEST_F(ActionTest, LeavesJointsWithoutTracksInTheirPose)
{
    m_arm.trackSets["slide.stck"].joints.erase(kElbow);
    m_arm.skeleton.bones[kHand].firstJoint = -1;
    const ModelPtr model = LoadArm();

    // Frame 15 is halfway, x = 1.5. A frame past the end, and also -1, gives the last frame.
    for (const auto& [frame, x] : {std::pair{0, 0.0f}, {15, 1.5f}, {99, 3.0f}, {-1, 3.0f}}) {
        V3DMATRIX4 hand;
        ASSERT_TRUE(model->GetBoneTMAtActionTime("slide", frame, "Hand", &hand, false));
        EXPECT_THAT(hand, IsNear(V3DTranslate(x, 2 + 2 * x, 3 * x))) << frame;
        EXPECT_FALSE(model->GetBoneTMAtActionTime("slide", frame, "Tail", &hand, false));
    }
    model->PlayActionByName("slide", 0, 1, 0);
    model->Update(1000);
    EXPECT_THAT(PosOf(*model, kHand), IsNear(V3DVECTOR3(3, 8, 9)));
}

TEST_F(ActionTest, DrivesAnAbsoluteJointWhateverItsParentDoes)
{
    const ModelPtr model = LoadArm();
    const int hand[] = {kHand};
    model->SetAbsTrackJoints(hand);
    model->BuildActionChannel(1, hand);
    model->PlayActionByName("slide", 0, 1, 0);
    model->PlayActionByName("bend", 1, 1, 0, true, false, true);

    const V3DPositionTrack& baked = model->GetAction("bend")->GetTrackSet()->GetBoneTracks(kHand)->absolute.position;
    // Frames 0 to 30 are baked into 31 keys of absolute positions, so the hand follows "bend" in
    // the model's space while its parent slides away.
    EXPECT_EQ(baked.GetKeys().size(), 31u);
    EXPECT_THAT(baked.GetSegments(), testing::ElementsAre(TRACKSEGMENT{0, 1000, 0, 30}));
    model->Update(1000);
    EXPECT_THAT(PosOf(*model, kElbow), IsNear(V3DVECTOR3(3, 7, 9)));
    EXPECT_THAT(PosOf(*model, kHand), IsNear(V3DVECTOR3(-1, 1, 0)));
}

TEST_F(ActionTest, UnloadsLongIdleTracksOnlyWhenAllowedAndOverBudget)
{
    TestClock clock;
    const ModelPtr model = LoadArm();
    model->PlayActionByName("bend", 0, 1, 0);
    model->PlayActionByName("slide", 0, kEndless, 0);
    const auto setsAfter = [&](int milliseconds) {
        clock.Advance(milliseconds);
        Manager().Tick();
        return g_V3DTrackMan.GetTrackSetNum();
    };

    // Raises the counter past the budget without loading anything. The counter is global, so the
    // same amount is taken off again below.
    g_V3DTrackMan.AddMemoryCount(V3DTrackMan::kHighMark);
    Manager().EnableAutoUnload(true);
    EXPECT_EQ(setsAfter(0), 2);
    // Tracks must be idle for 300,000 ms, and passes are 30,000 ms apart. The pass that falls due
    // at 329,999 is forbidden but not used up, so it runs once unloading is allowed again.
    EXPECT_EQ(setsAfter(299'999), 2) << "used too lately";
    EXPECT_EQ(setsAfter(29'999), 2) << "the next pass is not due";
    Manager().EnableAutoUnload(false);
    EXPECT_EQ(setsAfter(1), 2);
    Manager().EnableAutoUnload(true);
    EXPECT_EQ(setsAfter(0), 1) << "all but the playing one";
    g_V3DTrackMan.AddMemoryCount(-V3DTrackMan::kHighMark);

    model->PlayActionByName("bend", 0, 1, 0);
    EXPECT_EQ(setsAfter(600'000), 2) << "within the budget";
}

} // namespace

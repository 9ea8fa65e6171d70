/*
 * Plays a song against scripted key groups and checks what the player's keys lead to. A cell lasts
 * 62.5 ms and a bar has 32 cells, or 2 s. Open puts a group into the Lua script and plays to cell
 * 64, where it opens; the player enters the keys and BeatKeyAt confirms them around cell 96. The
 * script calls recorded, the action speed and the next position then show the outcome.
 */
#include "foundation/time/VTime.h"
#include "support/game/GameTest.h"

using Phase = CHLGroupCycle::Phase;

namespace {

/// The first group opens at cell 64, and its beat key is due at cell 96, which is 6 s.
class KeyGroup : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadSong(30);
    }

    // The numbers are key table, key, action table, action, length in bars and key type. With a
    // length of 2 the next group opens at 96 + 64 = 160.
    void Open(std::string_view act = "0, 3, 0, 3, 2, 0")
    {
        Lua("nextAct = {" + std::string(act) + "}");
        ASSERT_TRUE(Play(32));
        // Set after Play, which would otherwise leave the first group at 96.
        Dancer().GetPlayData()->GetCycle().iNextPos = 64;
        m_rig.PlayTo(63);
        TakeCalls();
        m_rig.PlayTo(64);
        // Taking the calls here also clears them, so that tests see just what follows the opening.
        ASSERT_EQ(TakeCalls(), "GetKeyAct");
    }

    void BeatKeyAt(int milliseconds)
    {
        // The time is absolute within the song, and play time is in microseconds. After Open the
        // song stands at 4000 ms, so 4900 passes another 900. It cannot go back.
        m_rig.Pass(milliseconds - static_cast<int>(Processor().GetPlayTime() / 1000));
        m_rig.Press({kBeatKey});
    }

    int OpenKeys() { return m_rig.Input().GetProgress().iKeyCount; }
};

} // namespace

TEST_F(KeyGroup, TheFirstOpensAnIdleLengthAfterTheBarOfTheStart)
{
    ASSERT_TRUE(Play(40));
    // Cell 40 lies in the bar that starts at 32, and 32 + 64 = 96.
    EXPECT_EQ(Cycle().iNextPos, 96);
}

TEST_F(KeyGroup, AHitIsDancedFromTheBarLineAtTheSongsTempo)
{
    Open();
    // The group wants 1, 3, 2; the wrong keys on the way and the 4 after the end do not spoil it.
    m_rig.Press({1, 2, 1, 3, 2, 4});
    // 1100 ms early is too soon to count, and the group stays open for the second try.
    BeatKeyAt(4900);
    EXPECT_EQ(TakeCalls(), "");
    BeatKeyAt(6000);
    EXPECT_EQ(TakeCalls(), "Success 0 false");
    m_rig.PlayTo(96);
    EXPECT_EQ(ActionSpeed(), 2);

    m_rig.PlayTo(159);
    EXPECT_EQ(TakeCalls(), "");
    m_rig.PlayTo(160);
    EXPECT_EQ(TakeCalls(), "GetKeyAct");
}

TEST_F(KeyGroup, AnEarlyHitWaitsForTheBarLineAndAVeryEarlyOneIsNotDanced)
{
    for (const auto& [time, call, speed] :
         {std::tuple(5900, "Success -0.2 false", 2), std::tuple(5500, "Success -1 false", 1)}) {
        Open();
        m_rig.Press({1, 3, 2});
        BeatKeyAt(time);
        EXPECT_EQ(TakeCalls(), call);
        EXPECT_EQ(ActionSpeed(), 1);
        m_rig.PlayTo(96);
        EXPECT_EQ(ActionSpeed(), speed);
        EXPECT_EQ(Cycle().iNextPos, 160);
    }
}

TEST_F(KeyGroup, TheBeatKeyAfterTooFewKeysMissesUnlessTheTestSwitchIsOn)
{
    for (const bool testSwitch : {false, true}) {
        m_rig.Input().SetTestSwitch(testSwitch);
        Open();
        m_rig.Press({1, 3});
        BeatKeyAt(6000);
        EXPECT_EQ(TakeCalls(), testSwitch ? "Success 0 false" : "Miss");
        EXPECT_EQ(OpenKeys(), 0);
    }
}

TEST_F(KeyGroup, AnUnansweredGroupGainsABarAndItsHitIsLate)
{
    Open();
    m_rig.Press({1, 3, 2});
    // Nobody answered at 6 s, so the beat key is due again one bar later, at cell 128 or 8 s. The
    // next group moves along to 128 + 64 = 192.
    BeatKeyAt(8000);
    EXPECT_EQ(TakeCalls(), "Success 0 true");
    EXPECT_EQ(ActionSpeed(), 2);
    EXPECT_EQ(Cycle().iNextPos, 192);
}

TEST_F(KeyGroup, InOtherModesAnUnansweredGroupIsMissed)
{
    ASSERT_TRUE(Processor().Start(Game().GetDanceData(), 0x80000002, 1, 1, g_vAxisZ, 0, -1));
    Processor().SetTime(500);
    // Six cells past the due time the miss is reported, and the next position has gained no extra
    // bar.
    m_rig.PlayTo(102);
    EXPECT_EQ(TakeCalls(), "GetKeyAct; Miss");
    EXPECT_EQ(Cycle().iNextPos, 160);
}

TEST_F(KeyGroup, TheBeatKeyDoesNothingDuringAPause)
{
    Open();
    m_rig.Press({1, 3, 2});
    m_rig.PlayTo(96);
    // Pause toggles: the first call stops the song and the second lets it go on, so one press of
    // two counts.
    Game().Pause();
    m_rig.Press({kBeatKey});
    Game().Pause();
    m_rig.Press({kBeatKey});
    EXPECT_EQ(TakeCalls(), "Success 0 false");
}

TEST_F(KeyGroup, TheGameHandsOnTheDancersKeysOnlyWhileTheChartPlays)
{
    Open();
    Game().Pause();
    EXPECT_FALSE(Game().OnKeyPressed(1, VGetMilliSecond32()));
    EXPECT_EQ(m_rig.Input().GetProgress().iEnteredCount, 0);
    Game().Pause();
    EXPECT_TRUE(Game().OnKeyPressed(1, VGetMilliSecond32()));
    EXPECT_EQ(m_rig.Input().GetProgress().iEnteredCount, 1);
}

TEST_F(KeyGroup, OneThatCannotOpenIsPassedOver)
{
    for (const char* szAct : {"1, 0, 1, 0, 2, 0", "0, 16, 0, 0, 2, 5", "0, 99, 0, 3, 2, 0"}) {
        Open(szAct);
        EXPECT_EQ(OpenKeys(), 0) << szAct;
        EXPECT_EQ(Cycle().ePhase, Phase::Waiting) << szAct;
        EXPECT_EQ(Cycle().iNextPos, 160) << szAct;
    }
    // The unknown key 99 is reported once; the other two groups are passed over without this
    // message.
    EXPECT_EQ(m_log.Count("failed to set next action! KeyTable:0, Key:99, ActTable:0, Action:3, Key type:0"), 1);
}

TEST_F(KeyGroup, TheRunGoesOnWhileTheScriptHasNoGroup)
{
    // Text in place of the key type makes the group unreadable. The 5 s are 80 cells, past the end
    // at 70, so the run must still stop by itself.
    Lua("nextAct = {0, 3, 0, 3, 2, 'plain'}");
    ASSERT_TRUE(Play(0, 70));
    m_rig.Pass(5000);
    EXPECT_TRUE(m_log.Contains("failed to get key act!"));
    EXPECT_TRUE(Game().IsStopped());
}

TEST_F(KeyGroup, AnActionWithoutATempoIsNotPlayed)
{
    Open("1, 1, 1, 1, 2, 0");
    m_rig.Press({8});
    BeatKeyAt(6100);
    EXPECT_EQ(ActionSpeed(), 1);
    EXPECT_TRUE(m_log.Contains("invalid BPM"));
}

TEST_F(KeyGroup, ASpecialGroupDancesTwoActionsTwoBarsApart)
{
    // The first action starts with the late hit just after cell 96, the second at 96 + 64 = 160.
    // Four bars in all put the next group at 224.
    for (const auto& [act, first, second] :
         {std::tuple("0, 3, 0, 3, 4, 2", 4, 2), std::tuple("0, 3, 0, 3, 4, 3", 2, 3)}) {
        Open(act);
        m_rig.Press({1, 3, 2});
        BeatKeyAt(6100);
        EXPECT_EQ(ActionSpeed(), first);
        m_rig.PlayTo(160);
        EXPECT_EQ(ActionSpeed(), second);
        EXPECT_EQ(Cycle().iNextPos, 96 + 128);
    }
}

TEST_F(KeyGroup, AFreeOrderGroupTakesEachSequenceOnceInARun)
{
    const auto entered = [&] { return m_rig.Input().GetProgress().iEnteredCount; };
    for (int run = 0; run < 2; ++run) {
        Open("0, 3, 0, 0, 1, 5");
        m_rig.Press({1, 3, 2});
        BeatKeyAt(6100);
        EXPECT_EQ(ActionSpeed(), 2);

        m_rig.PlayTo(128);
        // The sequence 1, 3, 2 was used in the group before, so its beginning no longer counts,
        // while 1, 4, 4 is still free. Open starts a new run, which makes it available again in
        // the second round.
        m_rig.Press({1, 3});
        EXPECT_EQ(entered(), 0);
        m_rig.Press({1, 4, 4});
        EXPECT_EQ(entered(), 3);
    }
}

TEST_F(KeyGroup, ABlankBlockHoldsItBack)
{
    Game().GetTrackSet()->AddChannel(CHLChannelKind::Blank);
    // The block covers cells 60 to 80, so the group due at 64 opens after it.
    Game().GetTrackSet()->AddBlock(CHLChannelKind::Blank, 0, 60, 20);
    ASSERT_TRUE(Play());
    m_rig.PlayTo(79);
    EXPECT_EQ(OpenKeys(), 0);
    m_rig.PlayTo(81);
    EXPECT_EQ(OpenKeys(), 3);
}

TEST_F(KeyGroup, TheBarCentresTheKeysAndItsBallCrossesOnceInABar)
{
    const auto ball = [&] {
        // The ball's position is worked out while drawing, so a frame is drawn before each
        // reading.
        m_rig.Draw();
        return m_rig.keyBar.GetBallPos().x;
    };
    EXPECT_EQ(ball(), 512 + 45);

    Open("0, 5, 0, 0, 2, 5");
    // Five arrows 51 apart around 512 put the first at 512 - 2 * 51 = 410.
    EXPECT_EQ(Lua("return DanceApi.GetArrowPos()"), "410, 576, 51");
    // The bar is 180 wide, from 422 to 602, and a beat of 500 ms moves the ball by 45. From 557 it
    // reaches the right end, which is the left end again, and is back at 557 after four beats.
    for (const int x : {557, 422, 467, 512, 557}) {
        EXPECT_EQ(ball(), x);
        m_rig.Pass(500);
    }
    EXPECT_EQ(Lua("return DanceApi.GetSliderBarPos()"), "512, 511, 180");

    m_rig.keyBar.SetScale(0);
    EXPECT_EQ(ball(), 512);
    Game().Stop();
    EXPECT_LT(ball(), 0);
}

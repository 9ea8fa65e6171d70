/*
 * Checks that the play time of a dance keeps step with its song. The tests move a simulated clock,
 * tick the game and compare the samples the song has played with the processor's own time, both in
 * milliseconds. At 120 beats a minute a position lasts 62.5 ms, and the music runs 500 ms ahead of
 * the play time.
 */
#include "sound/buffer/VMSoundBuffer.h"
#include "support/game/GameTest.h"

using State = CHLEventProcessor::State;

namespace {

class PlayClock : public GameTest {
protected:
    double MusicMs() { return Song().GetSongPlayPos() * 1000.0 / kSampleRate; }
    double PlayMs() { return static_cast<double>(Processor().GetPlayTime()) / 1000; }
};

} // namespace

TEST(TempoGrid, LandsOnWholeCellsAndSamples)
{
    const CHLTempoGrid tempo{120, 44'100, 0};
    EXPECT_EQ(tempo.EighthBeatAtTime(1'000'000), 16);
    EXPECT_EQ(tempo.EighthBeatAtTime(999'999), 15);
    EXPECT_EQ(tempo.SampleAtEighthBeat(16), 44'100);
    EXPECT_EQ(tempo.TimeAtSample(600 * 44'100), 600'000'000);
}

TEST_F(PlayClock, NeedsASong)
{
    EXPECT_FALSE(Play());
    EXPECT_FALSE(Game().Stop());
    EXPECT_EQ(Processor().GetState(), State::Idle);
}

TEST_F(PlayClock, StaysWithTheMusicOverAMinuteAndAPause)
{
    LoadSong(70);
    ASSERT_TRUE(Play(16));
    // Position 16 is 1000 ms of play time, plus the lead of 500 ms.
    EXPECT_EQ(MusicMs(), 1500);

    for (int frame = 0; frame < 1200; ++frame)
        m_rig.Tick(50);
    EXPECT_NEAR(PlayMs(), 61'000, 10);
    EXPECT_NEAR(MusicMs() - PlayMs(), 500, 2);

    // These 30 ms pass without a tick, so the pause has to account for them itself.
    m_rig.clock.Advance(30);
    Game().Pause();
    m_rig.Pass(700);
    EXPECT_TRUE(Game().IsPaused());
    Game().Pause();
    m_rig.Pass(100);
    EXPECT_NEAR(MusicMs() - PlayMs(), 500, 2);
    // 61,000 + 30 + 100 ms, without the 700 ms of the pause, is position 978.
    EXPECT_EQ(Game().GetDanceData()->GetPlayPos(), 61'130 * 16 / 1000);
}

TEST_F(PlayClock, IsSetByTheMusicOnceABar)
{
    LoadSong(10);
    ASSERT_TRUE(Play());
    // Holding the song alone for 100 ms cuts its lead to 400 ms until position 8 corrects the play
    // time.
    Song().Pause(true);
    m_rig.Pass(100);
    Song().Pause(false);
    m_rig.PlayTo(7);
    EXPECT_NEAR(MusicMs() - PlayMs(), 400, 2);
    m_rig.PlayTo(8);
    EXPECT_NEAR(MusicMs() - PlayMs(), 500, 2);
}

TEST_F(PlayClock, ClicksOnceOnEachBeatAndStopsAtTheEnd)
{
    LoadSong(10);
    Processor().SetBeatClick(true);
    VMSoundBuffer& click = const_cast<VMSoundBuffer&>(*Processor().GetClickSound());
    ASSERT_TRUE(Play(0, 30));

    std::vector<int> clicks;
    while (Game().IsPlaying()) {
        m_rig.Tick();
        if (click.IsPlaying())
            clicks.push_back(Processor().GetLastPos());
        // A click still sounding at the next tick would be counted twice.
        click.Stop();
    }
    EXPECT_THAT(clicks, testing::ElementsAre(0, 8, 16, 24));
    EXPECT_TRUE(Game().IsStopped());
    EXPECT_EQ(Game().GetDanceData()->GetPlayPos(), 30);
}

TEST_F(PlayClock, AFullPlayLeavesThePreRollWithoutAJumpAndIsNotPausedBeforeIt)
{
    LoadSong(10, 3);
    ASSERT_TRUE(Game().PlayAll(nullptr));
    m_rig.Pass(2400);
    EXPECT_EQ(Processor().GetState(), State::PreRoll);
    EXPECT_FALSE(m_log.Contains("321go.gfx"));

    // There is nothing to pause yet, so the dancer must not freeze either.
    Game().Pause();
    EXPECT_EQ(Dancer().GetPlayData()->GetRunState(), CHLPlayData::RunState::Running);

    m_rig.PlayTo(0);
    // The file is absent, so its logged failure shows that the effect was asked for once.
    EXPECT_EQ(m_log.Count("Failed to load GFX grade\\321go.gfx"), 1);
    EXPECT_EQ(Processor().GetLastPos(), 64);
    EXPECT_NEAR(MusicMs() - PlayMs(), 500, 2);
}

/*
 * Plays the sample chart through the whole game, with its scripts, input, dancer and key bar, and
 * checks it by pixels, by the calls the scripts make and by the logs. SetUp wraps two script
 * functions so that they record the names they are given, and TakeCalls reads and empties that
 * record. Groups open every two bars from kFirstGroup on: the keys are typed during the first bar,
 * and the beat key is due on the bar line that ends it.
 */
#include "chart/CHLDanceData.h"
#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/content/StarterTest.h"
#include "support/game/GameRig.h"
#include "support/platform/Picture.h"

namespace {

constexpr int kFirstGroup = 2 * kCellsPerBar;

/// The sample chart, about to be played from its first sample.
class SampleGame : public StarterTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Start()) << m_log.Text() << m_trace.Take();
        CHLDanceData& chart = *m_rig.game.GetDanceData();
        ASSERT_TRUE(chart.Import("MyMusics\\Sample.rwm"));
        CHLSongInfo& song = *chart.GetSongInfo();
        ASSERT_TRUE(song.Load(m_rig.GetV3DEngine()->GetSoundEngine(), "MyMusics\\Sample.rwm",
                              static_cast<float>(song.GetBPM()), song.GetBeatStart(), false, false));

        // Notes what the scripts ask for, and passes it on.
        Lua(R"(calls = ""
               for name, fileArgument in pairs({PlayAction = 2, Play2DGfx = 1}) do
                   local call = DanceApi[name]
                   DanceApi[name] = function(...)
                       calls = calls .. select(fileArgument, ...):match("([%w_]+)[.gfx]*$") .. " "
                       return call(...)
                   end
               end)");
        // Messages from loading are dropped here, so TearDown judges only what the game logs while
        // it plays.
        m_log.Clear();
    }

    void TearDown() override
    {
        EXPECT_EQ(m_log.Text(), "");
        EXPECT_EQ(m_trace.Take(), "");
    }

    static std::string Lua(std::string_view statements) { return Evaluate(*g_LuaStateMan.GetGameState(), statements); }
    // The answer comes back in quotes and each name is followed by a blank, so an empty record
    // reads as two quotes. Taking empties the record, so the next call sees only what came after
    // this one.
    static std::string TakeCalls() { return Lua("local taken = calls; calls = ''; return taken"); }

    /// The scripts read the ball, which moves when the bar is drawn.
    void PlayTo(int cell, int frameMs = 20)
    {
        // Stops at the first frame at or past the cell, and does nothing if the game is there
        // already. The check for a stopped game keeps a cell beyond the end of the chart from
        // looping forever.
        while (m_rig.Processor().GetLastPos() < cell && !m_rig.game.IsStopped()) {
            m_rig.Tick(frameMs);
            m_rig.keyBar.Render(m_rig.GetV3DViewport());
        }
    }

    int KeyCount() const { return m_rig.Input().GetProgress().iKeyCount; }

    void TypeKeys(int count)
    {
        // Each key is looked up just before it is pressed, because the press before has moved the
        // entered count on.
        for (int i = 0; i < count; ++i)
            m_rig.Press({m_rig.Input().GetKeyRecord().GetKeys()[m_rig.Input().GetProgress().iEnteredCount]});
    }

    /// Answers the group that opens at that cell, so many cells after its bar line.
    void Hit(int groupStart, int lateness = 0)
    {
        // One cell past the opening, so that the group is open and its key count can be read. A
        // negative lateness presses the beat key early: -2 means two cells before the bar line.
        PlayTo(groupStart + 1);
        TypeKeys(KeyCount());
        PlayTo(groupStart + kCellsPerBar + lateness);
        m_rig.Press({kBeatKey});
    }

    image::Picture Shoot(const std::string& name)
    {
        // The bar's effects show where the frame before placed their models.
        m_rig.Draw();
        m_rig.Tick(1);
        image::Picture picture = m_rig.Draw();
        SavePng(picture, "sample_game_" + name);
        return picture;
    }

    TraceCapture m_trace;
    GameRig m_rig{m_folder};
};

/// The pixels of a band of rows in which one channel clearly leads the others.
int CountTinted(const image::Picture& picture, int top, int bottom, int (*channel)(V3DCOLOR))
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const V3DCOLOR color = picture.At(x, y);
            // True if the channel exceeds the mean of the other two by more than 60. Red 200
            // beside 100 and 100 counts, as 400 > 320; beside 150 and 150 it does not, as 400 <
            // 420.
            count += 2 * channel(color)
                     > V3DColorRed(color) + V3DColorGreen(color) + V3DColorBlue(color) - channel(color) + 120;
        }
    }
    return count;
}

TEST_F(SampleGame, ShowsTheCountdownTheKeysAndTheGrades)
{
    const auto blueKeys = [](const image::Picture& picture) { return CountTinted(picture, 555, 597, V3DColorBlue); };
    const auto greenKeys = [](const image::Picture& picture) { return CountTinted(picture, 555, 597, V3DColorGreen); };
    const auto redGrade = [](const image::Picture& picture) { return CountTinted(picture, 80, 150, V3DColorRed); };

    m_rig.Pass(500);
    const image::Picture idle = Shoot("idle");
    ASSERT_TRUE(m_rig.game.PlayAll(&m_rig.keyBar));
    m_rig.Pass(800);
    EXPECT_GT(CountDifferences(idle, Shoot("countdown"), 60), 3000);

    PlayTo(kFirstGroup + 4);
    const image::Picture open = Shoot("group");
    TypeKeys(2);
    PlayTo(kFirstGroup + 12);
    const image::Picture typed = Shoot("pressed");
    // Typed keys turn from blue to green, so the same two keys must raise one count and lower the
    // other.
    EXPECT_GT(greenKeys(typed), greenKeys(open) + 1000);
    EXPECT_LT(blueKeys(typed), blueKeys(open) - 1000);
    EXPECT_LT(redGrade(typed), 100);

    // The third key completes the group, which brings up the hint.
    TypeKeys(1);
    PlayTo(kFirstGroup + kCellsPerBar);
    Shoot("hint");
    m_rig.Press({kBeatKey});
    PlayTo(kFirstGroup + kCellsPerBar + 4);
    EXPECT_GT(redGrade(Shoot("hit")), 1000);

    // Answers the seven groups that follow on time, so that the ninth, sixteen bars after the
    // first, has grown long enough to show many more blue keys.
    for (int group = 1; group < 8; ++group)
        Hit(kFirstGroup + 2 * group * kCellsPerBar);
    PlayTo(kFirstGroup + 16 * kCellsPerBar + 20);
    EXPECT_GT(blueKeys(Shoot("long_group")), blueKeys(open) + 4000);

    PlayTo(kFirstGroup + 17 * kCellsPerBar);
    // None of the group's keys has been typed, so the beat key alone counts as a miss even on the
    // bar line.
    m_rig.Press({kBeatKey});
    m_rig.Pass(300);
    EXPECT_GT(redGrade(Shoot("miss")), 1000);
}

TEST_F(SampleGame, SheDancesHerRoutineOnTheBarLinesWhileNobodyTypes)
{
    ASSERT_TRUE(m_rig.game.PlayAll(&m_rig.keyBar));
    PlayTo(kFirstGroup - 1);
    EXPECT_EQ(TakeCalls(), R"("C_sidestep_120 ")");

    int barLine = kFirstGroup;
    for (const std::string move : {"C_march_120", "C_disco_120", "C_twist_120"}) {
        PlayTo(barLine - 1);
        // One cell before the bar line nothing may have been called, and on it exactly one move,
        // so a change that came early or twice would fail.
        EXPECT_EQ(TakeCalls(), R"("")");
        PlayTo(barLine);
        EXPECT_EQ(TakeCalls(), '"' + move + " \"");
        barLine += 2 * kCellsPerBar;
    }
}

TEST_F(SampleGame, GradesByTimingLeavesAHitsMoveAloneAndFitsTheGroupsToThePlayer)
{
    ASSERT_TRUE(m_rig.game.PlayAll(&m_rig.keyBar));
    PlayTo(kFirstGroup + 1);
    // Drops the moves that began before and at the first group, which no round expects.
    TakeCalls();

    const struct {
        int lateness;
        std::string calls; ///< a late hit cuts into the move that has just begun
        // The size of the group before it is answered. It grows by one after each hit, even a bad
        // one, from 3 up to 7; the miss in the last round brings the next group down to 6, which
        // is checked after the loop.
        int keys;
    } rounds[] = {{0, "perfect", 3}, {-2, "great", 4}, {3, "C_disco_120 cool", 5}, {-5, "bad", 6}, {-10, "miss", 7}};
    int start = kFirstGroup;
    for (const auto& round : rounds) {
        PlayTo(start + 1);
        EXPECT_EQ(KeyCount(), round.keys);
        Hit(start, round.lateness);
        // The record covers all that was called since the press of the round before. A list
        // without a move therefore also shows that the earlier hit kept the dance from changing on
        // the bar lines in between.
        EXPECT_EQ(TakeCalls(), "\"hint " + round.calls + " \"");
        start += 2 * kCellsPerBar;
    }
    PlayTo(start + 1);
    EXPECT_EQ(KeyCount(), 6);
}

TEST_F(SampleGame, PlaysToItsEndWithCleanLogs)
{
    ASSERT_TRUE(m_rig.game.PlayAll(&m_rig.keyBar));
    for (int start = kFirstGroup; !m_rig.game.IsStopped(); start += 2 * kCellsPerBar)
        Hit(start);
    // The loop ends when the game stops, however soon, so this makes sure that it got past bar 75.
    EXPECT_GT(m_rig.game.GetDanceData()->GetPlayPos(), 75 * kCellsPerBar);
}

} // namespace

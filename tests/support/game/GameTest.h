/*
 * Gives game tests a running small game and short ways to its parts. SetUp writes the files and
 * starts the rig; a test then calls LoadSong and Play, and moves time through m_rig.
 */
#pragma once

#include "chart/CHLDanceData.h"
#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "models/CHCModel.h"
#include "support/LuaWrapper/ScriptHostTest.h"
#include "support/game/GameFiles.h"
#include "support/game/GameRig.h"

/// The small game of GameFiles.h, started.
class GameTest : public FileLayerTest {
protected:
    static constexpr int kSampleRate = 8000;

    void SetUp() override
    {
        // The rig already exists here, but its Start reads the files, so they must be written
        // first.
        WriteSmallGame(m_folder);
        ASSERT_TRUE(m_rig.Start()) << m_log.Text() << m_trace.Take();
    }

    /// At 120 BPM, with the first beat at 500 ms.
    void LoadSong(double seconds, int idleBars = 2)
    {
        m_folder.Write("song.wav", EncodeWave(Tone(440, seconds, {.channels = 1, .sampleRate = kSampleRate})));
        // A beat at 120 BPM lasts 500 ms, and half of the sample rate, 4000 samples, is the same
        // 500 ms. A failed load leaves only this function, not the test that called it.
        ASSERT_TRUE(
            Song().Load(m_rig.GetV3DEngine()->GetSoundEngine(), "song.wav", 120, kSampleRate / 2, false, false));
        Song().GetRecord().iIdleLength = idleBars * kCellsPerBar;
    }

    bool Play(int start = 0, int end = CHCGame::kToSongEnd) { return Game().Play(&m_rig.keyBar, start, end); }

    static std::string Lua(std::string_view statements) { return Evaluate(*g_LuaStateMan.GetGameState(), statements); }
    static std::string TakeCalls()
    {
        const std::string quoted = Lua("return TakeCalls()");
        // Lua hands the string back in quotes, which are cut off here.
        return quoted.substr(1, quoted.size() - 2);
    }

    CHCGame& Game() { return m_rig.game; }
    CHLSongInfo& Song() { return *Game().GetSongInfo(); }
    CHLEventProcessor& Processor() { return m_rig.Processor(); }
    CHCPlayer& Dancer() { return *Game().GetPlayer(); }
    const CHLGroupCycle& Cycle() { return Dancer().GetPlayData()->GetCycle(); }
    /// Tells the actions apart, since each is made for another tempo.
    float ActionSpeed() { return Dancer().GetModel()->GetPlaySpeed(); }

    // Declared before the rig, so it outlives it.
    TraceCapture m_trace;
    GameRig m_rig{m_folder};
};

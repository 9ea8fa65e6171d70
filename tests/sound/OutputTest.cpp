/*
 * Starts the whole sound engine in a child process under a chosen mixer driver and turns the
 * outcome of a check into the exit code. ExpectWithDriver sets the driver and spawns the child,
 * StartAndCheck builds the engine there and calls the check, and each test supplies that check as
 * a lambda without captures, since it is passed as a plain function pointer.
 */
#include "foundation/file/VFileModule.h"
#include "platform/audio/Device.h"
#include "sound/stream/VMSoundStream.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/foundation/TestClock.h"
#include "support/sound/SoundRig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool StartAndCheck(bool (*check)(VMSoundEngine&, const LogCapture&))
{
    const TempProgramFolder folder;
    VFInit();
    const LogCapture log;
    folder.Write("a.wav", EncodeWave(Sweep(0.3)));
    VMEngine media;
    // A failed start gives false before the check can touch the engine. The locals go in reverse
    // order, so the engine ends before its log and folder do.
    return media.Init(nullptr) && media.InitSoundEngine({}, true) && check(*media.GetSoundEngine(), log);
}

/// The mixer chooses its driver once for a process, so the check runs in a fresh one.
void ExpectWithDriver(const char* szDriver, bool (*check)(VMSoundEngine&, const LogCapture&))
{
    // In this style the child starts the test program anew instead of going on from a fork, so it
    // carries no mixer state over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("ALSOFT_DRIVERS", szDriver, 1);
    // _Exit skips static destructors and exit handlers; StartAndCheck has already taken the engine
    // down by then.
    EXPECT_EXIT(std::_Exit(StartAndCheck(check) ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(SoundOutput, WithoutACardASongEndsInItsOwnTime)
{
    // This driver opens nothing unless it is given a file to write.
    ExpectWithDriver("wave", [](VMSoundEngine& engine, const LogCapture& log) {
        TestClock clock;
        VMSoundStream stream;
        stream.SetLoop(false);
        // The steps add up, and && runs them from left to right: at 290 ms the 300 ms sound still
        // plays, at 310 it has ended.
        const auto stateAfter = [&](int milliseconds) {
            clock.Advance(milliseconds);
            return stream.GetState();
        };
        return log.Count("Call DirectSoundCreate8 Fail!") == 1 && stream.Init(&engine) && stream.Play("a.wav")
               && stateAfter(290) == VMStreamState::Playing && stateAfter(20) == VMStreamState::Ended;
    });
}

TEST(SoundOutput, WithoutACardTheLogSaysThatItRunsSilent)
{
    ExpectWithDriver("wave", [](VMSoundEngine& engine, const LogCapture& log) {
        const std::string text = log.Text();
        const std::string_view failed = "VMSoundEngine::Init, Call DirectSoundCreate8 Fail!\n";
        const std::string_view silent = "VMSoundEngine::Init, no sound card: running silent, keeping time as if it "
                                        "played\n";
        // The second message must follow the first directly, with no line between them.
        const std::size_t at = text.find(failed);
        const bool told = at != std::string::npos && text.compare(at + failed.size(), silent.size(), silent) == 0;
        // The child's error output is shown when EXPECT_EXIT fails, so the log goes there.
        if (!told)
            std::fputs(text.c_str(), stderr);
        return told && engine.GetOutput()->IsSilent();
    });
}

TEST(SoundOutput, APositionNeverGoesBackWhileTheMixerRunsTheStreamDry)
{
    // This driver mixes by itself in real time, like a card, and takes more at once than the stream has queued.
    ExpectWithDriver("null", [](VMSoundEngine& engine, const LogCapture&) {
        // Only 20 ms are queued in all, little enough for the mixer to run out between fills.
        const VMStreamParams scant{.segmentMs = 10, .segmentCount = 2};
        VMSoundStream stream;
        if (engine.GetOutput()->IsSilent() || !stream.Init(&engine, "a.wav", &scant) || !stream.Play())
            return false;
        // Real time passes here. The file holds 0.3 s, or 13230 frames, so reaching 20000 also
        // takes the position across a loop.
        for (std::uint32_t position = 0; position < 20'000; os::Sleep(1)) {
            const std::uint32_t now = stream.GetPlayPos();
            if (now < position)
                return false;
            position = now;
        }
        return true;
    });
}

} // namespace

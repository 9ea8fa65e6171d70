/*
 * Tests streamed and static voices on a silent 8000 Hz device under a clock that the tests set by
 * hand, which makes the counts of played frames exact.
 */
#include "platform/audio/Device.h"
#include "platform/audio/StaticVoice.h"
#include "platform/audio/StreamVoice.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

namespace {

constexpr audio::Format kMono8{1, 8000, 8};

class AudioVoice : public testing::Test {
protected:
    AudioVoice() { os::SetClock(0); }
    ~AudioVoice() override { os::ResumeClocks(); }

    static void SetTime(std::uint64_t milliseconds) { os::SetClock(milliseconds * os::kNanosecondsPerMillisecond); }

    const std::shared_ptr<audio::Device> m_pDevice = audio::Device::OpenSilent(8000);
    const std::vector<std::uint8_t> m_tenthOfASecond = std::vector<std::uint8_t>(800, 0xC0);
};

TEST_F(AudioVoice, AStreamThatRanDryGoesOnWithoutRepeatingItself)
{
    audio::StreamVoice voice(m_pDevice, kMono8, 800, 2, [] {});
    ASSERT_TRUE(voice.Queue(m_tenthOfASecond) && voice.Queue(m_tenthOfASecond));
    EXPECT_FALSE(voice.Queue(m_tenthOfASecond));
    voice.Play();

    // The two queued buffers hold 1600 frames, or 200 ms, so the count stops there and the silent
    // time adds nothing. A buffer queued at 1000 ms has played 50 ms by 1050, which is 400 frames
    // more.
    SetTime(1000);
    EXPECT_EQ(voice.FramesPlayed(), 1600u);
    ASSERT_TRUE(voice.Queue(m_tenthOfASecond));
    SetTime(1050);
    EXPECT_EQ(voice.FramesPlayed(), 2000u);

    SetTime(2000);
    voice.Pause();
    ASSERT_TRUE(voice.Queue(m_tenthOfASecond));
    SetTime(3000);
    EXPECT_EQ(voice.FramesPlayed(), 2400u);
    voice.Play();
    SetTime(3010);
    EXPECT_EQ(voice.FramesPlayed(), 2480u);
}

TEST_F(AudioVoice, EndedVoicesGiveUpTheirSourcesToNewOnes)
{
    // Keeps the ended voices alive, so their sources must be freed by ending and not by
    // destruction. Sounds of 100 ms started 10 ms apart leave about ten playing at once.
    std::vector<std::unique_ptr<audio::StaticVoice>> voices;
    for (int i = 0; i < 1000; ++i) {
        voices.push_back(std::make_unique<audio::StaticVoice>(m_pDevice, kMono8, audio::StaticVoice::Kind::Flat));
        ASSERT_TRUE(voices.back()->SetData(m_tenthOfASecond));
        ASSERT_TRUE(voices.back()->Play(false)) << i;
        SetTime(i * 10);
    }
}

} // namespace

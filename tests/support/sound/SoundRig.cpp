/*
 * Runs a media engine on the silent device and records its mix. Listen taps the output while the
 * test clock advances, and splits the interleaved samples into left and right.
 */
#include "support/sound/SoundRig.h"

#include "platform/audio/Device.h"
#include "support/foundation/TestClock.h"

#include <gtest/gtest.h>

NoSoundCard::NoSoundCard()
{
    audio::Device::BypassSoundCard(true);
}

NoSoundCard::~NoSoundCard()
{
    audio::Device::BypassSoundCard(false);
}

SoundRig::SoundRig()
{
    EXPECT_TRUE(m_media.Init(nullptr) && m_media.InitSoundEngine({}, true) && m_media.InitVideoEngine()
                && m_media.InitThrumlink("Default.ifr"));
}

Recording Listen(VMSoundEngine& engine, TestClock& clock, int milliseconds)
{
    Recording recording;
    engine.GetOutput()->SetTap([&recording](std::span<const float> mix) {
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            recording.left.push_back(mix[i]);
            recording.right.push_back(mix[i + 1]);
        }
    });
    clock.Advance(milliseconds);
    // The tap writes into the local recording, so it must be gone before the function returns.
    engine.GetOutput()->SetTap(nullptr);
    return recording;
}

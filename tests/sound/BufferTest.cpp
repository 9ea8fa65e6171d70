/*
 * Plays short sounds through the buffer manager and measures what the mixer gives out and which
 * buffers are still held. The fixture writes a tone of one second at 500 Hz; a test loads or
 * auto-plays it, moves the test clock and judges a recording by its pitch, level or deviation from
 * the source. Ends and fades depend on how much time was passed on, so the order of clock steps,
 * Tick and UpdateFade decides each result.
 */
#include "foundation/file/VFileImage.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMConfig.h"
#include "sound/engine/VMThrumlink.h"
#include "support/sound/SoundTest.h"

namespace {

class SoundBuffer : public SoundTest {
protected:
    SoundBuffer() { m_folder.Write("a.wav", EncodeWave(Tone(500, 1))); }

    VMSoundBufferMan& Buffers() const { return m_rig->Buffers(); }

    /// Leaves the mixer time to glide to its new gains.
    Recording HearSettled()
    {
        // Each call uses up 120 ms of a playing sound, 20 skipped and 100 recorded. Tests that
        // compare with a place in the source count on that sum.
        m_clock.Advance(20);
        return Hear(100);
    }
};

TEST_F(SoundBuffer, TakesItsSettingsFromTheConfiguration)
{
    const VMConfig& defaults = *m_rig->Media().GetConfig();
    EXPECT_EQ(defaults.Get2DSoundBufferCount(), 64);
    EXPECT_EQ(defaults.Get3DSoundGroupSizes(), std::vector{64});

    // With -3 there is no room for 2D auto sounds, so even a.wav, which exists, is refused. Of the
    // three groups the first keeps 5, -1 becomes 0, and the size not given falls back to 64.
    Restart("2d_sound_buffer_num = -3\n3d_sound_group_num = 3\n3d_sound_group_size = 5, -1");
    EXPECT_EQ(m_rig->Media().GetConfig()->Get3DSoundGroupSizes(), (std::vector{5, 0, 64}));
    EXPECT_FALSE(Buffers().Play2DAutoSound("a.wav"));
}

TEST_F(SoundBuffer, DropsFramesAtLowerQualities)
{
    // Each quality step halves the rate, but not below 11025 Hz: 32000 at quality 2 stops at
    // 16000, since 8000 would be too low. An odd count rounds up, so 999 frames leave 500.
    const struct {
        int quality, rate, frames;
        unsigned keptRate, keptFrames;
    } cases[] = {{0, 44'100, 1000, 44'100, 1000}, {1, 44'100, 999, 22'050, 500},  {2, 44'100, 1000, 11'025, 250},
                 {1, 22'050, 1000, 11'025, 500},  {2, 32'000, 1000, 16'000, 500}, {2, 11'025, 1000, 11'025, 1000}};
    for (const auto& each : cases) {
        Restart("sound_quality = " + std::to_string(each.quality));
        m_folder.Write("b.wav", EncodeWave(Tone(1000, 1.0 * each.frames / each.rate, {.sampleRate = each.rate})));
        VMSoundBuffer* pSound = Buffers().Load2DSound("B.WAV");
        ASSERT_NE(pSound, nullptr);
        EXPECT_EQ(pSound->GetDesc().format.samplesPerSecond, each.keptRate);
        EXPECT_EQ(pSound->GetDesc().bufferBytes, each.keptFrames * 4);
        pSound->Play(false);
        // A recording of 20 ms tells pitches apart by about 50 Hz, hence the margin.
        EXPECT_NEAR(PitchOf(Hear(20).left), 1000, 51);
    }

    Restart("sound_quality = 1");
    m_folder.Write("b.mp3", Mp3File("tone.mp3"));
    // The mp3 already has 22050 Hz and keeps it at quality 1, while the wave of that rate in the
    // table drops to 11025.
    EXPECT_EQ(Buffers().Load2DSound("b.mp3")->GetDesc().format.samplesPerSecond, 22'050u);
}

TEST_F(SoundBuffer, RefusesOggAndMissingFiles)
{
    m_folder.Write("a.ogg", EncodeOgg(Tone(440, 0.1)));
    EXPECT_EQ(Buffers().Load2DSound("a.ogg"), nullptr);
    EXPECT_TRUE(m_log.Contains("Unsupported file extension"));
    EXPECT_EQ(Buffers().Load3DSound("none.wav", false), nullptr);
    EXPECT_TRUE(m_log.Contains("Cannot open file none.wav!"));
}

TEST_F(SoundBuffer, GoesOnWhereItWasAfterAPauseAndAReload)
{
    const PcmSound sweep = Sweep(1);
    m_folder.Write("b.wav", EncodeWave(sweep));
    VMSoundBuffer* pSound = Buffers().Load2DSound("b.wav");
    pSound->Play(false);
    m_clock.Advance(100);
    pSound->Pause();
    EXPECT_EQ(Rms(HearSettled().left), 0);
    pSound->Play(false);
    // The sound ran for 100 ms, stood still while paused and ran 20 ms unrecorded, so this
    // recording begins at 120 ms, or 12 * 441 frames. The one after the reload begins 120 ms
    // later, at 24 * 441.
    EXPECT_LT(Deviation(HearSettled().left, ChannelOf(sweep), 12 * 441), 1e-3);

    ASSERT_TRUE(pSound->Reload(VMSoundFileCache().LoadFile("b.wav").get()));
    EXPECT_LT(Deviation(HearSettled().left, ChannelOf(sweep), 24 * 441), 1e-3);
    Buffers().Release2DSound(pSound);
    EXPECT_EQ(pSound, nullptr);
    EXPECT_EQ(Rms(HearSettled().left), 0);
}

TEST_F(SoundBuffer, PlaysASlowedSoundToItsEnd)
{
    Sound()->SetSpeedRatio(0.5f);
    VMSoundBuffer* pSound = Buffers().Load2DSound("a.wav");
    pSound->Play(false);
    // At half speed the second lasts two and 500 Hz is heard as 250. CheckEnd returns true both
    // before and after the end; it is the state that changes between 1990 and 2010 ms.
    EXPECT_NEAR(PitchOf(Hear(1990).left), 250, 1);
    EXPECT_TRUE(pSound->CheckEnd() && pSound->IsPlaying());
    m_clock.Advance(20);
    EXPECT_TRUE(pSound->CheckEnd() && pSound->IsStopped());
}

TEST_F(SoundBuffer, FadesInStepsAndStaysAtZeroAfterFadingOut)
{
    VMSoundBuffer* pSound = Buffers().Load2DSound("a.wav");
    pSound->Play(true);
    const Signal full = Hear(100).left;
    pSound->FadeOut(2000);
    // 200 steps of 5 ms make half of the 2000 ms fade, so the volume is 50, which is 15 dB down.
    // One step is only a quarter of a volume unit, so rounding to whole units at each step would
    // spoil the sum.
    for (int tick = 0; tick < 200; ++tick)
        pSound->UpdateFade(5);
    EXPECT_NEAR(Decibels(HearSettled().left, full), -15, 0.05);
    pSound->UpdateFade(1000);
    EXPECT_TRUE(pSound->IsStopped());
    pSound->Play(true);
    EXPECT_EQ(pSound->GetVolume(), 0);
    EXPECT_EQ(Rms(HearSettled().left), 0);

    pSound->FadeIn(1000);
    pSound->UpdateFade(300);
    EXPECT_EQ(pSound->GetVolume(), 30);
    // Stopping in the middle of a fade brings back the full volume, unlike a fade-out that ran to
    // its end, which leaves 0 even for the next Play.
    pSound->Stop();
    EXPECT_EQ(pSound->GetVolume(), 100);
    // A fade of no length takes effect at once, without an UpdateFade.
    pSound->FadeOut(0);
    EXPECT_EQ(pSound->GetVolume(), 0);
    pSound->FadeIn(0);
    EXPECT_EQ(pSound->GetVolume(), 100);
    EXPECT_FALSE(pSound->IsFadingIn());
}

TEST_F(SoundBuffer, AutoPlayReplacesTheOldestAndFreesTheEnded)
{
    m_folder.Write("b.wav", EncodeWave(Tone(500, 2)));
    for (int i = 0; i < 66; ++i) {
        ASSERT_TRUE(Buffers().Play2DAutoSound(i < 64 ? "a.wav" : "b.wav"));
        // Gives each sound its own start time, so that the oldest is well defined. Sounds 65 and
        // 66 then take slots 0 and 1.
        m_clock.Advance(1);
    }
    const auto sounds = Buffers().GetAutoSounds();
    ASSERT_EQ(sounds.size(), 64u);
    EXPECT_TRUE(sounds[0]->GetName() == "b.wav" && sounds[1]->GetName() == "b.wav" && sounds[2]->GetName() == "a.wav");
    // The last a.wav began at 63 ms and ends at 1063; the clock now stands at 1076, so Tick frees
    // all 62 of them and leaves the two longer sounds.
    m_clock.Advance(1010);
    m_rig->Media().Tick();
    EXPECT_EQ(Buffers().GetAutoSounds().size(), 2u);
}

TEST_F(SoundBuffer, IsHeardFromItsPlace)
{
    VM3DSoundBuffer* pSound = Buffers().Load3DSound("a.wav", true);
    pSound->Params().position = {2, 0, 0};
    pSound->UpdateChanges();
    pSound->Play(true);
    const Recording near = HearSettled();
    EXPECT_GT(Decibels(near.right, near.left), 6);

    pSound->Params().position = {20, 0, 0};
    m_rig->Media().Tick();
    // Ten times the distance, from 2 to 20, takes off 20 dB.
    EXPECT_NEAR(Decibels(HearSettled().right, near.right), -20, 0.1);

    VM3DSoundDevice& device = *Sound()->Get3DSoundDevice();
    device.Listener().front = {0, 0, -1};
    ASSERT_TRUE(device.UpdateChanges());
    const Recording turned = HearSettled();
    EXPECT_GT(Decibels(turned.left, turned.right), 6);

    pSound->SetForce2D(true);
    const Recording flat = HearSettled();
    EXPECT_NEAR(Decibels(flat.left, flat.right), 0, 0.01);
    EXPECT_GT(Rms(flat.right), Rms(near.right));

    pSound->Params().position = {150, 0, 0};
    // The sound is 150 away: a maximum of 200 lets it be heard and 100 does not, yet 10 counts as
    // audible again.
    for (const auto& [maximum, audible] : {std::pair(200.0f, true), {100.0f, false}, {10.0f, true}}) {
        pSound->Params().maxDistance = maximum;
        EXPECT_EQ(pSound->IsAudible(), audible) << maximum;
    }
}

TEST_F(SoundBuffer, SetsItsDistancesApartFromThoseItHad)
{
    VM3DSoundBuffer* pSound = Buffers().Load3DSound("a.wav", true);
    // The minimum is kept at 0.1 or more and the maximum at least 0.1 above it, so 12 and 5 give
    // 12 and 12.1. One buffer goes through all rows: 50 and 200 must not be held to the earlier
    // maximum of 10.
    const struct {
        float minimum, maximum, keptMinimum, keptMaximum;
    } cases[] = {{12, 5, 12, 12.1f}, {2, 10, 2, 10}, {50, 200, 50, 200}, {0, 0, 0.1f, 0.2f}, {-3, 40, 0.1f, 40}};
    for (const auto& each : cases) {
        pSound->SetDistances(each.minimum, each.maximum);
        EXPECT_FLOAT_EQ(pSound->Params().minDistance, each.keptMinimum) << each.minimum << " " << each.maximum;
        EXPECT_FLOAT_EQ(pSound->Params().maxDistance, each.keptMaximum) << each.minimum << " " << each.maximum;
    }
}

TEST_F(SoundBuffer, DrivesItsForceFeedbackEffect)
{
    // Plays both the device and the effect it hands out, so the calls to either land in one string
    // in their order.
    struct Recorder : VMThrumlink, VMImmEffect {
        bool LoadImmEffect(const char* szName, VMImmEffect** ppEffect) override
        {
            *ppEffect = this;
            return Note(szName);
        }
        bool ReleaseImmEffect(VMImmEffect*&) override { return Note("release"); }
        bool Start() override { return Note("start"); }
        bool Stop() override { return Note("stop"); }
        bool Note(const std::string& call) { return !(calls += call + " ").empty(); }

        std::string calls;
    };
    auto pRecorder = std::make_unique<Recorder>();
    // Taken before the move, which passes on ownership but leaves the recorder where it is; the
    // reference holds while the engine keeps it.
    const std::string& calls = pRecorder->calls;
    ASSERT_TRUE(m_rig->Media().InitThrumlink("Default.ifr", std::move(pRecorder)));

    m_folder.Write("Sfx\\Thud.wav", EncodeWave(Tone(100, 0.1)));
    ASSERT_TRUE(Buffers().Play2DAutoSound("Sfx\\Thud.wav", true));
    m_clock.Advance(110);
    m_rig->Media().Tick();
    // The effect's name is the sound's without folder and extension, in lower case. Stop and
    // release come from the Tick after the 100 ms sound has ended.
    EXPECT_EQ(calls, "thud start stop release ");
}

} // namespace

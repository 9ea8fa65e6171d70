/*
 * Streams wave, Ogg and mp3 sounds through one VMSoundStream and compares what is heard, frame by
 * frame, with the source. Start writes a file, prepares the stream and plays it; the tests then
 * move the clock, record, seek, pause or change settings, and read back state and position. An
 * ended sound stays Ended until a Tick makes it Stopped. Most tests run on a held clock, while the
 * one for the fill thread lets real time pass.
 */
#include "foundation/file/VFilePackage.h"
#include "platform/os/FileSystem.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/stream/VMSoundStream.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/MemoryFile.h"
#include "support/sound/SoundTest.h"

namespace {

// The largest deviation allowed for sound that is only copied; kLossy is the one for Ogg and mp3,
// whose decoded samples differ from the source.
constexpr double kExact = 1e-3;
constexpr double kLossy = 0.08;

/// The left channel of "sweep.mp3": a sweep of a second behind its encoder's delay of 2257 frames.
Signal Mp3Sweep()
{
    constexpr std::size_t kMp3Delay = 2257;
    const Signal sweep = ChannelOf(Sweep(1));
    Signal delayed(kMp3Delay);
    delayed.insert(delayed.end(), sweep.begin(), sweep.end());
    return delayed;
}

class SoundStream : public SoundTest {
protected:
    bool Start(const char* szPath, ByteView bytes, bool loop = false)
    {
        m_folder.Write(szPath, bytes);
        m_stream.SetLoop(loop);
        // The spectrum has to be switched on before Play, as a running stream refuses to change
        // it. The chain stops at the first failure.
        return m_stream.Init(Sound()) && m_stream.EnableSpectrum(true) && m_stream.Play(szPath);
    }

    VMSoundStream m_stream;
};

TEST_F(SoundStream, PlaysOggWithoutAGapFromAFileAPackageAndAnotherFile)
{
    const PcmSound sweep = Sweep(2);
    const Bytes ogg = EncodeOgg(sweep);
    VFilePackage package;
    ASSERT_TRUE(package.Open("sfx.pck", VFilePackage::Mode::Create, false) && package.AddFile("sfx\\a.ogg", ogg)
                && package.Close() && g_VFilePackMan.OpenFilePackage("sfx.pck", false, false));
    MemoryFile host(ByteBuilder().Zeros(100).Append(ogg).Append(NoiseBytes(100)).Build());
    // PlayOggData reads from where the file stands and takes only the length given, so neither the
    // zeros before nor the noise behind may be heard.
    host.Seek(100, VFSeek::Start);

    // The first start also initialises the stream that the other two use again. Its file name has
    // two extensions, of which the last decides, and the packed file is asked for in another case
    // than it was added.
    const std::function<bool()> starts[] = {
        [&] { return Start("a.wav.ogg", ogg); },
        [&] { return m_stream.Play("SFX\\a.ogg"); },
        [&] { return m_stream.PlayOggData(&host, ogg.size()); },
    };
    for (const auto& start : starts) {
        ASSERT_TRUE(start()) << m_log.Text();
        // A segment is 60 ms: 2646 frames of four bytes.
        EXPECT_EQ(m_stream.GetSegmentBytes(), 10584u);
        EXPECT_LT(Deviation(Hear(1990).left, ChannelOf(sweep)), kLossy);
        EXPECT_EQ(m_stream.GetState(), VMStreamState::Playing);
        // 1990 + 60 ms is past the end at 2000.
        m_clock.Advance(60);
        EXPECT_EQ(m_stream.GetState(), VMStreamState::Ended);
        m_stream.Tick();
        EXPECT_EQ(m_stream.GetState(), VMStreamState::Stopped);
        EXPECT_EQ(m_stream.GetPlayPos(), 0u);
    }
}

TEST_F(SoundStream, LoopsASoundShorterThanASegmentAndCountsOn)
{
    ASSERT_TRUE(Start("a.wav", EncodeWave(Tone(1000, 0.01)), true));
    // The tone makes ten whole cycles in its 10 ms, so a loop without a gap sounds like one long
    // tone. A segment of 60 ms has to take six rounds of it.
    EXPECT_LT(Deviation(Hear(1000).left, ChannelOf(Tone(1000, 1))), kExact);
    for (std::uint32_t step = 101; step < 300; ++step) {
        m_clock.Advance(10);
        // The position does not go back to 0 with each round of 441 frames: after 1010 ms it is
        // 101 * 441.
        ASSERT_EQ(m_stream.GetPlayPos(), step * 441);
    }
}

TEST_F(SoundStream, SeeksToTheVeryFrameInEveryFormat)
{
    // From 300 Hz up, a sweep moves by more than the lossy margin from one frame to the next after its first tenth.
    const Signal written = ChannelOf(Sweep(1));
    const Signal delayed = Mp3Sweep();
    // The tuples hold references to the two signals, which therefore have to outlive the table.
    const std::tuple<const char*, Bytes, const Signal&, double> files[] = {
        {"a.wav", EncodeWave(Sweep(1)), written, kExact},
        {"a.ogg", EncodeOgg(Sweep(1)), written, kLossy},
        {"a.mp3", Mp3File("sweep.mp3"), delayed, kLossy}};
    for (const auto& [szPath, bytes, reference, margin] : files) {
        ASSERT_TRUE(Start(szPath, bytes));
        // The order goes back as well as forward, so a reader that can only skip ahead would fail.
        for (const unsigned frame : {30'001u, 7u, 12'345u, 43'000u}) {
            ASSERT_TRUE(m_stream.Seek(frame));
            EXPECT_EQ(m_stream.GetPlayPos(), frame);
            EXPECT_LT(Deviation(Hear(50).left, reference, frame), margin) << szPath << " at " << frame;
            // 50 ms at 44100 Hz are 2205 frames.
            EXPECT_EQ(m_stream.GetPlayPos(), frame + 2205);
        }
    }
}

TEST_F(SoundStream, PausesAndSeeksOnlyInTheRightStates)
{
    ASSERT_TRUE(Start("a.ogg", EncodeOgg(Sweep(1))));
    m_clock.Advance(100);
    EXPECT_FALSE(m_stream.Seek(-1));
    EXPECT_FALSE(m_stream.EnableSpectrum(false));
    // The sound has 44100 frames. A seek beyond them fails and leaves the stream paused, and from
    // there even a seek to 0 is refused.
    EXPECT_FALSE(m_stream.Seek(50'000));
    EXPECT_EQ(m_stream.GetState(), VMStreamState::Paused);
    EXPECT_FALSE(m_stream.Seek(0));
    EXPECT_LT(Rms(Hear(2000).left), kExact);

    m_stream.Pause(false);
    m_clock.Advance(100);
    // 100 ms before the pause and 100 after it make 8820 frames; neither the two silent seconds
    // nor the failed seeks moved the position.
    EXPECT_EQ(m_stream.GetPlayPos(), 8820u);

    m_stream.Stop();
    // Both calls succeed on a stopped stream but do not start it.
    EXPECT_TRUE(m_stream.Pause(true) && m_stream.Pause(false));
    EXPECT_EQ(m_stream.GetState(), VMStreamState::Stopped);
    EXPECT_LT(Rms(Hear(100).left), kExact);
}

TEST_F(SoundStream, FollowsVolumeAndSpeed)
{
    ASSERT_TRUE(Start("a.wav", EncodeWave(Tone(500, 1)), true));
    const Signal full = Hear(100).left;
    const auto hearAt = [this](int volume) {
        m_stream.SetVolume(volume);
        m_clock.Advance(20);
        return Hear(100).left;
    };
    // The level falls by 0.3 dB for each volume step, so 50 gives -15 and 1 gives -29.7. Volume 0
    // is true silence, not -30.
    EXPECT_NEAR(Decibels(hearAt(50), full), -15, 0.05);
    EXPECT_NEAR(Decibels(hearAt(1), full), -29.7, 0.05);
    EXPECT_EQ(Rms(hearAt(0)), 0);
    m_stream.SetSpeed(2);
    // The volume was 0, so it has to be raised again for the pitch to be heard. 100 ms resolve
    // about 10 Hz, hence the margin.
    EXPECT_NEAR(PitchOf(hearAt(500)), 1000, 11);
}

TEST_F(SoundStream, PadsEightBitSoundWithRealSilence)
{
    const PcmSound tone = Tone(1000, 0.01);
    ASSERT_TRUE(Start("a.wav", EncodeWave(tone, 8)));
    // The tone fills 10 ms of a 60 ms segment and the rest is padding. Unsigned 8-bit samples are
    // silent at 128, so zero bytes would be heard as the lowest value. The margin is little more
    // than one 8-bit step.
    EXPECT_LT(Deviation(Hear(100).left, ChannelOf(tone)), 0.01);
}

TEST_F(SoundStream, KeepsEachSegmentToWholeFramesSoTheChannelsStayApart)
{
    // At 11025 Hz, 60 ms are 661.5 frames of four bytes: a segment of 2646 bytes would end inside a frame.
    PcmSound sound = Tone(1000, 1, {.sampleRate = 11'025});
    // Silences the right channel. If a segment ended inside a frame, the samples after it would
    // change sides and the left tone would turn up on the right.
    for (std::size_t right = 1; right < sound.samples.size(); right += 2)
        sound.samples[right] = 0;
    ASSERT_TRUE(Start("a.wav", EncodeWave(sound)));
    EXPECT_EQ(m_stream.GetSegmentBytes(), 661u * 4);
    const Recording heard = Hear(900);
    EXPECT_EQ(Rms(heard.right), 0);
    EXPECT_GT(Rms(heard.left), 0.3);
}

TEST_F(SoundStream, TellsTheSpectrumOfWhatIsHeard)
{
    PcmSound sound = Tone(1000, 0.3, {.amplitude = 1});
    // Adds 0.9 s of silence behind the 0.3 s of tone.
    sound.samples.resize(sound.samples.size() * 4);
    ASSERT_TRUE(Start("a.wav", EncodeWave(sound)));
    m_clock.Advance(290);
    EXPECT_NEAR(m_stream.GetSpectrumValue(1000), 6.16, 0.01);
    // The bins lie about 43 Hz apart, so 1000 Hz falls into bin 23, and no other bin may come near
    // its value.
    for (int bin = 0; bin < 512; ++bin)
        EXPECT_EQ(m_stream.GetSpectrumValue(bin * 43.0f) > 6, bin == 23) << bin;
    // At 310 ms the silence is being heard, and the value follows it.
    m_clock.Advance(20);
    EXPECT_EQ(m_stream.GetSpectrumValue(1000), 0);
}

TEST_F(SoundStream, ReportsEveryFailedLoadAndEndsALoopThatCannotBeFilled)
{
    EXPECT_FALSE(Start("a.ogg", NoiseBytes(100)));
    EXPECT_FALSE(m_stream.Play("a.ogg"));
    EXPECT_FALSE(Start("a.txt", EncodeWave(Tone(440, 0.1))));
    EXPECT_FALSE(Start("six.wav", EncodeWave(Tone(440, 0.1, {.channels = 6}))));
    EXPECT_TRUE(m_log.Contains("CreateSoundBuffer fail!"));

    // A loop over no frames could be refilled for ever without getting anywhere; it has to end
    // instead.
    EXPECT_FALSE(Start("empty.wav", EncodeWave({}), true));
    EXPECT_EQ(m_stream.GetState(), VMStreamState::Ended);
    m_stream.Tick();
    EXPECT_EQ(m_stream.GetState(), VMStreamState::Stopped);

    // The buffer count must lie between 1 and 255.
    for (const auto& [count, works] : {std::pair(0, false), {255, true}, {256, false}}) {
        const VMStreamParams params{60, count};
        EXPECT_EQ(m_stream.Init(Sound(), "empty.wav", &params), works) << count;
    }
    EXPECT_TRUE(m_log.Contains("buffer number must be less than 256"));
}

TEST_F(SoundStream, IsNotDisturbedByLoadingAnMp3Effect)
{
    m_folder.Write("effect.mp3", Mp3File("tone.mp3"));
    ASSERT_TRUE(Start("song.mp3", Mp3File("sweep.mp3")));
    ASSERT_NE(m_rig->Buffers().Load2DSound("effect.mp3"), nullptr);
    // The encoder's delay of 51 ms and the one-second sweep both fit into the 1100 ms heard.
    EXPECT_LT(Deviation(Hear(1100).left, Mp3Sweep()), kLossy);
}

TEST_F(SoundStream, DecodesItsWholeSoundWithProgress)
{
    const Bytes wave = EncodeWave(Sweep(0.06));
    ASSERT_TRUE(Start("a.wav", wave));

    using Counts = std::vector<std::size_t>;
    const auto note = [](std::size_t bytes, void* pCounts) { static_cast<Counts*>(pCounts)->push_back(bytes); };
    Counts progress;
    Bytes pcm(10'584);
    std::size_t length = pcm.size();
    ASSERT_TRUE(m_stream.ReadAllData(pcm.data(), length, note, &progress));
    EXPECT_EQ(pcm, Bytes(wave.begin() + 44, wave.end()));
    // The callback gets the running total after each block of 4096 bytes; 0.06 s of sound are
    // 10584 bytes.
    EXPECT_EQ(progress, (Counts{4096, 8192, 10'584}));
    // One byte more than the sound has is refused, and the length comes back as 0.
    EXPECT_FALSE(m_stream.ReadAllData(pcm.data(), ++length));
    EXPECT_EQ(length, 0u);
}

TEST_F(SoundStream, SucceedsAndReadsNothingOnAPureServer)
{
    Restart("run_env = 4");
    ASSERT_EQ(Sound()->GetOutput(), nullptr);
    // With no output each call succeeds without looking for its file, so names that do not exist
    // leave no trace in the log.
    EXPECT_TRUE(m_stream.Init(Sound(), "missing.ogg") && m_stream.Play("other.ogg") && m_stream.Pause(true)
                && m_stream.Seek(5) && m_stream.Stop() && m_stream.Tick());
    // Even after the Stop above, the state reported is Playing.
    EXPECT_EQ(m_stream.GetState(), VMStreamState::Playing);
    EXPECT_EQ(m_stream.GetPlayPos(), 0u);

    EXPECT_TRUE(m_rig->Buffers().Play2DAutoSound("missing.wav"));
    m_rig->Media().Tick();
    EXPECT_TRUE(m_rig->Buffers().GetAutoSounds().empty());
    EXPECT_TRUE(m_log.IsEmpty()) << m_log.Text();
}

TEST_F(SoundStream, KeepsInStepWithItsFillThreadUnderRapidCommands)
{
    ASSERT_TRUE(Start("a.ogg", EncodeOgg(Sweep(1)), true));
    // The fill thread is to run against real time here, so nothing can be said about exact
    // positions, only about their order.
    os::ResumeClocks();
    for (int round = 0; round < 40; ++round) {
        // After an odd round the stream is still running, after an even one it was stopped, so
        // Play meets both. The seek goes up to frame 39000 of 44100.
        ASSERT_TRUE(m_stream.Play() && m_stream.Seek(round * 1000) && m_stream.SetSpeed(2));
        std::uint32_t position = round * 1000;
        for (int step = 0; step < round % 8; ++step) {
            os::Sleep(4); // lets the fill thread in; nothing depends on how far it gets
            ASSERT_TRUE(m_stream.Pause(step % 3 == 1) && m_stream.Tick());
            m_stream.GetSpectrumValue(600);
            const std::uint32_t now = m_stream.GetPlayPos();
            // Checks the new position against the last one and stores it in the same step. Loops
            // count on, so even a wrap may not lower it.
            ASSERT_GE(now, std::exchange(position, now));
        }
        if (round % 2 == 0)
            m_stream.Stop();
    }
}

/// The whole sound, or nothing when the stream has none.
Bytes DecodeAll(VMSoundStream& stream)
{
    // After a failed open the total is 0, and reading 0 bytes still has to succeed.
    Bytes pcm(stream.GetTotalBytes());
    std::size_t length = pcm.size();
    EXPECT_TRUE(stream.ReadAllData(pcm.data(), length));
    pcm.resize(length);
    return pcm;
}

TEST_F(SoundStream, TakesAFilesBytesAsItWouldTheFileItself)
{
    struct File {
        const char* szPath;
        Bytes bytes;
        bool bOpens;
    };
    const Bytes wave = EncodeWave(Sweep(0.1));
    // The tagged file has four bytes before its RIFF header and still opens. The cut one ends
    // after 30 bytes, inside the format chunk.
    const File files[] = {
        {"a.wav", wave, true},
        {"a.ogg", EncodeOgg(Sweep(0.1)), true},
        {"a.mp3", Mp3File("sweep.mp3"), true},
        {"tagged.wav", ByteBuilder().Text("MOXB").Append(wave).Build(), true},
        {"cut.wav", Prefix(wave, 30), false},
        {"noise.ogg", NoiseBytes(100), false},
        {"empty.ogg", {}, false},
        {"noise.mp3", NoiseBytes(100), false},
    };
    for (const auto& [szPath, bytes, bOpens] : files) {
        m_folder.Write(szPath, bytes);
        m_log.Clear();
        VMSoundStream fromDisk;
        ASSERT_EQ(fromDisk.Init(Sound(), szPath), bOpens) << szPath;
        const Bytes pcm = DecodeAll(fromDisk);
        const std::string logged = m_log.Text();
        // The log must be empty exactly when the file opens.
        EXPECT_NE(logged.empty(), !bOpens) << logged;

        m_log.Clear();
        // With the file gone, the second stream can have its sound only from the bytes handed
        // over.
        ASSERT_TRUE(os::RemoveFile(szPath));
        EXPECT_EQ(m_stream.InitFromFileData(Sound(), szPath, bytes), bOpens) << szPath;
        EXPECT_EQ(m_stream.GetFileName(), fromDisk.GetFileName());
        EXPECT_EQ(m_log.Text(), logged);
        EXPECT_EQ(DecodeAll(m_stream), pcm) << szPath;
    }
    ASSERT_TRUE(m_stream.InitFromFileData(Sound(), "a.wav", wave));
    // The table only compares the two ways with each other; this holds the result against the
    // samples behind the 44-byte header.
    EXPECT_EQ(DecodeAll(m_stream), Bytes(wave.begin() + 44, wave.end())) << "the wave's own samples";
}

} // namespace

/*
 * Runs the music player on a simulated clock with short synthetic songs, and judges it by what is
 * heard, by the state of its stream and by its log. RunFor moves the clock and the player on
 * together in steps of 10 ms and records which songs start, so the tests of fades and play modes
 * can compare exact times and orders.
 */
#include "chart/song/CHLBackMusic.h"
#include "sound/stream/VMSoundStream.h"
#include "support/foundation/ByteBuilder.h"
#include "support/sound/SoundTest.h"

namespace {

class BackMusic : public SoundTest {
protected:
    BackMusic()
    {
        // Ten seconds outlast a fade in and a fade out of four seconds each, so the restart seen
        // in the fade test comes from StopMusic and not from the end of the file.
        m_folder.Write("long.wav", EncodeWave(Tone(500, 10)));
        for (const char* szName : {"0.wav", "1.wav", "2.wav"})
            m_folder.Write(szName, EncodeWave(Tone(500, 0.2)));
        EXPECT_TRUE(m_player.Init(Sound(), 100));
    }

    bool IsPlaying() const { return m_player.GetStream()->GetState() == VMStreamState::Playing; }

    /// Ticks for a while, and gives the first letters of the songs that started.
    std::string RunFor(int milliseconds)
    {
        std::string started;
        for (int time = 0; time < milliseconds; time += 10) {
            m_clock.Advance(10);
            m_player.Tick(10);
            // A song that started within this tick still stands at position 0, because the clock
            // has not moved since; by the next tick it has, so a start is counted once.
            if (IsPlaying() && m_player.GetStream()->GetPlayPos() == 0)
                started += m_player.GetStream()->GetFileName().c_str()[0];
        }
        return started;
    }

    CHLBackMusic m_player;
};

TEST_F(BackMusic, BeginsAtTheStartPositionOfASongOrABundle)
{
    const PcmSound sweep = Sweep(2);
    const Bytes ogg = EncodeOgg(sweep);
    m_folder.Write("a.ogg", ogg);
    // The song lies 88 bytes into the bundle: 4 of the tag, 12 of the three numbers and 72 zeros.
    // The last number is the song's size.
    m_folder.Write("a.RWM", ByteBuilder().Text("MOXB").U32(1).U32(84).U32(ogg.size()).Zeros(72).Append(ogg).Build());
    for (const char* szPath : {"a.ogg", "a.RWM"}) {
        m_player.PlayMusic(szPath, false, true);
        m_player.SetStartPos(30'001);
        m_player.Tick(0);
        EXPECT_LT(Deviation(Hear(1000).left, ChannelOf(sweep), 30'001), 0.08) << szPath;
    }
    // The start position given for the song before must not carry over to this one.
    m_player.PlayMusic("a.ogg", false, true);
    m_player.Tick(0);
    EXPECT_EQ(m_player.GetStream()->GetPlayPos(), 0u);
}

TEST_F(BackMusic, FadesInFourSecondsAndOutToTheNextSongOrAStop)
{
    m_player.PlayMusic("long.wav", true, true);
    RunFor(3990);
    // 3990 of 4000 ms give 99.75 of the full volume of 100, cut to 99.
    EXPECT_EQ(m_player.GetStream()->GetVolume(), 99);
    RunFor(10);
    EXPECT_EQ(m_player.GetStream()->GetVolume(), 100);

    m_player.StopMusic(true, false);
    EXPECT_EQ(RunFor(3990), "");
    EXPECT_EQ(RunFor(10), "l");

    RunFor(4000);
    m_player.StopMusic(true, true);
    RunFor(3990);
    EXPECT_TRUE(IsPlaying());
    RunFor(10);
    EXPECT_EQ(m_player.GetStream()->GetState(), VMStreamState::Stopped);
}

TEST_F(BackMusic, WalksTheListByItsMode)
{
    using Mode = CHLBackMusic::PlayMode;
    for (const auto& [mode, order] :
         {std::pair(Mode::Loop, "01201"), {Mode::LoopSkipFirst, "01212"}, {Mode::Once, "0"}}) {
        m_player.SetPlayMode(mode);
        m_player.PlayMusic("0.wav", false, true);
        m_player.PlayMusic("1.wav", false, false);
        m_player.PlayMusic("2.wav", false, false);
        // Songs of 200 ms played back to back would give seven starts in 1400 ms; five mean that
        // the next song begins only some time after the end of the last.
        EXPECT_EQ(RunFor(1400), order);
        EXPECT_EQ(m_player.GetSongCount(), mode == Mode::Once ? 0 : 3);
    }
}

TEST_F(BackMusic, DropsAndReportsWhatItCannotPlay)
{
    // The header announces a song of 5000 bytes, but only 100 follow the numbers.
    m_folder.Write("cut.rwm", ByteBuilder().Text("MOXB").U32(1).U32(84).U32(5000).Zeros(100).Build());
    const std::pair<const char*, const char*> cases[] = {{"none.rwm", "failed to open file none.rwm"},
                                                         {"cut.rwm", "failed to get music from file cut.rwm"},
                                                         {"none.ogg", "can not locate file [none.ogg]"}};
    for (const auto& [szPath, message] : cases) {
        m_player.PlayMusic(szPath, false, true);
        EXPECT_FALSE(m_player.PlayNextBGM());
        EXPECT_EQ(m_player.GetSongCount(), 0);
        EXPECT_TRUE(m_log.Contains(message)) << m_log.Text();
    }
}

} // namespace

/*
 * Plays a list of songs through one stream, with fades and with pauses between songs. PlayMusic
 * only queues a song; it is Tick that starts it, by way of PlayNextBGM, so nothing is heard unless
 * Tick is called regularly. Each tick either counts down a pause or watches the stream and moves
 * the fade. A stream found stopped leads to a pause, or straight to the first song after a
 * restart.
 */
#include "chart/song/CHLBackMusic.h"

#include "chart/song/RwmSongData.h"
#include "foundation/file/VFile.h"
#include "foundation/log/VLogOutput.h"
#include "sound/stream/VMSoundStream.h"

#include <algorithm>

namespace {

/// Short segments, so that the spectrum keeps up with the music.
constexpr VMStreamParams kSongStream{.segmentMs = 40, .segmentCount = 20};
// A countdown of 0 means that no pause is running. A pause of 0 would therefore never reach
// TickPause, which starts the next song.
constexpr int kShortestPauseMs = 10;

} // namespace

CHLBackMusic::CHLBackMusic() = default;
CHLBackMusic::~CHLBackMusic() = default;

bool CHLBackMusic::Init(VMSoundEngine* pSoundEngine, int pauseBetweenSongsMs)
{
    Release();
    m_iPauseBetweenSongs = pauseBetweenSongsMs;
    auto pStream = std::make_unique<VMSoundStream>();
    if (!pStream->Init(pSoundEngine, nullptr, &kSongStream))
        return false;

    // Kept only after its Init has succeeded; until then m_pStream stays null, which the other
    // methods test for.
    m_pStream = std::move(pStream);
    m_pStream->EnableSpectrum(true);
    // A looping song would not stop by itself, and TickStream waits for the stopped state to move
    // on.
    m_pStream->SetLoop(false);
    SetFadeLevel(0);
    return true;
}

void CHLBackMusic::Release()
{
    // The play list stays, and without a current song it begins again at its first entry.
    m_pStream.reset();
    m_iCurrent = kNoSong;
}

bool CHLBackMusic::Tick(int elapsedMs)
{
    if (m_iPauseCountdown > 0) {
        TickPause(elapsedMs);
    } else {
        TickStream();
        TickFade(elapsedMs);
    }
    return true;
}

void CHLBackMusic::TickPause(int elapsedMs)
{
    m_iPauseCountdown = std::max(m_iPauseCountdown - elapsedMs, 0);
    if (m_iPauseCountdown == 0 && !m_aPlayList.empty())
        PlayNextBGM();
}

void CHLBackMusic::TickStream()
{
    if (!m_pStream)
        return;
    m_pStream->Tick();
    if (m_pStream->GetState() != VMStreamState::Stopped)
        return;

    // A pending start skips the pause. Otherwise the countdown set here makes the next ticks go to
    // TickPause.
    if (!m_bStartPending)
        m_iPauseCountdown = std::max(m_iPauseBetweenSongs, kShortestPauseMs);
    else if (!m_aPlayList.empty())
        PlayNextBGM();
}

void CHLBackMusic::TickFade(int elapsedMs)
{
    const int steps = m_fade == Fade::None ? 0 : m_fadeStepper.Advance(elapsedMs);
    if (steps == 0)
        return;

    const bool fadingIn = m_fade == Fade::In;
    // SetFadeLevel clamps, so the end is met exactly even when the steps overshoot: level 3 less 5
    // steps gives 0.
    SetFadeLevel(m_iFadeLevel + (fadingIn ? steps : -steps));
    if (m_iFadeLevel != (fadingIn ? kVMFullVolume : 0))
        return;

    // Reset before PlayNextBGM, which may set a fade-in for the next song.
    m_fade = Fade::None;
    // A song faded out is stopped, not left to play on unheard, also when no other song follows it.
    if (!fadingIn) {
        StopMusic(false, false);
        PlayNextBGM();
    }
}

bool CHLBackMusic::PlayMusic(const char* szPath, bool fadeIn, bool restart)
{
    if (restart) {
        StopMusic(false, true);
        // StopMusic returns early for a stopped stream and then leaves the list alone, so it is
        // emptied here as well.
        m_aPlayList.clear();
        m_iCurrent = kNoSong;
        m_bStartPending = true;
    }
    m_aPlayList.push_back({szPath, fadeIn});
    m_iPauseCountdown = 0;
    // SetStartPos must therefore come after PlayMusic, and before the tick that starts the song.
    m_iStartPos = 0;
    return true;
}

bool CHLBackMusic::StopMusic(bool fadeOut, bool emptyList)
{
    if (!m_pStream || m_pStream->GetState() == VMStreamState::Stopped)
        return true;

    if (fadeOut) {
        // Only marks the fade. TickFade lowers the volume over the coming ticks and stops the
        // stream at 0.
        m_fade = Fade::Out;
    } else {
        m_pStream->Stop();
        SetFadeLevel(0);
    }
    if (emptyList)
        m_aPlayList.clear();
    m_iPauseCountdown = 0;
    return true;
}

bool CHLBackMusic::PlayNextBGM()
{
    // Cleared before the start is tried, so that after a failure TickStream waits for a pause
    // instead of trying again at once.
    m_bStartPending = false;
    if (m_aPlayList.empty())
        return true;
    // In this mode one song is all: the request for a second empties the list.
    if (m_iCurrent != kNoSong && m_playMode == PlayMode::Once) {
        m_aPlayList.clear();
        return StopMusic(false, true);
    }

    m_iCurrent = NextIndex();
    const Song& song = m_aPlayList[m_iCurrent];
    // A song that cannot be played is dropped and reported as a failure, whether its bundle or its stream failed.
    if (m_pStream && !StartSong(song.strPath.c_str())) {
        m_aPlayList.erase(m_aPlayList.begin() + m_iCurrent);
        return false;
    }

    m_fade = song.bFadeIn ? Fade::In : Fade::None;
    if (!song.bFadeIn)
        SetFadeLevel(kVMFullVolume);
    return true;
}

bool CHLBackMusic::SetStartPos(int frame)
{
    m_iStartPos = frame;
    return true;
}

// Needs a list that is not empty, as it divides by the count. With LoopSkipFirst, three songs run
// 0, 1, 2, 1, 2; a single song repeats, since 1 % 1 is 0.
int CHLBackMusic::NextIndex() const
{
    if (m_iCurrent == kNoSong)
        return 0;
    const int next = (m_iCurrent + 1) % GetSongCount();
    return next == 0 && m_playMode == PlayMode::LoopSkipFirst ? 1 % GetSongCount() : next;
}

bool CHLBackMusic::StartSong(const char* szPath)
{
    if (!(IsRwmPath(szPath) ? StartBundledSong(szPath) : m_pStream->Play(szPath)))
        return false;
    if (m_iStartPos > 0)
        m_pStream->Seek(m_iStartPos);
    // Applied at each start, so that a new song takes on the current speed.
    m_pStream->SetSpeed(m_fSpeed);
    return true;
}

bool CHLBackMusic::StartBundledSong(const char* szPath)
{
    // The stream copies the song, so the bundle need not stay open.
    VFile bundle;
    if (!bundle.Open(szPath, VFOPEN_READ | VFOPEN_BINARY)) {
        VLogOutput(kLogError, "CHLBackMusic::PlayNextBGM, failed to open file %s", szPath);
        return false;
    }
    std::size_t songSize = 0;
    if (!SeekRwmSongData(bundle, songSize)) {
        VLogOutput(kLogError, "CHLBackMusic::PlayNextBGM, failed to get music from file %s", szPath);
        return false;
    }
    return m_pStream->PlayOggData(&bundle, songSize);
}

void CHLBackMusic::SetFadeLevel(int level)
{
    // The level is kept even without a stream.
    m_iFadeLevel = std::clamp(level, 0, kVMFullVolume);
    if (m_pStream)
        m_pStream->SetVolume(m_iFadeLevel);
}

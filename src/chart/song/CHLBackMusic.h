#pragma once

#include "foundation/text/VString.h"
#include "sound/VMFadeStepper.h"

#include <memory>
#include <vector>

class VMSoundEngine;
class VMSoundStream;

/// The music player: a play list of sound files and chart bundles, played through one stream, with fades and a pause
/// between the songs. Its owner ticks it every frame.
class CHLBackMusic {
public:
    enum class PlayMode {
        Once,          ///< one song, then the list is emptied
        Loop,          ///< the list in order, over and over
        LoopSkipFirst, ///< likewise, but the first song is heard only once
    };

    CHLBackMusic();
    ~CHLBackMusic();

    bool Init(VMSoundEngine* pSoundEngine, int pauseBetweenSongsMs);
    void Release();
    bool Tick(int elapsedMs);

    /// Appends a song, which starts on a later tick. `restart` first stops the music and empties the list.
    bool PlayMusic(const char* szPath, bool fadeIn, bool restart);
    /// Does nothing while the stream is stopped. After a fade-out the next song starts, if there is one.
    bool StopMusic(bool fadeOut, bool emptyList);
    /// Starts the next song at once. One that cannot be played is dropped from the list.
    bool PlayNextBGM();

    /// The sample frame at which songs start, until the next PlayMusic.
    bool SetStartPos(int frame);
    void SetPlayMode(PlayMode mode) { m_playMode = mode; }
    PlayMode GetPlayMode() const { return m_playMode; }
    /// For the songs that start from now on.
    void SetSpeed(float ratio) { m_fSpeed = ratio; }

    /// Null before Init.
    VMSoundStream* GetStream() const { return m_pStream.get(); }
    int GetSongCount() const { return static_cast<int>(m_aPlayList.size()); }
    /// -1 before the first song.
    int GetCurrentIndex() const { return m_iCurrent; }
    /// 0 to 100.
    int GetFadeLevel() const { return m_iFadeLevel; }

private:
    enum class Fade { None, In, Out };

    struct Song {
        VString strPath;
        bool bFadeIn = false;
    };

    static constexpr int kNoSong = -1;
    static constexpr float kFadeStepsPerSecond = 25;

    void TickPause(int elapsedMs);
    void TickStream();
    void TickFade(int elapsedMs);
    int NextIndex() const;
    bool StartSong(const char* szPath);
    bool StartBundledSong(const char* szPath);
    void SetFadeLevel(int level);

    std::unique_ptr<VMSoundStream> m_pStream;

    std::vector<Song> m_aPlayList;
    int m_iCurrent = kNoSong;
    PlayMode m_playMode = PlayMode::Loop;
    bool m_bStartPending = true; ///< the next song starts without the pause
    int m_iPauseBetweenSongs = 1000;
    int m_iPauseCountdown = 0;
    int m_iStartPos = 0;
    float m_fSpeed = 1;

    Fade m_fade = Fade::None;
    int m_iFadeLevel = 0;
    VMFadeStepper m_fadeStepper{kFadeStepsPerSecond};
};

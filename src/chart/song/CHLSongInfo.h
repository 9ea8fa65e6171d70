#pragma once

#include "chart/song/CHLSongRecord.h"
#include "sound/VMWaveFormat.h"

#include <functional>
#include <span>
#include <vector>

class CHLBackMusic;
class CHLMusicOwner;
class VFile;
class VMSoundEngine;
class VMSoundStream;

/// The chart's song: its file, its audio, and the tempo grid that turns cells into time. It plays through its owner's
/// music player. Times are in milliseconds, positions in sample frames.
class CHLSongInfo {
public:
    /// Is told how many of the song's bytes have been decoded.
    using ProgressCallback = std::function<void(std::size_t done, std::size_t total)>;

    /// Without an owner the song loads, but does not play.
    explicit CHLSongInfo(CHLMusicOwner* pOwner = nullptr) : m_pOwner(pOwner) {}

    /// Loads a sound file, or the song in a bundle, reading the file once. `decode` also makes the waveform and the
    /// digest, and then `measureTempo` replaces the BPM and the beat start. A failure leaves the song as it was; an
    /// empty path leaves it not loaded.
    bool Load(VMSoundEngine* pEngine, std::string_view path, float bpm, int beatStart, bool decode, bool measureTempo);

    /// Gives the loaded song a new tempo grid, as loading it again without decoding would, but from the bytes that it
    /// holds: the player starts afresh and the file is not read. False for a song that is not loaded.
    bool Retime(float bpm, int beatStart);

    /// Frees the decoded audio, the waveform and the file's bytes.
    void Release();
    void SetProgressCallback(ProgressCallback progress) { m_progress = std::move(progress); }

    /// The stored fields, for the song dialog to change. The values below follow them.
    CHLSongRecord& GetRecord() { return m_record; }
    const CHLSongRecord& GetRecord() const { return m_record; }

    bool IsLoaded() const { return m_bLoaded; }
    const VString& GetPath() const { return m_record.strPath; }
    const VMWaveFormat& GetFormat() const { return m_format; }
    int GetSampleRate() const { return static_cast<int>(m_format.samplesPerSecond); }
    int GetSampleCount() const { return m_iSampleCount; }
    float GetLength() const { return m_record.fLength; }
    double GetBPM() const { return m_record.dBPM; }
    int GetBeatStart() const { return m_record.iBeatStart; }
    int GetIdleLength() const { return m_record.iIdleLength; }
    double GetBeatStartTime() const;
    double GetSamplesPerBeat() const;

    /// The whole beats in the song.
    int GetBeatCount() const;

    /// The position that lies so long after the beat start.
    int TimeToSample(double time) const;

    /// The song file's bytes, which a bundle carries.
    std::span<const std::uint8_t> GetSongBytes() const { return m_aSongBytes; }

    /// The waveform: the first channel's sample of every frame.
    std::span<const float> GetEnvelope() const { return m_aEnvelope; }
    void CalcEnvelope(std::span<const std::uint8_t> pcm, int frameCount, int channels, int bitsPerSample);
    void BuildEnvelope();

    // Playing. Each is false while there is no player.

    /// Hands the song to the player, which starts it on its next tick, or in UpdateMusic.
    bool Play(bool loop);
    bool SetStartPos(int frame);
    bool UpdateMusic(int elapsedMs = 0);
    bool Stop(bool fadeOut);
    bool Pause(bool pause);
    bool SetStreamVolume(int percent);

    bool HasSoundDevice() const;
    VMSoundStream* GetSongStream() const;
    bool IsSongPlaying() const;

    /// The frame that is being heard, or -1 unless the song is playing.
    int GetSongPlayPos() const;

    // Files

    /// `dropPrefix` leaves "MyMusics\" out of the path, and fails for a path that is shorter than that.
    bool Save(VFile& file, bool dropPrefix) const;

    // The song of a bundle has the bundle's path. A failed import changes nothing.
    bool Export(VFile& file, std::string_view bundlePath) const;
    bool Import(VFile& file, std::string_view bundlePath);

private:
    bool ReadAudio(VMSoundEngine& engine, const VString& path, float bpm, int beatStart, bool decode);
    /// Releases the player, which may hold the song's file open, for the change, and starts it afresh.
    template <class Change>
    bool WithPlayerRestarted(Change change);
    bool Decode(VMSoundStream& stream, std::vector<std::uint8_t>& pcm) const;
    void MeasureTempo();
    bool WriteRecord(VFile& file, std::string_view path) const;
    CHLBackMusic* GetPlayer() const;

    CHLMusicOwner* m_pOwner;
    VMSoundEngine* m_pSoundEngine = nullptr;
    ProgressCallback m_progress;

    CHLSongRecord m_record;
    bool m_bLoaded = false;
    VMWaveFormat m_format;
    int m_iSampleCount = 0;
    std::vector<std::uint8_t> m_aSongBytes;
    std::vector<std::uint8_t> m_aDecoded;
    std::vector<float> m_aEnvelope;
};

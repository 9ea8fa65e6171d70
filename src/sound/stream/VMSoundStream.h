#pragma once

#include "foundation/text/VString.h"
#include "sound/VMPlayback.h"
#include "sound/VMWaveFormat.h"

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace audio {
class Device;
class StreamVoice;
} // namespace audio
class VFile;
class VMSoundEngine;
class VMSoundReader;
class VMStreamFillThread;
class VMStreamSpectrum;

enum class VMStreamState {
    Stopped,
    Playing,
    Paused,
    Ended, ///< until the owner's next Tick
};

/// How much sound a stream keeps decoded ahead.
struct VMStreamParams {
    int segmentMs = 60;
    int segmentCount = 10; ///< below 256
};

/// Plays a long wave, MP3 or Ogg sound while a thread of its own decodes it, a segment at a time. It can also decode
/// the whole sound into memory, and tell the spectrum of what is being heard.
///
/// One thread owns the stream. What that shares with the fill thread (the reader, the counters, the state and the
/// spectra) is guarded by the output's lock. On a pure server every call succeeds and the state is always Playing.
class VMSoundStream {
public:
    /// Is told the bytes decoded so far.
    using ProgressCallback = void (*)(std::size_t bytesRead, void* pUser);

    VMSoundStream();
    virtual ~VMSoundStream();

    bool Init(VMSoundEngine* pEngine, const char* szPath = nullptr, const VMStreamParams* pParams = nullptr);
    /// As Init with the path, for a file whose bytes the caller has read already: the stream decodes them in place,
    /// and names, logs and refuses the sound as it would the file on disk. The bytes must outlive the stream.
    bool InitFromFileData(VMSoundEngine* pEngine, const char* szPath, std::span<const std::uint8_t> bytes,
                          const VMStreamParams* pParams = nullptr);
    /// Takes a copy of `size` bytes of Ogg data from the file's position.
    bool InitFromOggData(VMSoundEngine* pEngine, VFile* pFile, std::size_t size,
                         const VMStreamParams* pParams = nullptr);
    bool Release();

    // Both play from the beginning, and load the file unless it is the one that is loaded.
    bool Play(const char* szPath = nullptr);
    bool PlayOggData(VFile* pFile, std::size_t size);

    bool Stop();
    /// Pauses a playing stream or resumes a paused one; in other states it changes nothing.
    bool Pause(bool pause);
    /// Only while playing. When the reader cannot get to the frame, the stream is left paused.
    bool Seek(int frame);
    /// Stops a stream that has ended. The owner calls it every frame.
    bool Tick();

    bool SetVolume(int percent);
    int GetVolume() const { return m_iVolume; }
    /// Holds until another file is loaded.
    bool SetSpeed(float ratio);
    /// On at first.
    void SetLoop(bool loop) { m_bLoop = loop; }
    bool IsLooping() const { return m_bLoop; }

    VMStreamState GetState() const;
    /// The sample frame that is being heard. It goes on counting when the sound loops.
    std::uint32_t GetPlayPos() const;

    /// Stops the stream and decodes its first `length` bytes, which must not be more than it has. Afterwards `length`
    /// tells how many there were. Progress is reported every 4096 bytes.
    bool ReadAllData(std::uint8_t* pBuffer, std::size_t& length, ProgressCallback progress = nullptr,
                     void* pUser = nullptr);

    /// Refused while playing.
    bool EnableSpectrum(bool enable);
    /// The natural logarithm of the magnitude at a frequency in Hz, at least 0.
    float GetSpectrumValue(float frequency) const;

    bool IsLoaded() const { return m_pVoice != nullptr; }
    const VString& GetFileName() const { return m_strFileName; }
    const VMWaveFormat& GetFormat() const { return m_format; }
    int GetTotalFrames() const;
    int GetTotalBytes() const;
    std::size_t GetSegmentBytes() const { return m_aSegment.size(); }

private:
    struct Decoder;

    /// Without a path it loads nothing yet.
    bool InitFromFile(VMSoundEngine* pEngine, const char* szPath, std::optional<std::span<const std::uint8_t>> bytes,
                      const VMStreamParams* pParams);
    bool Init_Internal(VMSoundEngine* pEngine, const VMStreamParams* pParams);
    /// From the disk or the packages, unless the file's bytes are given.
    bool LoadStreamFromFile(const char* szPath, std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    bool LoadStreamFromOggData(VFile* pFile, std::size_t size);
    // Each takes the source that it reads, null when the file did not open.
    bool OpenWave(const char* szPath, std::unique_ptr<VFile> pSource);
    template <class Reader>
    bool OpenReader(const char* szPath, std::unique_ptr<VFile> pSource);
    bool FailToOpen(const char* szPath) const;
    bool CreateStreamBuffer();
    void Unload();
    bool HasLoaded(const char* szName) const;
    bool Play_Internal();

    // These need the lock.
    void Reset(VMStreamState state);
    /// The reader must stand at the frame.
    bool StartAt(std::uint32_t frame);
    /// Replaces the segments that have been played. False once there is nothing more to do.
    bool HandleNotifyMessage();
    bool FillFreeSegments();
    bool FillBuffer(std::size_t segment);
    bool Decode(std::span<std::uint8_t> pcm, std::size_t& filled);
    void CaptureSpectrum(std::size_t segment, std::span<const std::uint8_t> pcm);
    bool HasMoreSound() const { return m_bLoop || !m_bEndOfData; }
    std::size_t NextSegment() const { return m_uSegmentsFilled % static_cast<std::size_t>(m_params.segmentCount); }

    std::shared_ptr<audio::Device> m_pOutput;
    VMStreamParams m_params;
    int m_iVolume = kVMFullVolume;
    std::atomic<bool> m_bLoop = true;

    VString m_strFileName;
    VMWaveFormat m_format;
    const Decoder* m_pDecoder = nullptr;
    std::unique_ptr<VFile> m_pWaveSource; ///< a wave reader does not own its file
    std::unique_ptr<VMSoundReader> m_pReader;
    std::unique_ptr<audio::StreamVoice> m_pVoice;
    std::vector<std::uint8_t> m_aSegment;
    std::unique_ptr<VMStreamSpectrum> m_pSpectrum;

    VMStreamState m_state = VMStreamState::Stopped;
    std::uint32_t m_uFirstFrame = 0; ///< where the voice started, or was last sent by Seek
    std::uint64_t m_uSegmentsFilled = 0;
    bool m_bEndOfData = false;
    bool m_bFailed = false;

    std::unique_ptr<VMStreamFillThread> m_pFillThread;
};

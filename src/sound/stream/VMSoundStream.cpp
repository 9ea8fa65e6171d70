/*
 * Decodes a sound file piece by piece into a ring of equal segments that an output voice plays.
 * Loading picks a reader by the path's extension and sizes the segments; playing rewinds, fills
 * the free segments, and then starts a thread that polls HandleNotifyMessage to refill what has
 * been heard. The owner and that thread share the reader, the state and the counters under the
 * output's lock, so the thread must be joined before the lock is taken. Without an output no voice
 * is made, and the transport calls return early.
 */
#include "sound/stream/VMSoundStream.h"

#include "foundation/file/VFileImage.h"
#include "platform/audio/Device.h"
#include "platform/audio/StreamVoice.h"
#include "sound/VMLog.h"
#include "sound/engine/VMSoundEngine.h"
#include "sound/reader/VMMp3File.h"
#include "sound/reader/VMOggFile.h"
#include "sound/reader/VMSoundSource.h"
#include "sound/reader/VMWaveFile.h"
#include "sound/stream/VMStreamFillThread.h"
#include "sound/stream/VMStreamSpectrum.h"

#include <algorithm>
#include <utility>

using OutputLock = audio::Device::Lock;

/// A kind of sound file.
struct VMSoundStream::Decoder {
    const char* szExtension;
    const char* szName;
    bool (VMSoundStream::*pOpen)(const char* szPath, std::unique_ptr<VFile> pSource);

    static const Decoder kWave, kMp3, kOgg;

    /// By the ending, or else by an extension anywhere in the path.
    static const Decoder* ForPath(std::string_view path)
    {
        const auto decoders = {&kWave, &kMp3, &kOgg};
        // Two passes, so that an ending outranks an extension elsewhere: "a.mp3.ogg" is Ogg. In
        // the second pass the order of the list decides, and "a.ogg.mp3.bak" is taken as mp3.
        for (const Decoder* pDecoder : decoders) {
            if (os::EndsWithNoCase(path, pDecoder->szExtension))
                return pDecoder;
        }
        for (const Decoder* pDecoder : decoders) {
            if (os::FindTextNoCase(path, pDecoder->szExtension) != std::string_view::npos)
                return pDecoder;
        }
        return nullptr;
    }
};

const VMSoundStream::Decoder VMSoundStream::Decoder::kWave{".wav", "wave", &VMSoundStream::OpenWave};
const VMSoundStream::Decoder VMSoundStream::Decoder::kMp3{".mp3", "mp3", &VMSoundStream::OpenReader<VMMp3File>};
const VMSoundStream::Decoder VMSoundStream::Decoder::kOgg{".ogg", "ogg", &VMSoundStream::OpenReader<VMOggFile>};

namespace {

constexpr int kSegmentCountLimit = 256;
constexpr std::size_t kReadAllPiece = 4096;

/// What a reader reads: the file itself, or the bytes that were read from it, which open as the file would.
std::unique_ptr<VFile> OpenSource(const char* szPath, std::optional<std::span<const std::uint8_t>> bytes)
{
    if (!bytes)
        return VMOpenSoundSource(szPath);
    auto pImage = std::make_unique<VFileImage>();
    return pImage->Open(szPath, *bytes, VFOPEN_READ | VFOPEN_BINARY) ? std::move(pImage) : nullptr;
}

} // namespace

VMSoundStream::VMSoundStream() = default;

VMSoundStream::~VMSoundStream()
{
    Release();
}

bool VMSoundStream::Init(VMSoundEngine* pEngine, const char* szPath, const VMStreamParams* pParams)
{
    return InitFromFile(pEngine, szPath, std::nullopt, pParams);
}

bool VMSoundStream::InitFromFileData(VMSoundEngine* pEngine, const char* szPath, std::span<const std::uint8_t> bytes,
                                     const VMStreamParams* pParams)
{
    return InitFromFile(pEngine, szPath, bytes, pParams);
}

bool VMSoundStream::InitFromFile(VMSoundEngine* pEngine, const char* szPath,
                                 std::optional<std::span<const std::uint8_t>> bytes, const VMStreamParams* pParams)
{
    if (!Init_Internal(pEngine, pParams))
        return VMFail("VMSoundStream::Init(), failed to call Init_Internal !");
    if (szPath && !LoadStreamFromFile(szPath, bytes))
        return VMFail("VMSoundStream::Init(), LoadStreamFromFile fail!");
    return true;
}

bool VMSoundStream::InitFromOggData(VMSoundEngine* pEngine, VFile* pFile, std::size_t size,
                                    const VMStreamParams* pParams)
{
    if (!Init(pEngine, nullptr, pParams))
        return false;
    if (pFile && size != 0 && !LoadStreamFromOggData(pFile, size))
        return VMFail("VMSoundStream::InitFromOggData(), LoadStreamFromOggData fail!");
    return true;
}

bool VMSoundStream::Init_Internal(VMSoundEngine* pEngine, const VMStreamParams* pParams)
{
    Release();
    const VMStreamParams params = pParams ? *pParams : VMStreamParams{};
    if (params.segmentCount >= kSegmentCountLimit)
        return VMFail("VMSoundStream::Init_Internal(), buffer number must be less than %d", kSegmentCountLimit);
    if (!pEngine)
        return false;

    m_params = params;
    m_pOutput = pEngine->GetOutput();
    // With no output nothing gets a voice, so IsLoaded stays false and this state stays Playing
    // until Release.
    if (!m_pOutput)
        m_state = VMStreamState::Playing;
    return true;
}

bool VMSoundStream::Release()
{
    Unload();
    m_pSpectrum.reset();
    m_pOutput.reset();
    m_state = VMStreamState::Stopped;
    return true;
}

// Loading

bool VMSoundStream::LoadStreamFromFile(const char* szPath, std::optional<std::span<const std::uint8_t>> bytes)
{
    Unload();
    if (m_pOutput) {
        m_pDecoder = Decoder::ForPath(szPath);
        if (!m_pDecoder)
            return VMFail("VMSoundStream::LoadStreamFromFile(), [%s] is no wave, mp3 or ogg file!", szPath);
        if (!(this->*m_pDecoder->pOpen)(szPath, OpenSource(szPath, bytes)))
            return false;
        if (!CreateStreamBuffer())
            return VMFail("VMSoundStream::LoadStreamFromFile(), CreateStreamBuffer fail!");
    }
    m_strFileName = szPath;
    return true;
}

bool VMSoundStream::LoadStreamFromOggData(VFile* pFile, std::size_t size)
{
    Unload();
    if (!pFile || size == 0 || pFile->GetFileLength() < size)
        return false;
    if (m_pOutput) {
        auto pReader = std::make_unique<VMOggFile>();
        if (!pReader->Open_Internal(pFile, size))
            return VMFail("VMSoundStream::LoadStreamFromOggData(), Can not open ogg file!");
        m_pDecoder = &Decoder::kOgg;
        m_pReader = std::move(pReader);
        if (!CreateStreamBuffer())
            return VMFail("VMSoundStream::LoadStreamFromOggData(), CreateStreamBuffer fail!");
    }
    m_strFileName = pFile->GetFullName();
    return true;
}

bool VMSoundStream::OpenWave(const char* szPath, std::unique_ptr<VFile> pSource)
{
    if (!pSource)
        return VMFail("VMSoundStream::LoadStreamFromFile(), Can not open file [%s]!", szPath);
    auto pReader = std::make_unique<VMWaveFile>();
    if (!pReader->Open(pSource.get()))
        return FailToOpen(szPath);
    m_pWaveSource = std::move(pSource);
    m_pReader = std::move(pReader);
    return true;
}

template <class Reader>
bool VMSoundStream::OpenReader(const char* szPath, std::unique_ptr<VFile> pSource)
{
    auto pReader = std::make_unique<Reader>();
    if (!pReader->Open(std::move(pSource), szPath))
        return FailToOpen(szPath);
    m_pReader = std::move(pReader);
    return true;
}

bool VMSoundStream::FailToOpen(const char* szPath) const
{
    return VMFail("VMSoundStream::LoadStreamFromFile(), Can not open [%s] as a %s file!", szPath, m_pDecoder->szName);
}

bool VMSoundStream::CreateStreamBuffer()
{
    // At 44100 Hz a 60 ms segment is 60 * 44100 / 1000 = 2646 frames, or 10584 bytes of 16-bit
    // stereo; ten of them hold 600 ms. A fraction of a frame is dropped.
    const auto format = m_pReader->GetFormat().ToPlayable();
    // A segment holds whole frames, so no segment begins inside a frame and the channels never change places.
    const std::int64_t frames =
        format ? std::int64_t{m_params.segmentMs} * format->sampleRate / kVMMillisecondsPerSecond : 0;
    // Init lets zero and negative parameters through, so they are refused here, as is a sound
    // whose format cannot be played.
    if (frames < 1 || m_params.segmentCount < 1) {
        Unload();
        return VMFail("VMSoundStream::CreateStreamBuffer(), CreateSoundBuffer fail!");
    }

    m_format = m_pReader->GetFormat();
    m_aSegment.resize(static_cast<std::size_t>(frames) * format->FrameBytes());
    m_pVoice = std::make_unique<audio::StreamVoice>(m_pOutput, *format, frames, m_params.segmentCount,
                                                    [this] { HandleNotifyMessage(); });
    return SetVolume(m_iVolume);
}

void VMSoundStream::Unload()
{
    // The order matters: Stop joins the fill thread and still uses the voice and the reader, and
    // the wave reader must go before the file that it points to.
    Stop();
    m_pVoice.reset();
    m_pReader.reset();
    m_pWaveSource.reset();
    m_aSegment.clear();
    m_format = {};
    m_strFileName = "";
}

bool VMSoundStream::HasLoaded(const char* szName) const
{
    // Files in memory have no name by which to tell them apart.
    return IsLoaded() && !m_strFileName.IsEmpty() && m_strFileName.CompareNoCase(szName) == 0;
}

int VMSoundStream::GetTotalFrames() const
{
    return m_pReader ? m_pReader->GetTotalFrames() : 0;
}

int VMSoundStream::GetTotalBytes() const
{
    return m_pReader ? m_pReader->GetTotalBytes() : 0;
}

// Transport

bool VMSoundStream::Play(const char* szPath)
{
    if (szPath && !HasLoaded(szPath) && !LoadStreamFromFile(szPath))
        return VMFail("VMSoundStream::Play(), Call LoadStreamFromFile [%s] again fail!", szPath);
    return Play_Internal() || VMFail("VMSoundStream::Play(), Play_Internal fail!");
}

bool VMSoundStream::PlayOggData(VFile* pFile, std::size_t size)
{
    if (pFile && !HasLoaded(pFile->GetFullName().c_str()) && !LoadStreamFromOggData(pFile, size))
        return VMFail("VMSoundStream::PlayOggData(), LoadStreamFromOggData fail!");
    return Play_Internal() || VMFail("VMSoundStream::PlayOggData(), Play_Internal fail!");
}

bool VMSoundStream::Play_Internal()
{
    if (!IsLoaded())
        return true;
    // Stop joins an earlier fill thread before the lock is taken and puts the reader at frame 0,
    // where StartAt(0) expects it.
    Stop();

    const OutputLock lock(*m_pOutput);
    // The first segments are filled before the thread exists, so a decoding failure in them
    // reaches the caller at once. NextSegment still names the segment that failed, because Reset
    // leaves the count of filled ones alone.
    if (!StartAt(0))
        return VMFail("VMSoundStream::Play_Internal(), Fill Buffer [%d] fail!", static_cast<int>(NextSegment()));
    m_pFillThread = std::make_unique<VMStreamFillThread>(*m_pOutput, [this] { return HandleNotifyMessage(); });
    return true;
}

bool VMSoundStream::Stop()
{
    if (!IsLoaded())
        return true;
    // Destroying the thread waits for it, and it may itself be waiting for the lock, so doing this
    // under the lock could block for ever.
    m_pFillThread.reset();

    const OutputLock lock(*m_pOutput);
    Reset(VMStreamState::Stopped);
    m_pReader->Seek(0);
    return true;
}

bool VMSoundStream::Pause(bool pause)
{
    if (!IsLoaded())
        return true;

    const OutputLock lock(*m_pOutput);
    if (pause && m_state == VMStreamState::Playing) {
        m_pVoice->Pause();
        m_state = VMStreamState::Paused;
    } else if (!pause && m_state == VMStreamState::Paused) {
        m_pVoice->Play();
        m_state = VMStreamState::Playing;
    }
    return true;
}

bool VMSoundStream::Seek(int frame)
{
    // Without a voice the state is Playing only when there is no output, so that case succeeds and
    // an unloaded stream is refused.
    if (!IsLoaded())
        return m_state == VMStreamState::Playing;

    const OutputLock lock(*m_pOutput);
    if (m_state != VMStreamState::Playing || frame < 0)
        return false;
    // Pause takes the lock a second time on this thread, so the lock must allow that. Pausing
    // first is what leaves the stream paused when the reader cannot reach the frame; otherwise
    // StartAt sets it playing again.
    Pause(true);
    if (!m_pReader->Seek(frame))
        return VMFail("VMSoundStream::Seek(), failed to seek in %s file!", m_pDecoder->szName);
    return StartAt(static_cast<std::uint32_t>(frame));
}

bool VMSoundStream::Tick()
{
    // Once the stream has ended, nobody but the owner touches it.
    if (GetState() == VMStreamState::Ended && (m_bFailed || !m_bLoop))
        Stop();
    return true;
}

bool VMSoundStream::SetVolume(int percent)
{
    // Kept even without a voice; CreateStreamBuffer hands it to the next one.
    m_iVolume = std::clamp(percent, 0, kVMFullVolume);
    if (m_pVoice)
        m_pVoice->SetVolume(VMVolumeToAttenuation(m_iVolume));
    return true;
}

bool VMSoundStream::SetSpeed(float ratio)
{
    if (m_pVoice)
        m_pVoice->SetFrequency(VMSpeedToFrequency(ratio, m_format.samplesPerSecond));
    return true;
}

VMStreamState VMSoundStream::GetState() const
{
    // Without a voice there may be no output to lock, and there is no fill thread that could
    // change the state.
    if (!IsLoaded())
        return m_state;
    const OutputLock lock(*m_pOutput);
    return m_state;
}

std::uint32_t VMSoundStream::GetPlayPos() const
{
    if (!IsLoaded())
        return 0;
    const OutputLock lock(*m_pOutput);
    return m_uFirstFrame + static_cast<std::uint32_t>(m_pVoice->FramesPlayed());
}

// Filling

void VMSoundStream::Reset(VMStreamState state)
{
    m_pVoice->Stop();
    m_state = state;
    m_uFirstFrame = 0;
    // Cleared so that the first Decode after a seek reads on from there instead of rewinding.
    m_bEndOfData = false;
    m_bFailed = false;
}

bool VMSoundStream::StartAt(std::uint32_t frame)
{
    Reset(VMStreamState::Playing);
    m_uFirstFrame = frame;
    m_uSegmentsFilled = 0;
    // Fills the free segments before the voice starts. A false from HandleNotifyMessage is not by
    // itself a failure: a sound with nothing in it, not looping, may end here at once, and only
    // m_bFailed makes the start fail.
    if (HandleNotifyMessage())
        m_pVoice->Play();
    return !m_bFailed;
}

bool VMSoundStream::HandleNotifyMessage()
{
    // The result tells the fill thread whether to go on: a paused stream keeps it polling, a
    // stopped or ended one lets it finish.
    if (m_state != VMStreamState::Playing)
        return m_state == VMStreamState::Paused;

    const bool failed = !FillFreeSegments();
    // With looping off, the data ends before the sound does: the stream stays Playing until the
    // voice has played what is queued. Turning looping on in that time makes HasMoreSound true
    // again, and the next fill carries on from the head.
    if (!failed && (HasMoreSound() || !m_pVoice->IsDrained()))
        return true;

    // A fill that fails ends the stream, looping or not, rather than leave it repeating what it last held.
    if (failed)
        VMLog("VMSoundStream::HandleNotifyMessage(), FillBuffer fail!");
    Reset(VMStreamState::Ended);
    // Set after Reset, which clears it.
    m_bFailed = failed;
    return false;
}

bool VMSoundStream::FillFreeSegments()
{
    while (HasMoreSound() && m_pVoice->HasRoom()) {
        if (!FillBuffer(NextSegment()))
            return false;
    }
    return true;
}

// What the sound does not fill is silence in the format's own terms: 0x80 for 8-bit samples, 0 for 16-bit ones.
bool VMSoundStream::FillBuffer(std::size_t segment)
{
    std::ranges::fill(m_aSegment, m_format.ToPlayable()->SilentByte());
    std::size_t filled = 0;
    if (!Decode(m_aSegment, filled))
        return false;
    // The end can show up only on a read that brings nothing. No silent segment is queued for it,
    // and the count of filled segments stays in step with the voice.
    if (filled == 0 && m_bEndOfData)
        return true;

    if (!m_pVoice->Queue(m_aSegment))
        return VMFail("VMSoundStream::FillBuffer(), Lock sound buffer fail!");
    // Stored under the same number that GetSpectrumValue works out from the frames played, so this
    // index and the voice's queue must advance together.
    CaptureSpectrum(segment, m_aSegment);
    ++m_uSegmentsFilled;
    return true;
}

bool VMSoundStream::Decode(std::span<std::uint8_t> pcm, std::size_t& filled)
{
    const char* szKind = m_pDecoder->szName;
    // With looping on, one segment may take in both the end and the head: if 1000 of 10584 bytes
    // remain, the second turn rewinds and asks for the other 9584. When the end falls exactly on a
    // full segment, m_bEndOfData carries over and the next call rewinds first. With looping off,
    // the loop stops at the end and the silence from FillBuffer stays in the rest.
    do {
        const bool rewinding = m_bEndOfData;
        if (rewinding && !m_pReader->Seek(0))
            return VMFail("VMSoundStream::FillBuffer(), failed to seek to %s file head!", szKind);

        // A sound that has nothing even at its head would be rewound for ever.
        VMSoundReader::ReadResult result;
        if (!m_pReader->ReadData(pcm.subspan(filled), result) || (rewinding && result.bytes == 0))
            return VMFail("VMSoundStream::FillBuffer(), read %s file data fail!", szKind);
        filled += result.bytes;
        m_bEndOfData = result.endOfData;
    } while (m_bEndOfData && m_bLoop && filled < pcm.size());
    return true;
}

// Analysis

bool VMSoundStream::ReadAllData(std::uint8_t* pBuffer, std::size_t& length, ProgressCallback progress, void* pUser)
{
    Stop();
    // Zeroed first, so a refusal reports 0 bytes and a failed read those decoded before it. With
    // nothing loaded the total is 0: a request for bytes is refused, and a request for none never
    // reaches the null reader.
    const std::size_t wanted = std::exchange(length, 0);
    if (wanted > static_cast<std::size_t>(GetTotalBytes()))
        return false;

    // A stopped stream's reader is the owner's alone, so other sounds play on while this takes its time.
    for (VMSoundReader::ReadResult result; length < wanted && !result.endOfData;) {
        // For 10000 bytes the pieces are 4096, 4096 and 1808, and progress is told 4096, 8192 and
        // 10000.
        const std::size_t piece = std::min(kReadAllPiece, wanted - length);
        if (!m_pReader->ReadData({pBuffer + length, piece}, result)) {
            Stop();
            return VMFail("VMSoundStream::ReadAllData(), read %s file data fail!", m_pDecoder->szName);
        }
        length += result.bytes;
        if (progress)
            progress(length, pUser);
        if (result.bytes < piece)
            break;
    }
    return Stop();
}

bool VMSoundStream::EnableSpectrum(bool enable)
{
    if (!m_pOutput)
        return true;

    const OutputLock lock(*m_pOutput);
    if (m_state == VMStreamState::Playing)
        return false;
    // Enabling twice keeps the spectra already there. A negative segment count, which Init
    // accepts, would turn into a huge size, hence the floor of 0.
    if (!enable)
        m_pSpectrum.reset();
    else if (!m_pSpectrum)
        m_pSpectrum = std::make_unique<VMStreamSpectrum>(std::max(m_params.segmentCount, 0));
    return true;
}

void VMSoundStream::CaptureSpectrum(std::size_t segment, std::span<const std::uint8_t> pcm)
{
    if (m_pSpectrum)
        m_pSpectrum->Capture(segment, pcm, *m_format.ToPlayable());
}

float VMSoundStream::GetSpectrumValue(float frequency) const
{
    if (!m_pSpectrum || !IsLoaded())
        return 0;
    const OutputLock lock(*m_pOutput);
    // With 2646 frames to a segment, 30000 frames played are 11 whole segments, so of ten segments
    // number 11 % 10 = 1 is being heard. The count cannot be 0 here, since CreateStreamBuffer
    // refuses it.
    const std::uint64_t segmentsHeard = m_pVoice->FramesPlayed() / (m_aSegment.size() / m_format.blockAlign);
    return m_pSpectrum->GetValue(segmentsHeard % m_params.segmentCount, frequency, m_format.samplesPerSecond);
}

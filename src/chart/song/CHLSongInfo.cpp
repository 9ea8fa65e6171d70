/*
 * Loads a song from a sound file or a chart bundle, keeps its bytes, decoded audio, waveform and
 * stored fields, and plays it through the player that its owner lends. Load and Retime make their
 * change between the release of that player and its remaking, so a player or stream pointer must
 * not be held across them. Decoding runs on a stream local to ReadAudio, apart from the one that
 * is heard. Path, tempo grid and length live in the record, which Save, Export and Import write
 * and read; the audio and the loaded flag stay outside it.
 */
#include "chart/song/CHLSongInfo.h"

#include "chart/song/CHLBackMusic.h"
#include "chart/song/CHLMusicOwner.h"
#include "chart/song/RwmSongData.h"
#include "chart/tempo/CHLBeatAnalyzer.h"
#include "foundation/codec/VMD5.h"
#include "foundation/file/VFileImage.h"
#include "foundation/math/VRounding.h"
#include "foundation/record/Record.h"
#include "platform/os/File.h"
#include "sound/engine/VMSoundEngine.h"
#include "sound/stream/VMSoundStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <future>

namespace {

constexpr double kMsPerSecond = 1000;
constexpr double kSecondsPerMinute = 60;
// Nine characters, the backslash included.
constexpr std::size_t kPrefixLength = std::string_view("MyMusics\\").size();

/// The one read of a song's file as it loads.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const VString& path)
{
    os::File file;
    if (!file.Open(path, os::FileMode::Read))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(file.Length());
    // A short read counts as a failure, so a truncated song is not passed on.
    if (file.ReadAt(0, bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

/// Opens the stream on the bytes of a sound file or of a bundle, and tells which of them are the song's.
std::optional<std::span<const std::uint8_t>> OpenSong(VMSoundEngine& engine, const VString& path,
                                                      std::span<const std::uint8_t> file, VMSoundStream& stream)
{
    if (!IsRwmPath(path))
        return stream.InitFromFileData(&engine, path, file) ? std::optional(file) : std::nullopt;

    VFileImage bundle;
    std::size_t size = 0;
    if (!bundle.Open(path, file, VFOPEN_READ | VFOPEN_BINARY) || !SeekRwmSongData(bundle, size))
        return std::nullopt;
    // Noted before the stream gets the bundle, whose position its reading may move.
    const std::size_t start = bundle.GetPos();
    return stream.InitFromOggData(&engine, &bundle, size) ? std::optional(file.subspan(start, size)) : std::nullopt;
}

// Copies each sample out with memcpy, because it need not be aligned within the bytes. The caller
// sees to it that `values` asks for no more frames than `pcm` holds: with 4-byte frames, frame 3
// is read at byte 12.
template <class Sample>
void ReadFirstChannel(std::span<const std::uint8_t> pcm, std::size_t frameBytes, float scale, std::span<float> values)
{
    for (std::size_t frame = 0; frame < values.size(); ++frame) {
        Sample sample;
        std::memcpy(&sample, &pcm[frame * frameBytes], sizeof(sample));
        values[frame] = static_cast<float>(sample) * scale;
    }
}

} // namespace

bool CHLSongInfo::Load(VMSoundEngine* pEngine, std::string_view path, float bpm, int beatStart, bool decode,
                       bool measureTempo)
{
    if (!pEngine)
        return false;
    // Kept even if the load then fails.
    m_pSoundEngine = pEngine;

    // The player is not restarted here, and the BPM, the digest and any audio held stay as they
    // are.
    if (path.empty()) {
        m_bLoaded = false;
        m_iSampleCount = 0;
        m_record.strPath = "";
        m_record.iBeatStart = beatStart;
        m_record.fLength = 0;
        return true;
    }

    return WithPlayerRestarted([&] {
        const bool loaded = ReadAudio(*pEngine, VString(path), bpm, beatStart, decode);
        // The tempo is measured from the decoded audio, and before the player comes back.
        if (loaded && decode && measureTempo)
            MeasureTempo();
        return loaded;
    });
}

// The player is restarted even when no song is loaded and the result is false.
bool CHLSongInfo::Retime(float bpm, int beatStart)
{
    return WithPlayerRestarted([&] {
        if (m_bLoaded) {
            m_record.dBPM = bpm;
            m_record.iBeatStart = beatStart;
        }
        return m_bLoaded;
    });
}

template <class Change>
bool CHLSongInfo::WithPlayerRestarted(Change change)
{
    if (m_pOwner)
        m_pOwner->ReleaseBackMusic();
    const bool changed = change();
    // InitBackMusic comes before `changed`, so the player is made again even after a failed
    // change. The result is true if both succeed.
    return (!m_pOwner || m_pOwner->InitBackMusic()) && changed;
}

bool CHLSongInfo::ReadAudio(VMSoundEngine& engine, const VString& path, float bpm, int beatStart, bool decode)
{
    // Nothing is kept until the new song has loaded whole: one that fails leaves the song before it as it was, with
    // its path, its bytes and its loaded flag, so that the chart can still be played and exported with its song.

    // The stream reads the file's bytes in place: they are made first, and moving them keeps their block.
    std::optional<std::vector<std::uint8_t>> file = ReadWholeFile(path);
    VMSoundStream stream;
    const auto song = file ? OpenSong(engine, path, *file, stream) : std::nullopt;
    // CalcEnvelope reads the decoded bytes as plain samples, so other formats are refused.
    if (!song || stream.GetFormat().formatTag != VMWaveFormat::kTagPcm)
        return false;

    // Touching the waveform's memory for the first time takes a third as long as decoding, so it goes on beside it.
    const std::size_t waveformLength = decode ? stream.GetTotalFrames() : 0;
    // If decoding fails, the future's destructor waits for this task before the function returns.
    auto waveformRoom = std::async(std::launch::async, [=] { return std::vector<float>(waveformLength); });
    std::vector<std::uint8_t> pcm;
    // Decoded into a local buffer, so that a failure leaves the earlier audio in place.
    if (decode && !Decode(stream, pcm))
        return false;

    // The digest is of the whole file, also of a bundle.
    if (decode)
        m_record.digest = VCalcFileMD5Of(path, *file);
    m_bLoaded = true;
    m_format = stream.GetFormat();
    m_iSampleCount = stream.GetTotalFrames();
    // A sound file is the song whole; a bundle's song is a part of it. Either is kept whole, however long, so the
    // next bundle carries all of it.
    m_aSongBytes = song->size() == file->size() ? std::move(*file) : std::vector(song->begin(), song->end());
    m_record.strPath = path;
    m_record.dBPM = bpm;
    m_record.iBeatStart = beatStart;
    // GetSampleRate reads m_format, which must be set by now. 441000 frames at 44100 Hz make 10000
    // ms.
    m_record.fLength = static_cast<float>(m_iSampleCount * kMsPerSecond / GetSampleRate());
    if (decode) {
        m_aDecoded = std::move(pcm);
        // Waits for the memory if need be. BuildEnvelope then fills this same block, as it already
        // has one value for each frame.
        m_aEnvelope = waveformRoom.get();
        BuildEnvelope();
    }
    return true;
}

bool CHLSongInfo::Decode(VMSoundStream& stream, std::vector<std::uint8_t>& pcm) const
{
    struct Progress {
        const ProgressCallback& callback;
        std::size_t total;
    };
    // The lambda captures nothing, so the callback and the total reach it through the user
    // pointer.
    const VMSoundStream::ProgressCallback report = [](std::size_t done, void* pUser) {
        const Progress& progress = *static_cast<Progress*>(pUser);
        progress.callback(done, progress.total);
    };

    std::size_t length = stream.GetTotalBytes();
    Progress progress{m_progress, length};
    pcm.resize(length);
    return stream.ReadAllData(pcm.data(), length, m_progress ? report : nullptr, &progress);
}

// Each value is replaced if the analyzer vouches for it; otherwise the one given to Load stands. A
// first beat at 0.5 s and 44100 Hz becomes frame 22050.
void CHLSongInfo::MeasureTempo()
{
    CHLBeatAnalyzer analyzer;
    analyzer.Analyze(m_aDecoded, m_format.bitsPerSample, m_format.channels, GetSampleRate());
    if (analyzer.WasMeasured())
        m_record.dBPM = analyzer.GetBPM();
    // The first beat's time in seconds, times the frames in a second, is the frame it falls on.
    if (analyzer.FoundTempo())
        m_record.iBeatStart = TruncateToInt(static_cast<double>(analyzer.GetBeatOffset()) * GetSampleRate());
}

void CHLSongInfo::Release()
{
    // Assigning new vectors gives the memory back, where clear() would keep it reserved. The
    // record, the format and the loaded flag stay.
    m_aSongBytes = std::vector<std::uint8_t>();
    m_aDecoded = std::vector<std::uint8_t>();
    m_aEnvelope = std::vector<float>();
}

double CHLSongInfo::GetBeatStartTime() const
{
    // The rate is the divisor, so a rate of 0 gives 0.
    return GetSampleRate() > 0 ? GetBeatStart() * kMsPerSecond / GetSampleRate() : 0;
}

double CHLSongInfo::GetSamplesPerBeat() const
{
    // 120 BPM at 44100 Hz gives 22050 frames.
    return GetSampleRate() * kSecondsPerMinute / GetBPM();
}

int CHLSongInfo::GetBeatCount() const
{
    // 10400 ms at 120 BPM hold 20.8 beats, which count as 20.
    return m_bLoaded ? TruncateToInt(GetLength() * GetBPM() / (kSecondsPerMinute * kMsPerSecond)) : 0;
}

int CHLSongInfo::TimeToSample(double time) const
{
    // The sum is made in double, where it cannot overflow as an int would. 500 ms at 44100 Hz with
    // a beat start of 1000 gives 23050.
    return TruncateToInt(static_cast<double>(TruncateToInt(time * GetSampleRate() / kMsPerSecond)) + GetBeatStart());
}

void CHLSongInfo::CalcEnvelope(std::span<const std::uint8_t> pcm, int frameCount, int channels, int bitsPerSample)
{
    // Any depth other than 8 or 16 bits is read as float.
    const std::size_t sampleBytes = bitsPerSample == 8 ? 1 : bitsPerSample == 16 ? 2 : sizeof(float);
    // At least one sample wide, so that a channel count of 0 does not lead to a division by zero
    // below.
    const std::size_t frameBytes = std::max<std::size_t>(channels * bitsPerSample / 8, sampleBytes);
    m_aEnvelope.assign(std::max(frameCount, 0), 0);
    // Frames beyond the end of the audio stay 0: of 10 frames asked for, 32 bytes at 4 a frame
    // fill 8.
    const std::span values = std::span(m_aEnvelope).first(std::min(m_aEnvelope.size(), pcm.size() / frameBytes));

    // Unsigned 8-bit samples come out from 0 to 1, signed 16-bit ones from -1 to just under 1.
    if (bitsPerSample == 8)
        ReadFirstChannel<std::uint8_t>(pcm, frameBytes, 1.0f / 255, values);
    else if (bitsPerSample == 16)
        ReadFirstChannel<std::int16_t>(pcm, frameBytes, 1.0f / 32768, values);
    else
        ReadFirstChannel<float>(pcm, frameBytes, 1, values);
}

void CHLSongInfo::BuildEnvelope()
{
    CalcEnvelope(m_aDecoded, m_iSampleCount, m_format.channels, m_format.bitsPerSample);
}

CHLBackMusic* CHLSongInfo::GetPlayer() const
{
    // Asked for anew each time, since the owner replaces the player around a load.
    return m_pOwner ? m_pOwner->GetBackMusic() : nullptr;
}

VMSoundStream* CHLSongInfo::GetSongStream() const
{
    return GetPlayer() ? GetPlayer()->GetStream() : nullptr;
}

bool CHLSongInfo::Play(bool loop)
{
    CHLBackMusic* pPlayer = GetPlayer();
    if (!pPlayer)
        return false;
    pPlayer->SetPlayMode(loop ? CHLBackMusic::PlayMode::Loop : CHLBackMusic::PlayMode::Once);
    return pPlayer->PlayMusic(GetPath(), false, true);
}

// To be called after Play, whose PlayMusic ends an earlier start position, and before the tick
// that starts the song.
bool CHLSongInfo::SetStartPos(int frame)
{
    return GetPlayer() && GetPlayer()->SetStartPos(frame);
}

bool CHLSongInfo::UpdateMusic(int elapsedMs)
{
    return GetPlayer() && GetPlayer()->Tick(elapsedMs);
}

bool CHLSongInfo::Stop(bool fadeOut)
{
    // The list is emptied too, so that no song follows the fade-out.
    return GetPlayer() && GetPlayer()->StopMusic(fadeOut, true);
}

bool CHLSongInfo::Pause(bool pause)
{
    return GetSongStream() && GetSongStream()->Pause(pause);
}

bool CHLSongInfo::SetStreamVolume(int percent)
{
    return GetSongStream() && GetSongStream()->SetVolume(percent);
}

bool CHLSongInfo::HasSoundDevice() const
{
    return m_pSoundEngine && m_pSoundEngine->GetSoundDevice();
}

bool CHLSongInfo::IsSongPlaying() const
{
    return GetSongStream() && GetSongStream()->GetState() == VMStreamState::Playing;
}

int CHLSongInfo::GetSongPlayPos() const
{
    return IsSongPlaying() ? static_cast<int>(GetSongStream()->GetPlayPos()) : -1;
}

bool CHLSongInfo::Save(VFile& file, bool dropPrefix) const
{
    const std::string_view path = GetPath();
    const std::size_t dropped = dropPrefix ? kPrefixLength : 0;
    // The length is tested first, because substr throws for a start beyond the end.
    // "MyMusics\a.ogg" is stored as "a.ogg".
    return path.size() >= dropped && WriteRecord(file, path.substr(dropped));
}

bool CHLSongInfo::Export(VFile& file, std::string_view bundlePath) const
{
    return WriteRecord(file, bundlePath);
}

bool CHLSongInfo::WriteRecord(VFile& file, std::string_view path) const
{
    // A copy takes the other path, so the song keeps its own.
    CHLSongRecord record = m_record;
    record.strPath = path;
    return BinaryWriter(file).Write(record);
}

// Replaces the record alone; the audio and the loaded flag still belong to the song before.
bool CHLSongInfo::Import(VFile& file, std::string_view bundlePath)
{
    CHLSongRecord record;
    if (!BinaryReader(file).Read(record))
        return false;
    record.strPath = bundlePath;
    m_record = std::move(record);
    return true;
}

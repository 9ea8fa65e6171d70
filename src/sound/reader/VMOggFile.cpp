/*
 * Decodes through vorbisfile, which reaches the source only by the callbacks below. Both ways of
 * opening end in OpenDecoder, which accepts a stream only when its length is believable and its
 * format can be described. Source and decoder are kept and dropped together: the library holds a
 * bare pointer to the source, so the source must live as long as the decoder.
 */
#include "sound/reader/VMOggFile.h"

#include "foundation/file/VMemFile.h"
#include "sound/VMLog.h"
#include "sound/reader/VMSoundSource.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

// The sample layout asked of ov_read: signed 16-bit little-endian, which has to match the PCM
// format that OpenDecoder describes.
constexpr int kLittleEndian = 0;
constexpr int kSampleBytes = 2;
constexpr int kSigned = 1;

/// A packet takes a byte at least, and gives at most half of the largest block.
constexpr std::int64_t kMaxFramesPerByte = 4096;

/// The reader closes its source itself.
const ov_callbacks kCallbacks{
    .read_func =
        [](void* pBuffer, std::size_t size, std::size_t count, void* pFile) {
            const std::size_t bytes = VMReadSoundSource(pFile, pBuffer, size * count);
            errno = 0; // or the library takes the end of the file for an error
            return bytes;
        },
    .seek_func = [](void* pFile, ogg_int64_t offset,
                    int whence) { return VMSeekSoundSource(pFile, offset, whence) < 0 ? -1 : 0; },
    .close_func = nullptr,
    .tell_func = [](void* pFile) { return static_cast<long>(static_cast<VFile*>(pFile)->GetPos()); },
};

} // namespace

VMOggFile::VMOggFile() = default;

VMOggFile::~VMOggFile()
{
    Close();
}

bool VMOggFile::Open(const char* szPath)
{
    return Open(VMOpenSoundSource(szPath), szPath);
}

bool VMOggFile::Open(std::unique_ptr<VFile> pSource, const char* szPath)
{
    Close();
    if (!pSource)
        return VMFail("VMOggFile::Open(), can not locate file [%s] !", szPath);
    return OpenDecoder(std::move(pSource), szPath);
}

bool VMOggFile::Open_Internal(VFile* pFile, std::size_t size)
{
    Close();
    const char* szName = pFile->GetFullName().c_str();
    // Room is made only for bytes that are there, so a wrong size cannot demand a huge buffer.
    // Asking for 500 bytes with 300 left allocates 300, and the comparison then fails.
    std::vector<std::uint8_t> bytes(std::min(size, pFile->GetBytesLeft()));
    if (bytes.size() != size || !pFile->ReadExact(bytes.data(), size))
        return VMFail("VMOggFile::Open_Internal(), failed to load data from file [%s] !", szName);
    return OpenDecoder(std::make_unique<VMemFile>(bytes), szName);
}

bool VMOggFile::OpenDecoder(std::unique_ptr<VFile> pSource, const char* szName)
{
    auto pDecoder = std::make_unique<OggVorbis_File>();
    if (ov_open_callbacks(pSource.get(), pDecoder.get(), nullptr, 0, kCallbacks) != 0)
        return VMFail("VMOggFile::OpenDecoder(), file [%s] is not an ogg vorbis stream!", szName);
    // The members are set only after the library has accepted the stream, so Close never calls
    // ov_clear on one that did not open. Moving the pointer leaves the source at the address the
    // library knows.
    m_pSource = std::move(pSource);
    m_pDecoder = std::move(pDecoder);

    const vorbis_info& info = *ov_info(m_pDecoder.get(), 0);
    const auto format = VMWaveFormat::Pcm(info.channels, static_cast<int>(info.rate), kSampleBytes * CHAR_BIT);

    // The length is only what the last page claims, and callers make room for all of it.
    const std::int64_t frames = ov_pcm_total(m_pDecoder.get(), 0);
    // A file of 1,000 bytes may claim 4,096,000 frames at most. A negative error code from
    // ov_pcm_total passes here, but Describe refuses it.
    const bool plausible = frames <= kMaxFramesPerByte * static_cast<std::int64_t>(m_pSource->GetFileLength());
    if (ov_streams(m_pDecoder.get()) == 1 && plausible && Describe(format, frames))
        return true;
    Close();
    return false;
}

bool VMOggFile::ReadData(std::span<std::uint8_t> buffer, ReadResult& result)
{
    result = {};
    if (!m_pDecoder)
        return false;
    // One ov_read call may give less than was asked, so the loop goes on until not even one frame
    // fits. In 16-bit stereo a frame is 4 bytes, so a buffer of 10 gets at most 8. A buffer
    // smaller than a frame succeeds with 0 bytes and no end of data.
    while (buffer.size() - result.bytes >= GetFormat().blockAlign && !result.endOfData) {
        // ov_read takes its length as an int, so a larger buffer is filled in several calls.
        const int wanted = static_cast<int>(std::min<std::size_t>(buffer.size() - result.bytes, INT_MAX));
        const long count = ov_read(m_pDecoder.get(), reinterpret_cast<char*>(&buffer[result.bytes]), wanted,
                                   kLittleEndian, kSampleBytes, kSigned, nullptr);
        // Negative values are the library's errors, such as a gap in the data. The bytes decoded
        // before it remain counted in the result.
        if (count < 0)
            return VMFail("VMOggFile::ReadData(), Fail!");
        result.bytes += static_cast<std::size_t>(count);
        result.endOfData = count == 0;
    }
    return true;
}

bool VMOggFile::Seek(int frame)
{
    // The library refuses negative frames as well. Without an open stream the call fails without
    // logging.
    return m_pDecoder && (ov_pcm_seek(m_pDecoder.get(), frame) == 0 || VMFail("VMOggFile::Seek(), fail!"));
}

bool VMOggFile::Close()
{
    // ov_clear frees what the library allocated inside the structure; the reset frees only the
    // structure itself, so it has to come second.
    const bool cleared = !m_pDecoder || ov_clear(m_pDecoder.get()) == 0;
    m_pDecoder.reset();
    m_pSource.reset();
    return cleared || VMFail("VMOggFile::Close(), fail!");
}

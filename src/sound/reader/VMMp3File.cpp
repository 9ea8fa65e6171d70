#include "sound/reader/VMMp3File.h"

#include "foundation/file/VFile.h"
#include "sound/VMLog.h"
#include "sound/reader/VMSoundSource.h"

#include <mpg123.h>

#include <algorithm>

namespace {

constexpr int kBitsPerSample = 16;

/// A frame may borrow bits from those before it; at low bit rates from many. So many are decoded ahead of a seek.
constexpr long kFramesBeforeSeek = 16;

mpg123_ssize_t ReadSource(void* pFile, void* pBuffer, std::size_t size)
{
    return static_cast<mpg123_ssize_t>(VMReadSoundSource(pFile, pBuffer, size));
}

void Configure(mpg123_handle* pDecoder)
{
    mpg123_param(pDecoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2 | MPG123_IGNORE_INFOFRAME, 0);
    mpg123_param(pDecoder, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(pDecoder, MPG123_PREFRAMES, kFramesBeforeSeek, 0);
    mpg123_replace_reader_handle(pDecoder, ReadSource, VMSeekSoundSource, nullptr);
}

/// A rate of 0 stands for every rate.
void AllowOnly(mpg123_handle* pDecoder, long rate, int channels)
{
    mpg123_format_none(pDecoder);
    mpg123_format2(pDecoder, rate, channels, MPG123_ENC_SIGNED_16);
}

} // namespace

void VMMp3File::DecoderDeleter::operator()(mpg123_handle* pDecoder) const
{
    mpg123_delete(pDecoder);
}

VMMp3File::VMMp3File() = default;
VMMp3File::~VMMp3File() = default;

bool VMMp3File::Open(const char* szPath)
{
    return Open(VMOpenSoundSource(szPath), szPath);
}

bool VMMp3File::Open(std::unique_ptr<VFile> pSource, const char* szPath)
{
    Close();
    m_pSource = std::move(pSource);
    if (m_pSource && OpenDecoder())
        return true;
    Close();
    return VMFail("VMMp3File::Open(), open mp3 file [%s] fail!", szPath);
}

bool VMMp3File::OpenDecoder()
{
    m_pDecoder.reset(mpg123_new(nullptr, nullptr));
    mpg123_handle* pDecoder = m_pDecoder.get();
    if (!pDecoder)
        return false;
    Configure(pDecoder);
    AllowOnly(pDecoder, 0, MPG123_MONO | MPG123_STEREO);

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open_handle(pDecoder, m_pSource.get()) != MPG123_OK
        || mpg123_getformat(pDecoder, &rate, &channels, &encoding) != MPG123_OK)
        return false;

    // Should the format change within the file, the decoder converts to the first one.
    AllowOnly(pDecoder, rate, channels);
    return mpg123_scan(pDecoder) == MPG123_OK
           && Describe(VMWaveFormat::Pcm(channels, static_cast<int>(rate), kBitsPerSample), mpg123_length(pDecoder));
}

bool VMMp3File::ReadData(std::span<std::uint8_t> buffer, ReadResult& result)
{
    result = {};
    if (!m_pDecoder || buffer.empty())
        return VMFail("VMMp3File::ReadData(), Fail!");

    // Files often end in tags or rubbish, so whatever keeps the decoder from going on is the end.
    while (result.bytes < buffer.size() && !result.endOfData) {
        std::size_t count = 0;
        const int status = mpg123_read(m_pDecoder.get(), &buffer[result.bytes], buffer.size() - result.bytes, &count);
        result.bytes += count;
        result.endOfData = status != MPG123_OK && status != MPG123_NEW_FORMAT;
    }
    return true;
}

bool VMMp3File::Seek(int frame)
{
    if (!m_pDecoder || frame < 0)
        return false;
    const off_t reached = mpg123_seek(m_pDecoder.get(), std::min(frame, GetTotalFrames()), SEEK_SET);
    return reached >= 0 || frame >= GetTotalFrames();
}

bool VMMp3File::Close()
{
    m_pDecoder.reset();
    m_pSource.reset();
    return true;
}

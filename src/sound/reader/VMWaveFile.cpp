#include "sound/reader/VMWaveFile.h"

#include "foundation/record/Record.h"
#include "sound/VMLog.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kTagSize = 4;
constexpr std::uint32_t kFormatSize = 16;

using Tag = std::uint8_t[kTagSize];

bool Is(const Tag& tag, std::string_view name)
{
    return std::ranges::equal(tag, name);
}

struct ChunkHeader {
    static constexpr std::size_t kSize = 8;

    Tag tag{};
    std::uint32_t size = 0;

    void Fields(Record& record) { record.Value(tag, size); }

    /// Chunks begin at even offsets.
    std::size_t PaddedSize() const { return std::size_t{size} + size % 2; }
};

struct WaveHeader {
    static constexpr std::size_t kSize = 2 * ChunkHeader::kSize + kTagSize + kFormatSize;

    ChunkHeader riff;
    Tag type{};
    ChunkHeader formatChunk;
    VMWaveFormat format;

    void Fields(Record& record)
    {
        riff.Fields(record);
        record.Value(type);
        formatChunk.Fields(record);
        record.Value(format.formatTag, format.channels, format.samplesPerSecond, format.bytesPerSecond,
                     format.blockAlign, format.bitsPerSample);
    }
};

bool FailAsCorrupt(const VFile& file)
{
    return VMFail("VMWaveFile::Open, File [%s] has corrupt!", file.GetFullName().c_str());
}

bool ReadHeader(VFile& file, WaveHeader& header)
{
    const char* szName = file.GetFullName().c_str();
    if (file.GetBytesLeft() < WaveHeader::kSize || !BinaryReader(file).Read(header))
        return FailAsCorrupt(file);
    if (!Is(header.riff.tag, "RIFF") || !Is(header.type, "WAVE"))
        return VMFail("VMWaveFile::Open, File [%s]'s wave header type error!", szName);
    if (!Is(header.formatChunk.tag, "fmt "))
        return VMFail("VMWaveFile::Open, File [%s]'s wave format error!", szName);
    if (header.formatChunk.size < kFormatSize)
        return VMFail("VMWaveFile::Open, File [%s]'s wave header size error!", szName);
    return true;
}

/// Looks for the data chunk from `position` on, moving by what `stride` says of each other header. Gives the chunk's
/// size, with the file at its first byte.
template <class Stride>
std::optional<std::size_t> FindData(VFile& file, std::size_t position, Stride stride)
{
    const std::size_t length = file.GetFileLength();
    for (ChunkHeader chunk; position + ChunkHeader::kSize <= length; position += stride(chunk)) {
        if (!file.Seek(static_cast<std::int64_t>(position), VFSeek::Start) || !BinaryReader(file).Read(chunk))
            break;
        if (Is(chunk.tag, "data"))
            return chunk.size;
    }
    return std::nullopt;
}

} // namespace

bool VMWaveFile::Open(VFile* pFile)
{
    Close();
    WaveHeader header;
    if (!pFile || !ReadHeader(*pFile, header))
        return false;

    // The data chunk is found by walking the chunks' sizes, so the letters "data" in the body of another chunk (a
    // comment, a name) are never taken for the sound; only a file whose sizes lead nowhere is searched byte by byte.
    const std::size_t headerEnd = pFile->GetPos();
    auto dataSize = FindData(*pFile, headerEnd - kFormatSize + header.formatChunk.PaddedSize(),
                             [](const ChunkHeader& chunk) { return ChunkHeader::kSize + chunk.PaddedSize(); });
    // Some writers get the sizes or the padding of their chunks wrong.
    if (!dataSize)
        dataSize = FindData(*pFile, headerEnd, [](const ChunkHeader&) { return 1; });
    if (!dataSize || header.format.blockAlign == 0)
        return FailAsCorrupt(*pFile);

    // A file cut short counts only the frames it holds, so its length and the end of its sound agree.
    const std::size_t frames = std::min(*dataSize, pFile->GetBytesLeft()) / header.format.blockAlign;
    if (!Describe(header.format, static_cast<std::int64_t>(frames)))
        return FailAsCorrupt(*pFile);
    m_pFile = pFile;
    m_nDataStart = pFile->GetPos();
    m_nReadPosition = 0;
    return true;
}

bool VMWaveFile::ReadData(std::span<std::uint8_t> buffer, ReadResult& result)
{
    result = {};
    if (!m_pFile)
        return false;
    const std::size_t wanted = std::min(buffer.size(), static_cast<std::size_t>(GetTotalBytes()) - m_nReadPosition);
    // A read that falls short still delivers what it read, and ends the data there.
    if (wanted > 0)
        m_pFile->Read(buffer.data(), wanted, &result.bytes);
    m_nReadPosition += result.bytes;
    result.endOfData = result.bytes < buffer.size();
    return true;
}

bool VMWaveFile::Seek(int frame)
{
    if (!m_pFile || frame < 0)
        return false;
    m_nReadPosition = static_cast<std::size_t>(std::min(frame, GetTotalFrames())) * GetFormat().blockAlign;
    return m_pFile->Seek(static_cast<std::int64_t>(m_nDataStart + m_nReadPosition), VFSeek::Start);
}

bool VMWaveFile::Close()
{
    m_pFile = nullptr;
    return true;
}

/*
 * Checked seeks, unpacking and opening for the terrain's files. A failed step marks the record, so
 * callers may chain steps and test once at the end. The version that the checking Open stores
 * reaches later readers through Reader().
 */
#include "terrain/loaders/TerrainFile.h"

#include "engine/core/V3DLog.h"

#include <zlib.h>

bool SeekTo(Record& record, std::uint32_t offset)
{
    VFile& file = record.File();
    return record.Check(offset <= file.GetFileLength() && file.Seek(offset, VFSeek::Start), "offset out of range");
}

bool SeekTo(Record& record, std::span<const std::uint32_t> offsets, std::size_t index)
{
    return record.CheckIndex(index, offsets.size()) && SeekTo(record, offsets[index]);
}

std::span<std::byte> Inflate(Record& record, std::size_t size, std::span<std::byte> plain,
                             std::vector<std::uint8_t>& buffer)
{
    // The size is checked before the buffer grows, so a corrupt one is refused early: for 1024
    // plain bytes, anything above 2048 fails.
    if (!record.Check(size <= 2 * plain.size(), "compressed data too long") || !record.Items(buffer, size))
        return {};
    uLongf length = plain.size();
    // `length` goes in as the room in `plain` and comes back as the bytes unpacked, which may be
    // fewer.
    const int result = uncompress(reinterpret_cast<Bytef*>(plain.data()), &length, buffer.data(), buffer.size());
    return plain.first(record.Check(result == Z_OK, "invalid compressed data") ? length : 0);
}

bool TerrainFile::Open(std::string_view path)
{
    m_strPath = path;
    return Reopen();
}

bool TerrainFile::Open(std::string_view path, const Kind& kind, const char* szCaller)
{
    if (!Open(path))
        return V3DFail("%s, Failed to open %s file %s", szCaller, kind.szName, GetPath());
    TerrainFileID id;
    if (!Reader().Read(id))
        return V3DFail("%s, Failed to read %s file header", szCaller, kind.szHeaderName);
    if (!id.HasTag(kind.tag))
        return V3DFail("%s, File format error", szCaller);
    // Older versions pass, and the readers branch on them with Since().
    if (id.uVersion > kind.uNewestVersion)
        return V3DFail("%s, Version %d expected but file's version is %d", szCaller, kind.uNewestVersion, id.uVersion);
    m_uVersion = id.uVersion;
    return true;
}

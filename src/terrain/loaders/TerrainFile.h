#pragma once

#include "foundation/record/Record.h"

/// The eight bytes with which each of a terrain's files begins.
struct TerrainFileID {
    void Fields(Record& record) { record.Value(aTag, uVersion); }
    bool HasTag(std::string_view tag) const { return tag == std::string_view(aTag.data(), aTag.size()); }

    std::array<char, 4> aTag{};
    std::uint32_t uVersion = 0;
};

/// Goes to a stored offset, which counts from the file's first byte. The record fails when it lies beyond the end.
bool SeekTo(Record& record, std::uint32_t offset);
/// Goes to the offset that an entry of a table holds. The record also fails when there is no such entry.
bool SeekTo(Record& record, std::span<const std::uint32_t> offsets, std::size_t index);

/// Reads `size` bytes of a zlib stream into `buffer`, and unpacks them. They may be twice as long as `plain`.
/// Gives the part of `plain` that was written; after a failure, which the record keeps, none.
std::span<std::byte> Inflate(Record& record, std::size_t size, std::span<std::byte> plain,
                             std::vector<std::uint8_t>& buffer);

/// A file of blocks, masks or light maps, which may be closed for a while.
class TerrainFile {
public:
    struct Kind {
        std::string_view tag;
        std::uint32_t uNewestVersion;
        const char* szName;       ///< what the log calls the file when it cannot be opened
        const char* szHeaderName; ///< and when it is too short
    };

    /// Opens it and reads its identity. Failures are logged in the name of `szCaller`.
    bool Open(std::string_view path, const Kind& kind, const char* szCaller);
    /// Opens it without looking at it.
    bool Open(std::string_view path);
    bool Reopen() { return m_file.Open(m_strPath, VFOPEN_READ); }
    void Close() { m_file.Close(); }

    /// Each request has a reader of its own, so that a bad record fails alone.
    BinaryReader Reader() { return BinaryReader(m_file, m_uVersion); }
    bool IsOpen() const { return m_file.IsOpen(); }
    const char* GetPath() const { return m_strPath.c_str(); }

private:
    VFile m_file;
    std::string m_strPath;
    std::uint32_t m_uVersion = 0;
};

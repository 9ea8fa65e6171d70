#pragma once

#include "terrain/land/V3DTerrain2Block.h"

#include <memory>

class Record;

/// How the blocks of a file are encoded.
enum TerrainBlockFlag : std::uint32_t {
    T2BF_ZLIB_COLORS = 0x01,
    T2BF_ZLIB_HEIGHTS = 0x04,
    T2BF_QUANTISED_HEIGHTS = 0x08,
    T2BF_ZLIB_NORMALS = 0x10,
    T2BF_COMPACT_NORMALS = 0x20,
};

/// Decodes block records through the terrain's temporary buffers and two of its own, which it keeps between loads.
class TerrainBlockReader {
public:
    explicit TerrainBlockReader(V3DTerrain2& terrain) : m_terrain(terrain) {}

    /// The record stands at the block and has its file's version. Null on failure, logged in the name of `szLoader`.
    std::unique_ptr<V3DTerrain2Block> Read(Record& record, std::uint32_t flags, int row, int column,
                                           const char* szLoader);

private:
    /// One of the four runs of data in a record.
    struct Run {
        std::uint32_t uSize;
        bool bCompressed;
    };

    bool ReadPlain(Record& record, Run run, std::span<std::byte> plain);
    std::span<const std::byte> ReadPacked(Record& record, Run run, std::size_t length, std::size_t room);
    bool ReadHeights(Record& record, std::uint32_t size, std::uint32_t flags);
    bool ReadNormals(Record& record, std::uint32_t size, std::uint32_t flags);
    bool ReadColors(Record& record, std::uint32_t size, std::uint32_t flags, std::vector<V3DCOLOR>& colors);

    V3DTerrain2& m_terrain;
    std::vector<std::uint8_t> m_aCompressed;
    std::vector<std::byte> m_aPacked;
};

/*
 * Turns one block record of a terrain file into a V3DTerrain2Block. Read takes the info fields and
 * then the runs of heights, normals and colours in their stored order, decoding each into the
 * terrain's temporary buffers, from which the block is built. Those buffers have to be sized
 * beforehand, since the data is checked against their sizes. A step that fails ends the read with
 * null.
 */
#include "terrain/loaders/TerrainBlockReader.h"

#include "engine/core/V3DLog.h"
#include "terrain/land/V3DTerrain2.h"
#include "terrain/loaders/TerrainFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kFirstVersionWithSizes = 2;
constexpr std::uint32_t kFirstVersionWithDayColors = 3;
constexpr std::uint32_t kFirstVersionWithNightColors = 4;
constexpr float kQuantum = 3.0518509e-05f;

struct BlockInfo {
    // Fields that the file's version lacks keep their earlier values: a version 1 record is left
    // with the plain array sizes that Read put in and with zero for both colour runs.
    void Fields(Record& record)
    {
        // The block's row and column, which the caller knows, and two reserved words.
        constexpr std::size_t kUnusedBytes = 12;
        record.Value(iMaskIndex);
        record.Skip(kUnusedBytes);
        if (record.Since(kFirstVersionWithSizes))
            record.Value(uHeightBytes, uNormalBytes);
        if (record.Since(kFirstVersionWithDayColors))
            record.Value(aColorBytes[0]);
        if (record.Since(kFirstVersionWithNightColors))
            record.Value(aColorBytes[1]);
    }

    int iMaskIndex = 0;
    std::uint32_t uHeightBytes = 0;
    std::uint32_t uNormalBytes = 0;
    std::uint32_t aColorBytes[2] = {};
};

struct QuantisedHeader {
    // Take copies these bytes straight from the file, so the order and width of the members are
    // the format, and the unused one has to stay.
    std::uint32_t uUnused;
    float fMinimum;
    float fMaximum;
    std::uint32_t uCount;
};

struct CompactHeader {
    std::uint32_t uUnused;
    std::uint32_t uCount;
};

/// Takes a value off the front of bytes that are known to hold it.
template <class T>
T Take(std::span<const std::byte>& bytes)
{
    T value;
    // Copying works at addresses that are not aligned for T, which a plain cast would not allow.
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes = bytes.subspan(sizeof value);
    return value;
}

struct Angle {
    float fSin;
    float fCos;
};

/// A whole turn in 256 steps.
const std::array<Angle, 256> kAngles = [] {
    std::array<Angle, 256> angles;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // Any byte is a valid index; 64 is a quarter turn, with a sine of 1 and a cosine of about
        // 0.
        const float radians = i * kTwoPi / angles.size();
        angles[i] = {std::sin(radians), std::cos(radians)};
    }
    return angles;
}();

} // namespace

std::unique_ptr<V3DTerrain2Block> TerrainBlockReader::Read(Record& record, std::uint32_t flags, int row, int column,
                                                           const char* szLoader)
{
    const auto fail = [&](const char* szWhat) {
        g_V3DErrLog.Log("%s::ReadBlockData, Failed to read block %s.", szLoader, szWhat);
        return nullptr;
    };

    TerrainBlockData& data = m_terrain.GetTempBufs();
    BlockInfo info{.uHeightBytes = static_cast<std::uint32_t>(std::span(data.aHeights).size_bytes()),
                   .uNormalBytes = static_cast<std::uint32_t>(std::span(data.aNormals).size_bytes())};
    info.Fields(record);
    if (!record)
        return fail("info");
    // The check comes after decoding, so infinities and NaN are refused in plain floats as well as
    // in heights computed from a header's range.
    if (!ReadHeights(record, info.uHeightBytes, flags)
        || !std::ranges::all_of(data.aHeights, [](float height) { return std::isfinite(height); }))
        return fail("height data");
    if (!ReadNormals(record, info.uNormalBytes, flags))
        return fail("normal data");
    for (std::size_t set = 0; set < data.aColors.size() && m_terrain.IsVertexLit(); ++set) {
        if (!ReadColors(record, info.aColorBytes[set], flags, data.aColors[set]))
            return fail("diffuse data");
    }
    return std::make_unique<V3DTerrain2Block>(m_terrain, row, column, info.iMaskIndex, data);
}

bool TerrainBlockReader::ReadPlain(Record& record, Run run, std::span<std::byte> plain)
{
    // A run that inflates to less than the whole array fails, since the rest would still hold
    // earlier contents.
    if (run.bCompressed)
        return Inflate(record, run.uSize, plain, m_aCompressed).size() == plain.size();
    return run.uSize == plain.size() && record.Bytes(plain.data(), plain.size());
}

/// At least `length` bytes and at most `room`; none on failure.
std::span<const std::byte> TerrainBlockReader::ReadPacked(Record& record, Run run, std::size_t length, std::size_t room)
{
    // The result points into m_aPacked, so it holds only until the next call.
    m_aPacked.resize(room);
    std::span<std::byte> packed;
    if (run.bCompressed)
        packed = Inflate(record, run.uSize, m_aPacked, m_aCompressed);
    else if (run.uSize <= room && record.Bytes(m_aPacked.data(), run.uSize))
        packed = std::span(m_aPacked).first(run.uSize);
    return packed.first(packed.size() >= length ? length : 0);
}

bool TerrainBlockReader::ReadHeights(Record& record, std::uint32_t size, std::uint32_t flags)
{
    const std::span heights(m_terrain.GetTempBufs().aHeights);
    const Run run{size, (flags & T2BF_ZLIB_HEIGHTS) != 0};
    if (!(flags & T2BF_QUANTISED_HEIGHTS))
        return ReadPlain(record, run, std::as_writable_bytes(heights));

    // For 289 heights at least 16 + 578 = 594 bytes are required, which covers each Take below;
    // the room is that of the plain floats, 1156 bytes.
    auto bytes =
        ReadPacked(record, run, sizeof(QuantisedHeader) + heights.size() * sizeof(std::int16_t), heights.size_bytes());
    if (bytes.empty())
        return false;
    const auto header = Take<QuantisedHeader>(bytes);
    const float step = (header.fMaximum - header.fMinimum) * kQuantum;
    std::int32_t sum = 0;
    for (float& height : heights) {
        // Each value is a difference from the one before: 100 and then -30 give sums of 100 and
        // 70. The sum is 32 bits wide because it can leave the 16-bit range. As kQuantum is about
        // 1/32767, a sum of 32767 lands on the maximum.
        sum += Take<std::int16_t>(bytes);
        height = header.fMinimum + step * sum;
    }
    return header.uCount == heights.size();
}

bool TerrainBlockReader::ReadNormals(Record& record, std::uint32_t size, std::uint32_t flags)
{
    const std::span normals(m_terrain.GetTempBufs().aNormals);
    const Run run{size, (flags & T2BF_ZLIB_NORMALS) != 0};
    if (!(flags & T2BF_COMPACT_NORMALS))
        return ReadPlain(record, run, std::as_writable_bytes(normals));

    auto bytes = ReadPacked(record, run, sizeof(CompactHeader) + normals.size() * 2, normals.size_bytes());
    if (bytes.empty() || Take<CompactHeader>(bytes).uCount != normals.size())
        return false;
    for (V3DVECTOR3& normal : normals) {
        // Heading is stored before tilt, so the two reads have to keep this order. Tilt 0 gives
        // (0, 1, 0) whatever the heading, and tilt 64 with heading 0 gives about (1, 0, 0).
        const Angle heading = kAngles[Take<std::uint8_t>(bytes)];
        const Angle tilt = kAngles[Take<std::uint8_t>(bytes)];
        normal = {tilt.fSin * heading.fCos, tilt.fCos, tilt.fSin * heading.fSin};
    }
    return true;
}

bool TerrainBlockReader::ReadColors(Record& record, std::uint32_t size, std::uint32_t flags,
                                    std::vector<V3DCOLOR>& colors)
{
    if (size != 0)
        return ReadPlain(record, {size, (flags & T2BF_ZLIB_COLORS) != 0}, std::as_writable_bytes(std::span(colors)));
    // Without stored colours the buffer is overwritten with white, or it would keep those of the
    // block read before.
    std::ranges::fill(colors, kColorWhite);
    return true;
}

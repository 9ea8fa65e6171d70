/*
 * Samples the fields of a TerrainDesc and encodes them as a terrain's files. Square::Split sets
 * one order, row by row from the top left, on which the numbers of blocks, mask areas and
 * sub-terrains rest. Encoder fills its tables of offsets by reserving a Slot and pointing it at
 * each piece just before that piece is appended. A terrain in one piece keeps its blocks in the
 * description; a divided one has block and mask files for each sub-terrain, whose names the
 * description lists.
 */
#include "formats/terrain/TerrainWriter.h"

#include "formats/engine/DdsWriter.h"
#include "formats/terrain/RawBytes.h"
#include "foundation/math/V3DVector.h"
#include "terrain/loaders/TerrainBlockReader.h"

#include <zlib.h>

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kLightMapSize = 16;
constexpr int kFirstVersionWithSizes = 2;
constexpr int kFirstVersionWithFlagWord = 5;

/// A square of the terrain, in blocks.
struct Square {
    int iRow;
    int iColumn;
    int iSide;

    // A square of 4 blocks at 0, 0 split by 2 gives the rows and columns (0, 0), (0, 2), (2, 0),
    // (2, 2). The side must be above zero, or the loops never end, and must divide iSide, or the
    // last parts reach past the square.
    std::vector<Square> Split(int side) const
    {
        std::vector<Square> parts;
        for (int row = 0; row < iSide; row += side) {
            for (int column = 0; column < iSide; column += side)
                parts.push_back({iRow + row, iColumn + column, side});
        }
        return parts;
    }
};

Bytes Deflate(const Bytes& plain)
{
    // This is the most that the result can take; compress then puts the real length in its place,
    // and the buffer is cut to it.
    uLongf length = compressBound(plain.size());
    Bytes packed(length);
    compress(packed.data(), &length, plain.data(), plain.size());
    packed.resize(length);
    return packed;
}

// Heights become steps from 0 at the lowest to 32767 at the highest, each stored as its difference
// from the one before: 0, 10 and 5 give the steps 0, 32767, 16384, stored as 0, 32767, -16383. No
// difference exceeds 32767 either way, so 16 bits hold it. Rounded steps are subtracted, so
// rounding errors do not add up. The list must not be empty.
Bytes QuantiseHeights(const std::vector<float>& heights)
{
    constexpr int kSteps = 32767;
    const auto [lowest, highest] = std::ranges::minmax(heights);
    RawBytes out(0, lowest, highest, Count(heights));
    long previous = 0;
    for (const float height : heights) {
        // Flat ground has no range to divide by, so its steps are all 0.
        const long steps = highest > lowest ? std::lround((height - lowest) / (highest - lowest) * kSteps) : 0;
        out.Put(static_cast<std::int16_t>(steps - previous));
        previous = steps;
    }
    return out;
}

Bytes CompactNormals(const std::vector<V3DVECTOR3>& normals)
{
    // A full turn is 256 steps, and the cast wraps negative angles: a quarter turn back is -64,
    // stored as 192.
    const auto toByte = [](float radians) { return static_cast<std::uint8_t>(std::lround(radians * 256 / kTwoPi)); };
    RawBytes out(0, Count(normals));
    // First the angle around the y axis, then the one away from it. Rounding can lift y just above
    // 1, where acos gives NaN, hence the limit.
    for (const V3DVECTOR3& normal : normals)
        out.Put(toByte(std::atan2(normal.z, normal.x)), toByte(std::acos(std::min(normal.y, 1.0f))));
    return out;
}

class Encoder {
public:
    explicit Encoder(const TerrainDesc& desc) : m_desc(desc) {}

    Bytes Description(const std::vector<std::string>& subTerrains) const;
    Bytes BlockFile(const Square& subTerrain) const;
    Bytes MaskFile(const Square& subTerrain) const;
    Bytes LumpedMaskFile() const;
    Bytes LightMapFile(const Square& square, const TerrainDesc::Field<V3DCOLOR>& light) const;
    Square Whole() const { return {0, 0, m_desc.iBlocks}; }

private:
    float BlockSize() const { return m_desc.iBlockGrid * m_desc.fCellSize; }
    Bytes Stored(const Bytes& plain) const { return m_desc.bCompressed ? Deflate(plain) : plain; }
    Bytes BlockRecord(const Square& block, int version) const;

    /// count x count values from the top left, at steps of 1 / `steps` of the side, `inset` steps from the corner.
    template <class T>
    std::vector<T> Sample(const TerrainDesc::Field<T>& field, const Square& square, int count, int steps,
                          float inset) const
    {
        const float step = square.iSide * BlockSize() / steps;
        // z falls as rows go down: with 4 blocks of 16 units, row 0 and column 0 start at x = -32,
        // z = 32.
        const float left = (square.iColumn - m_desc.iBlocks / 2.0f) * BlockSize();
        const float top = (m_desc.iBlocks / 2.0f - square.iRow) * BlockSize();
        std::vector<T> values;
        // A field that is not set gives an empty list, not zeros.
        for (int i = 0; field && i < count * count; ++i)
            values.push_back(field(left + (i % count + inset) * step, top - (i / count + inset) * step));
        return values;
    }

    template <class T>
    std::vector<T> AtVertices(const TerrainDesc::Field<T>& field, const Square& block) const
    {
        // One more value than cells, so neighbouring blocks both hold their common edge: a grid of
        // 8 gives 9 * 9 = 81 values.
        return Sample(field, block, m_desc.iBlockGrid + 1, m_desc.iBlockGrid, 0);
    }

    template <class T>
    std::vector<T> AtTexels(const TerrainDesc::Field<T>& field, const Square& area, int size) const
    {
        // Half a step in, each value comes from the middle of its texel.
        return Sample(field, area, size, size, 0.5f);
    }

    const TerrainDesc& m_desc;
};

Bytes Encoder::BlockRecord(const Square& block, int version) const
{
    // Takes the slope from one unit to each side, 2 being the distance between the two samples. At
    // the border it asks for heights one unit outside the terrain.
    const TerrainDesc::Field<V3DVECTOR3> normal = [&](float x, float z) {
        const auto& height = m_desc.height;
        return V3DNormalize({height(x - 1, z) - height(x + 1, z), 2, height(x, z - 1) - height(x, z + 1)});
    };
    const std::vector<float> heights = AtVertices(m_desc.height, block);
    const std::vector<V3DVECTOR3> normals = AtVertices(normal, block);

    // The record begins with the block's mask area, counted over the whole terrain even in a
    // sub-terrain's file: with 4 blocks and 2 to a mask, row 3 and column 1 give 1 * 2 + 0 = 2.
    const int side = m_desc.iBlocksPerMask;
    RawBytes out(block.iRow / side * (m_desc.iBlocks / side) + block.iColumn / side,
                 static_cast<std::uint16_t>(block.iRow), static_cast<std::uint16_t>(block.iColumn), 0, 0);
    if (version < kFirstVersionWithSizes)
        return out.Put(heights, normals);

    // The runs are heights, normals and two sets of colours, and the version cuts them from the
    // end: 2 keeps two, 3 keeps three, 4 and 5 keep all four.
    std::vector<Bytes> runs{Stored(m_desc.bQuantised ? QuantiseHeights(heights) : RawBytes(heights)),
                            Stored(m_desc.bQuantised ? CompactNormals(normals) : RawBytes(normals))};
    for (const auto& colors : m_desc.aVertexColors)
        runs.push_back(colors ? Stored(RawBytes(AtVertices(colors, block))) : Bytes());
    // Versions 3 and 4 each added a set of colours.
    runs.resize(std::min(Count(runs), version));
    // The sizes are those after compression. An absent set of colours still has its size of 0, so
    // a later one keeps its place.
    for (const Bytes& run : runs)
        out.Put(Count(run));
    return out.Put(runs);
}

Bytes Encoder::Description(const std::vector<std::string>& subTerrains) const
{
    const int blocks = m_desc.iBlocks;
    const int grid = m_desc.iBlockGrid;
    const bool split = !subTerrains.empty();
    const int subTerrainsPerSide = split ? blocks / m_desc.iBlocksPerSubTerrain : 0;

    RawBytes out(Tag("2NRT"), 1, blocks * BlockSize(), blocks * BlockSize(), BlockSize(), grid, blocks * blocks, blocks,
                 blocks, Count(m_desc.aLayers), Count(Whole().Split(m_desc.iBlocksPerMask)), 0,
                 m_desc.iBlocksPerMask * grid, Count(subTerrains), subTerrainsPerSide, subTerrainsPerSide,
                 m_desc.iBlocksPerSubTerrain * grid, m_desc.fCellSize);
    // Reserved words start as 0 and are filled once the position is known. That of the loader
    // section stays 0 for a terrain in one piece.
    RawBytes::Slot textureTable = out.Reserve(1);
    out.Put(int{split});
    RawBytes::Slot loaderSection = out.Reserve(1);
    out.Put(Bytes(56), Bytes(8 * subTerrains.size()));

    if (split) {
        out.PointHere(loaderSection).Put(m_desc.iMaskSize, subTerrains);
    } else {
        RawBytes::Slot offsets = out.Reserve(blocks * blocks);
        // Version 0 makes BlockRecord write plain heights and normals, without sizes or
        // compression.
        for (const Square& block : Whole().Split(1))
            out.PointHere(offsets).Put(BlockRecord(block, 0));
    }
    out.PointHere(textureTable);
    for (const TerrainDesc::Layer& layer : m_desc.aLayers)
        out.Put(layer.strTexture);
    return out;
}

Bytes Encoder::BlockFile(const Square& subTerrain) const
{
    const std::vector<Square> blocks = subTerrain.Split(1);
    const std::uint32_t flags = (m_desc.bCompressed ? T2BF_ZLIB_COLORS | T2BF_ZLIB_HEIGHTS | T2BF_ZLIB_NORMALS : 0)
                                | (m_desc.bQuantised ? T2BF_QUANTISED_HEIGHTS | T2BF_COMPACT_NORMALS : 0);
    RawBytes out(Tag("BKBT"), m_desc.iBlockVersion, Count(blocks));
    if (m_desc.iBlockVersion >= kFirstVersionWithFlagWord)
        out.Put(flags);
    else if (m_desc.iBlockVersion >= kFirstVersionWithSizes)
        out.Put(int{m_desc.bCompressed});
    RawBytes::Slot offsets = out.Reserve(blocks.size());
    for (const Square& block : blocks)
        out.PointHere(offsets).Put(BlockRecord(block, m_desc.iBlockVersion));
    return out;
}

Bytes Encoder::MaskFile(const Square& subTerrain) const
{
    const std::vector<Square> areas = subTerrain.Split(m_desc.iBlocksPerMask);
    const auto& layers = m_desc.aLayers;
    const bool withSizes = m_desc.iMaskVersion >= kFirstVersionWithSizes;
    RawBytes out(Tag("BKMT"), m_desc.iMaskVersion, Count(areas), Count(layers));
    if (withSizes)
        out.Put(int{m_desc.bCompressed});
    RawBytes::Slot offsets = out.Reserve(areas.size());
    for (int i = 0; i < Count(layers); ++i)
        out.Put(i, 0, m_desc.iMaskSize, layers[i].iAxis, layers[i].fScale, layers[i].fScale, int{layers[i].byLevel});

    for (const Square& area : areas) {
        // The entries hold the positions of the masks, so they are gathered aside and go behind
        // them; the offset table points to the entries.
        RawBytes entries(Count(layers));
        for (int i = 0; i < Count(layers); ++i) {
            const Bytes coverage = i > 0 ? Stored(AtTexels(layers[i].coverage, area, m_desc.iMaskSize)) : Bytes();
            entries.Put(i, Count(out));
            if (withSizes)
                entries.Put(Count(coverage));
            out.Put(coverage);
        }
        out.PointHere(offsets).Put(entries);
    }
    return out;
}

Bytes Encoder::LumpedMaskFile() const
{
    const std::vector<Square> areas = Whole().Split(m_desc.iBlocksPerMask);
    const auto& layers = m_desc.aLayers;
    std::array<RawBytes, 7> lumps;
    auto& [textures, spare, sizes, maskOffsets, axes, scales, levels] = lumps;

    RawBytes out(Tag("KM2T"), 3, 0);
    RawBytes::Slot lumpTable = out.Reserve(2 * lumps.size());
    RawBytes::Slot offsets = out.Reserve(areas.size());
    for (const Square& area : areas) {
        // The levels take one byte per layer entry, so their size so far is the index of this
        // area's first entry: with 3 layers the second area begins at 3.
        out.PointHere(offsets).Put(Count(layers), Count(levels));
        for (int i = 0; i < Count(layers); ++i) {
            textures.Put(i);
            spare.Put(0);
            sizes.Put(i > 0 ? m_desc.iMaskSize : 0);
            maskOffsets.Put(Count(out));
            axes.Put(static_cast<std::uint8_t>(layers[i].iAxis));
            scales.Put(layers[i].fScale, layers[i].fScale);
            levels.Put(layers[i].byLevel);
            out.Put(AtTexels(layers[i].coverage, area, m_desc.iMaskSize));
        }
    }
    // The lumps are complete only after the last area. Each fills two words of the table, its
    // position and its size in bytes.
    for (const RawBytes& lump : lumps)
        out.PointHere(lumpTable).Fill(lumpTable, Count(lump)).Put(lump);
    return out;
}

Bytes Encoder::LightMapFile(const Square& square, const TerrainDesc::Field<V3DCOLOR>& light) const
{
    std::vector<Bytes> maps;
    for (const Square& area : square.Split(m_desc.iBlocksPerMask)) {
        image::Picture picture(kLightMapSize, kLightMapSize);
        picture.texels = AtTexels(light, area, kLightMapSize);
        Bytes& map = maps.emplace_back();
        if (m_desc.bDdsLightMaps) {
            map = EncodeDds(picture, image::PixelFormat::X8R8G8B8);
            continue;
        }
        for (const V3DCOLOR texel : picture.texels) {
            for (const int channel : {V3DColorBlue(texel), V3DColorGreen(texel), V3DColorRed(texel)})
                map.push_back(static_cast<std::uint8_t>(channel));
        }
    }

    RawBytes out(Tag("ML2T"), m_desc.iLightMapVersion, Count(maps), kLightMapSize);
    // One size stands for all maps, so they must be equally long: plain ones take 16 * 16 * 3 =
    // 768 bytes each.
    if (m_desc.iLightMapVersion >= kFirstVersionWithSizes)
        out.Put(int{m_desc.bDdsLightMaps}, Count(maps.front()));
    RawBytes::Slot offsets = out.Reserve(maps.size());
    for (const Bytes& map : maps)
        out.PointHere(offsets).Put(map);
    return out;
}

} // namespace

std::map<std::string, Bytes> EncodeTerrain(const TerrainDesc& desc, const std::string& name)
{
    const Encoder encoder(desc);
    std::map<std::string, Bytes> files;
    const auto addLightMaps = [&](const std::string& file, const Square& square, int set) {
        if (desc.aLightMaps[set])
            files[file] = encoder.LightMapFile(square, desc.aLightMaps[set]);
    };

    std::vector<std::string> subTerrains;
    if (desc.iBlocksPerSubTerrain == 0) {
        files[name + ".t2mk"] = encoder.LumpedMaskFile();
        addLightMaps(name + ".t2lm", encoder.Whole(), 0);
    } else {
        for (const Square& square : encoder.Whole().Split(desc.iBlocksPerSubTerrain)) {
            const std::string base = name + '_' + std::to_string(subTerrains.size());
            subTerrains.push_back(base);
            files[base + ".t2bk"] = encoder.BlockFile(square);
            files[base + ".t2mk"] = encoder.MaskFile(square);
            addLightMaps(base + ".t2lm", square, 0);
            addLightMaps(base + ".t2lm1", square, 1);
        }
    }
    // Comes last because it needs the finished list of names; an empty list marks a terrain in one
    // piece.
    files[name + ".trn2"] = encoder.Description(subTerrains);
    return files;
}

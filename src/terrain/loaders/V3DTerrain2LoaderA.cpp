/*
 * Init reads the offset tables and all layers into memory, after which LoadBlock and LoadMask just
 * seek to an entry and decode it. The terrain's header must be read beforehand, since its counts
 * size the tables. ReadLayers joins the mask file's parallel arrays into layers, and each mask
 * area names a run of them. Init fails without the block or mask file, but not without light maps.
 */
#include "terrain/loaders/V3DTerrain2LoaderA.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VFilePath.h"
#include "terrain/land/V3DTerrain2.h"

#include <algorithm>

namespace {

constexpr TerrainFile::Kind kMaskFile{"KM2T", 3, "terrain mask", "mask"};
constexpr std::size_t kDescriptionHeaderBytes = 140;
constexpr std::size_t kSubTerrainBytes = 8;

/// The mask file keeps each field of the layers in an array of its own.
enum LumpID { kTextures, kSpare, kMaskSizes, kMaskOffsets, kAxes, kScales, kLevels, kLumpCount };

struct Lump {
    void Fields(Record& record) { record.Value(uOffset, uSize); }

    std::uint32_t uOffset = 0;
    std::uint32_t uSize = 0;
};

// A record that has already failed gives an empty vector and no further log line, so one bad lump
// is reported once. A remainder in the size is dropped: 10 bytes of four-byte values give 2.
template <class T>
std::vector<T> ReadLump(Record& record, const Lump& lump, const char* szCaller = "LoadMaskLumpData")
{
    std::vector<T> values;
    if (record && !(SeekTo(record, lump.uOffset) && record.Items(values, lump.uSize / sizeof(T))))
        g_V3DErrLog.Log("V3DTerrain2LoaderA::%s, Failed to read data !", szCaller);
    return values;
}

/// As many layers as all lumps describe.
std::vector<TerrainLayer> ReadLayers(Record& record, std::span<const Lump> lumps)
{
    const auto textures = ReadLump<std::uint32_t>(record, lumps[kTextures]);
    const auto sizes = ReadLump<std::uint32_t>(record, lumps[kMaskSizes]);
    const auto offsets = ReadLump<std::uint32_t>(record, lumps[kMaskOffsets]);
    const auto axes = ReadLump<TerrainLayer::Axis>(record, lumps[kAxes]);
    const auto scales = ReadLump<float>(record, lumps[kScales], "LoadUVScaleLump");
    const auto levels = ReadLump<std::uint8_t>(record, lumps[kLevels]);

    // The shortest lump sets the count, so that no index below runs past an array. Scales come in
    // pairs: 7 entries in each other lump and 12 scales give 6 layers.
    std::vector<TerrainLayer> layers(
        std::min({textures.size(), sizes.size(), offsets.size(), axes.size(), scales.size() / 2, levels.size()}));
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i] = {textures[i], sizes[i], axes[i], scales[2 * i], scales[2 * i + 1], levels[i], offsets[i]};
    return layers;
}

VString WithExtension(std::string_view path, std::string_view extension)
{
    VString changed(path);
    VFChangeFileExt(changed, extension);
    return changed;
}

} // namespace

bool V3DTerrain2LoaderA::Init(std::string_view path)
{
    if (!LoadBlockDataFile(path) || !LoadMaskDataFile(WithExtension(path, ".t2mk")))
        return false;
    // Without rendering the light maps stay absent, and LightMask falls back to white.
    if (!m_terrain.IsNoRender())
        m_lightMaps.LoadLightMapFile(WithExtension(path, ".t2lm"), "V3DTerrain2LoaderA",
                                     m_terrain.GetHeader().iMaskCount);

    // The member pointer acts as the predicate, so this finds the first layer whose mask size is
    // not zero. Its side becomes that of the slots: sizes 0, 64, 64 give 64. Packed layers of
    // another size will fail to load.
    const auto masked = std::ranges::find_if(m_aLayers, &TerrainLayer::uMaskSize);
    return m_decoders.textures.CreateMaskBuffers(masked != m_aLayers.end() ? masked->uMaskSize : 0)
           || V3DFail("V3DTerrain2LoaderA::CreateMaskBuffers, Not enough memory !");
}

bool V3DTerrain2LoaderA::LoadBlockDataFile(std::string_view path)
{
    if (!m_blockFile.Open(path))
        return V3DFail("V3DTerrain2LoaderA::LoadBlockDataFile, Failed to open terrain block file %s",
                       m_blockFile.GetPath());
    const TerrainHeader& header = m_terrain.GetHeader();
    BinaryReader record = m_blockFile.Reader();
    // The offsets follow the header and one entry for each sub-terrain: with 4 of those they begin
    // at byte 140 + 4 * 8 = 172.
    record.Skip(kDescriptionHeaderBytes + kSubTerrainBytes * header.SubTerrainCount());
    return record.Items(m_aBlockOffsets, header.iTotalBlocks)
           || V3DFail("V3DTerrain2LoaderA::LoadBlockDataFile, Failed to load block offset data");
}

bool V3DTerrain2LoaderA::LoadMaskDataFile(std::string_view path)
{
    if (!m_maskFile.Open(path, kMaskFile, "V3DTerrain2LoaderA::LoadMaskDataFile"))
        return false;
    // Reading goes on where Open stopped, just behind the identity.
    BinaryReader record = m_maskFile.Reader();
    std::vector<Lump> lumps;
    record.Skip(sizeof(std::uint32_t));
    if (!record.Items(lumps, kLumpCount))
        return V3DFail("V3DTerrain2LoaderA::LoadMaskDataFile, Failed to read mask data file header");
    // The offsets lie directly behind the lump table, so they must be read before ReadLayers seeks
    // elsewhere.
    if (!record.Items(m_aMaskOffsets, m_terrain.GetHeader().iMaskCount))
        return V3DFail("V3DTerrain2LoaderA::LoadMaskDataFile, Failed to read mask offset data");
    m_aLayers = ReadLayers(record, lumps);
    return record.Ok() || V3DFail("V3DTerrain2LoaderA::LoadMaskDataFile, Failed to read lump data");
}

std::unique_ptr<V3DTerrain2Block> V3DTerrain2LoaderA::LoadBlock(int row, int column)
{
    BinaryReader record = m_blockFile.Reader();
    // The result needs no test, because a failure stays in the record that Read receives. In a
    // terrain of 16 columns, row 2 and column 3 use entry 35.
    SeekTo(record, m_aBlockOffsets, row * m_terrain.GetHeader().iColumns + column);
    return m_decoders.blocks.Read(record, 0, row, column, "V3DTerrain2LoaderA");
}

std::unique_ptr<V3DTerrain2Mask> V3DTerrain2LoaderA::LoadMask(int index)
{
    BinaryReader record = m_maskFile.Reader();
    std::uint32_t count = 0;
    std::uint32_t first = 0;
    std::unique_ptr<V3DTerrain2Mask> pMask;
    // `first` is widened before the addition, so where size_t has 64 bits a corrupt pair cannot
    // wrap round to a small sum and pass.
    if (SeekTo(record, m_aMaskOffsets, index) && record.Read(count, first)
        && std::size_t{first} + count <= m_aLayers.size()) {
        const auto layers = std::span(m_aLayers).subspan(first, count);
        pMask = m_decoders.textures.BuildMask({layers.begin(), layers.end()}, m_maskFile, false);
    }

    if (pMask)
        m_lightMaps.LightMask(*pMask, 0, m_terrain.GetDevice(), index, m_decoders.aLightMap);
    else
        g_V3DErrLog.Log("V3DTerrain2LoaderA::LoadMask, Failed to read mask area info.");
    return pMask;
}

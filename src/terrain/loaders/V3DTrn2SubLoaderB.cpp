/*
 * Serves the blocks and masks of one sub-terrain, and closes its files when they lie idle. Init
 * reads the offsets and layer definitions, which stay in memory, so Activate has just the files to
 * reopen before a load. LoadBlock counts blocks out and OnBlockUnloaded counts them back in; while
 * none is out, Update adds up the time until the files close.
 */
#include "terrain/loaders/V3DTrn2SubLoaderB.h"

#include "engine/core/V3DLog.h"
#include "terrain/land/V3DTerrain2.h"

namespace {

constexpr const char* kName = "V3DTrn2SubLoaderB";
constexpr TerrainFile::Kind kBlockFile{"BKBT", 5, "terrain block", "block"};
constexpr TerrainFile::Kind kMaskFile{"BKMT", 2, "terrain mask", "mask"};
constexpr std::uint32_t kFirstVersionWithCompression = 2;
constexpr std::uint32_t kFirstVersionWithFlagWord = 5;

// The mask's offset and data size are not part of a definition. ReadLayers adds them for each use,
// so several areas can share one definition.
void ReadLayerDefinition(Record& record, TerrainLayer& layer)
{
    constexpr std::size_t kPadding = 3;
    record.Value(layer.uTextureIndex);
    record.Skip(sizeof(std::uint32_t));
    record.Value(layer.uMaskSize, layer.axis);
    record.Skip(kPadding);
    record.Value(layer.fUScale, layer.fVScale, layer.byLevel);
    record.Skip(kPadding);
}

bool Reopen(TerrainFile& file, const char* szKind)
{
    return file.Reopen() || V3DFail("V3DTrn2SubLoaderB::Activate, Failed to open %s file %s", szKind, file.GetPath());
}

} // namespace

bool V3DTrn2SubLoaderB::Init(const std::string& basePath)
{
    // Both files are required. Light maps do not affect the result, and a missing one leaves its
    // slot white.
    m_bActive = LoadBlockDataFile(basePath + ".t2bk") && LoadMaskDataFile(basePath + ".t2mk");
    if (m_bActive && !m_terrain.IsNoRender()) {
        m_aLightMaps[0].LoadLightMapFile(basePath + ".t2lm", kName);
        m_aLightMaps[1].LoadLightMapFile(basePath + ".t2lm1", kName);
    }
    return m_bActive;
}

bool V3DTrn2SubLoaderB::LoadBlockDataFile(std::string_view path)
{
    if (!m_blockFile.Open(path, kBlockFile, "V3DTrn2SubLoaderB::LoadBlockDataFile"))
        return false;
    BinaryReader record = m_blockFile.Reader();
    const auto count = record.Get<std::uint32_t>();
    // The newer test comes first because version 5 would pass the older one as well. Versions 2 to
    // 4 hold a single switch, which stands for all three kinds of compression. Before that there
    // is no such word, and reading one would swallow the first block offset.
    if (record.Since(kFirstVersionWithFlagWord))
        record.Value(m_uBlockFlags);
    else if (record.Since(kFirstVersionWithCompression) && record.Get<std::uint32_t>() != 0)
        m_uBlockFlags = T2BF_ZLIB_COLORS | T2BF_ZLIB_HEIGHTS | T2BF_ZLIB_NORMALS;
    if (!record)
        return V3DFail("V3DTrn2SubLoaderB::LoadBlockDataFile, Failed to read block data file header");
    return record.Items(m_aBlockOffsets, count)
           || V3DFail("V3DTrn2SubLoaderB::LoadBlockDataFile, Failed to load block offset data");
}

bool V3DTrn2SubLoaderB::LoadMaskDataFile(std::string_view path)
{
    if (!m_maskFile.Open(path, kMaskFile, "V3DTrn2SubLoaderB::LoadMaskDataFile"))
        return false;
    BinaryReader record = m_maskFile.Reader();
    const auto areaCount = record.Get<std::uint32_t>();
    const auto definitionCount = record.Get<std::uint32_t>();
    // Only the low byte of the word counts.
    if (record.Since(kFirstVersionWithCompression))
        m_bCompressedMasks = static_cast<std::uint8_t>(record.Get<std::uint32_t>()) != 0;
    if (!record)
        return V3DFail("V3DTrn2SubLoaderB::LoadMaskDataFile, Failed to read mask data file header");

    // Neither result is tested here, since a failure of either shows in Ok() below.
    record.Items(m_aMaskOffsets, areaCount);
    record.Items(m_aLayerDefinitions, definitionCount,
                 [&](TerrainLayer& layer) { ReadLayerDefinition(record, layer); });
    return record.Ok() || V3DFail("V3DTrn2SubLoaderB::LoadMaskDataFile, Failed to read mask offset data");
}

bool V3DTrn2SubLoaderB::Activate()
{
    if (m_bActive)
        return true;
    // Headers are not read again: versions, flags and tables from Init still apply, so the files
    // must not change while closed.
    m_bActive = Reopen(m_blockFile, "block") && Reopen(m_maskFile, "mask map");
    // Light maps that Init found absent are passed over and do not prevent activation.
    for (TerrainLightMapFile& maps : m_aLightMaps)
        m_bActive = m_bActive && (!maps.IsPresent() || Reopen(maps.File(), "lightmap"));
    // This closes the files that did open, so the next attempt starts with all of them closed.
    if (!m_bActive)
        Deactivate();
    return m_bActive;
}

void V3DTrn2SubLoaderB::Deactivate()
{
    m_blockFile.Close();
    m_maskFile.Close();
    for (TerrainLightMapFile& maps : m_aLightMaps)
        maps.File().Close();
    m_bActive = false;
    // After reopening, the files get the full idle time again.
    m_iIdleTime = 0;
}

void V3DTrn2SubLoaderB::Update(int iDeltaTime)
{
    // Time counts while the files are open and no block is out. With a limit of 1000 and steps of
    // 400, the third call would close them.
    if (!m_bActive || m_iLoadedBlocks > 0)
        return;
    m_iIdleTime += iDeltaTime;
    if (m_iIdleTime >= kIdleTimeToClose)
        Deactivate();
}

std::unique_ptr<V3DTerrain2Block> V3DTrn2SubLoaderB::LoadBlock(int row, int column)
{
    if (!Activate())
        return nullptr;
    const std::size_t side = m_terrain.GetHeader().BlocksPerSubTerrainSide();
    BinaryReader record = m_blockFile.Reader();
    // The remainders give the place within the sub-terrain: for a side of 8, row 10 and column 19
    // become 2 * 8 + 3 = 19.
    SeekTo(record, m_aBlockOffsets, row % side * side + column % side);
    std::unique_ptr<V3DTerrain2Block> pBlock = m_decoders.blocks.Read(record, m_uBlockFlags, row, column, kName);
    // A failed load is not counted, as no block exists that could be unloaded later.
    if (pBlock)
        ++m_iLoadedBlocks;
    return pBlock;
}

void V3DTrn2SubLoaderB::OnBlockUnloaded()
{
    --m_iLoadedBlocks;
    // The wait starts anew with each unloaded block.
    m_iIdleTime = 0;
}

bool V3DTrn2SubLoaderB::ReadLayers(int localIndex, std::vector<TerrainLayer>& layers)
{
    BinaryReader record = m_maskFile.Reader();
    SeekTo(record, m_aMaskOffsets, localIndex);
    return record.List({}, layers, [&](TerrainLayer& layer) {
        const auto definition = record.Get<std::uint32_t>();
        // The index comes from the file, so it is checked before use; a bad one fails the record
        // and with it the whole mask.
        if (!record.CheckIndex(definition, m_aLayerDefinitions.size()))
            return;
        // The copy must precede the reads below, because it would overwrite the offset and size
        // that belong to this use.
        layer = m_aLayerDefinitions[definition];
        record.Value(layer.uMaskOffset);
        if (record.Since(kFirstVersionWithCompression))
            record.Value(layer.uMaskDataSize);
    });
}

std::unique_ptr<V3DTerrain2Mask> V3DTrn2SubLoaderB::LoadMask(int localIndex)
{
    std::vector<TerrainLayer> layers;
    std::unique_ptr<V3DTerrain2Mask> pMask;
    // Activate has to come first, since ReadLayers reads from the mask file.
    if (Activate() && ReadLayers(localIndex, layers))
        pMask = m_decoders.textures.BuildMask(std::move(layers), m_maskFile, m_bCompressedMasks);
    if (!pMask) {
        g_V3DErrLog.Log("V3DTrn2SubLoaderB::LoadMask, Failed to read mask area info.");
        return nullptr;
    }

    // A light map that fails to load does not fail the mask.
    for (int i = 0; i < V3DTerrain2Mask::kLightMapCount; ++i)
        m_aLightMaps[i].LightMask(*pMask, i, m_terrain.GetDevice(), localIndex, m_decoders.aLightMap);
    return pMask;
}

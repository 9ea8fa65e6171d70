/*
 * Sends requests numbered across the whole terrain to the loader of the sub-terrain concerned. The
 * first LoadBlock in a sub-terrain creates its loader, which is then kept; LoadMask just looks it
 * up, so it gives null until a block there has been requested. The sub-loaders share one set of
 * decoders.
 */
#include "terrain/loaders/V3DTerrain2LoaderB.h"

#include "engine/core/V3DLog.h"
#include "foundation/file/VFilePath.h"
#include "terrain/land/V3DTerrain2.h"

bool V3DTerrain2LoaderB::Init(std::string_view path)
{
    // Cutting the file title off the end leaves the folder: a path of 20 characters with a title
    // of 9 keeps the first 11.
    m_strFolder = path.substr(0, path.size() - VFGetFileTitle(path).View().size());
    TerrainFile file;
    if (!file.Open(path))
        return V3DFail("V3DTerrain2LoaderB::LoadDescriptionFile, Failed to open file %s", file.GetPath());

    const TerrainHeader& header = m_terrain.GetHeader();
    BinaryReader record = file.Reader();
    SeekTo(record, header.uLoaderSectionOffset);
    const auto maskSide = record.Get<std::uint32_t>();
    if (!record.Items(m_aNames, header.iSubTerrainNameCount))
        return V3DFail("V3DTerrain2LoaderB::LoadDescriptionFile, Failed to read loader section");
    return m_decoders.textures.CreateMaskBuffers(maskSide)
           || V3DFail("V3DTerrain2LoaderB::CreateMaskBuffers, Not enough memory !");
}

void V3DTerrain2LoaderB::Update(int iDeltaTime)
{
    for (const auto& [index, pSubLoader] : m_subLoaders)
        pSubLoader->Update(iDeltaTime);
}

V3DTrn2SubLoaderB* V3DTerrain2LoaderB::GetSubLoader(int subTerrain) const
{
    const auto found = m_subLoaders.find(subTerrain);
    return found != m_subLoaders.end() ? found->second.get() : nullptr;
}

V3DTrn2SubLoaderB* V3DTerrain2LoaderB::CreateSubLoader(int subTerrain)
{
    if (subTerrain >= std::ssize(m_aNames)) {
        g_V3DErrLog.Log("V3DTrn2SubLoaderB::LoadBlockDataFile, Failed to open terrain block file %s",
                        m_strFolder.c_str());
        return nullptr;
    }
    auto pSubLoader = std::make_unique<V3DTrn2SubLoaderB>(m_terrain, m_decoders);
    if (!pSubLoader->Init(m_strFolder + m_aNames[subTerrain]))
        return nullptr;
    // It is stored after Init has succeeded, so a failed sub-terrain is tried again at the next
    // request.
    return (m_subLoaders[subTerrain] = std::move(pSubLoader)).get();
}

std::unique_ptr<V3DTerrain2Block> V3DTerrain2LoaderB::LoadBlock(int row, int column)
{
    const int subTerrain = m_terrain.GetHeader().SubTerrainOfBlock(row, column);
    V3DTrn2SubLoaderB* pSubLoader = GetSubLoader(subTerrain);
    if (!pSubLoader)
        pSubLoader = CreateSubLoader(subTerrain);
    return pSubLoader ? pSubLoader->LoadBlock(row, column) : nullptr;
}

void V3DTerrain2LoaderB::UnloadBlock(std::unique_ptr<V3DTerrain2Block> pBlock)
{
    // The block must come from LoadBlock, which guarantees that its sub-loader exists. The block
    // is destroyed with the parameter, after the count has dropped.
    GetSubLoader(m_terrain.GetHeader().SubTerrainOfBlock(pBlock->GetRow(), pBlock->GetColumn()))->OnBlockUnloaded();
}

std::unique_ptr<V3DTerrain2Mask> V3DTerrain2LoaderB::LoadMask(int index)
{
    const TerrainHeader& header = m_terrain.GetHeader();
    // `side` is the number of masks along a sub-terrain. With 4 of them and 8 masks across the
    // terrain, index 45 is row 5, column 5: sub-terrain 1 * 2 + 1 = 3, local mask 1 * 4 + 1 = 5.
    const int side = header.iSubTerrainCells / header.iMaskCells;
    const auto [row, column] = std::div(index, header.iColumns / header.BlocksPerMaskSide());
    V3DTrn2SubLoaderB* pSubLoader =
        GetSubLoader(row / side * (header.iColumns / header.BlocksPerSubTerrainSide()) + column / side);
    return pSubLoader ? pSubLoader->LoadMask(row % side * side + column % side) : nullptr;
}

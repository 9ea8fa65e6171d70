/*
 * Turns the decoded heights, normals and colours of one terrain square into a vertex array, then
 * picks the index lists that draw it. The constructor builds the geometry once, in the vertex
 * order of the LOD manager, so that the shared lists fit it. SelectLevel later refreshes the mix
 * of day and night colours, and replaces the lists when a level has changed. It reads the
 * neighbours' levels too, so the levels of a frame must all be set before the first call.
 */
#include "terrain/land/V3DTerrain2Block.h"

#include "terrain/land/V3DTerrain2.h"

#include <algorithm>

// The arrays are passed on as untyped memory, so padding or a new field would shift what is read.
// The sums are 12 + 12 + 32 and 12 + 4 + 4 + 32 bytes.
static_assert(sizeof(TerrainVertex) == 56 && sizeof(TerrainLitVertex) == 52);

V3DTerrain2Block::V3DTerrain2Block(const V3DTerrain2& terrain, int row, int column, int maskIndex,
                                   const TerrainBlockData& data)
    : m_terrain(terrain), m_iRow(row), m_iColumn(column), m_iMaskIndex(maskIndex)
{
    const float size = terrain.GetHeader().fBlockSize;
    const float left = terrain.GetArea().left + column * size;
    const float top = terrain.GetArea().top - row * size;
    // This looks at the whole array, which must not be empty or hold leftovers from an earlier,
    // larger load.
    const auto [lowest, highest] = std::ranges::minmax(data.aHeights);
    m_box = V3DAABB::FromMinsMaxs({left, lowest, top - size}, {left + size, highest, top});
    // Positions are measured from the box, so it must be filled by now.
    BuildVertices(data);
}

void V3DTerrain2Block::BuildVertices(const TerrainBlockData& data)
{
    const TerrainHeader& header = m_terrain.GetHeader();
    const V3DTerrain2LOD& lod = *m_terrain.GetLODManager();
    const int grid = header.iBlockGrid;
    const float base = m_terrain.GetBaseHeight(header.SubTerrainOfBlock(m_iRow, m_iColumn));
    // With 4 blocks to a mask side and a grid of 16, block row 5 starts at cell 16 of its mask
    // area.
    const int rowInMask = m_iRow % header.BlocksPerMaskSide() * grid;
    const int columnInMask = m_iColumn % header.BlocksPerMaskSide() * grid;
    const auto maskCells = static_cast<float>(header.iMaskCells);

    const bool lit = m_terrain.IsVertexLit();
    m_aVertices.resize(lit ? 0 : header.BlockVertexCount());
    m_aLitVertices.resize(lit ? header.BlockVertexCount() : 0);
    m_aBakedColors.resize(m_aLitVertices.size());

    for (int row = 0, source = 0; row <= grid; ++row) {
        for (int column = 0; column <= grid; ++column, ++source) {
            const V3DVECTOR3 pos(m_box.Mins.x + column * header.fCellSize, data.aHeights[source],
                                 m_box.Maxs.z - row * header.fCellSize);
            const TerrainCoordinates coordinates{
                {{pos.x, pos.z},
                 {pos.x, pos.y - base},
                 {pos.z, pos.y - base},
                 {(columnInMask + column) / maskCells, (rowInMask + row) / maskCells}}};
            const int target = lod.MapVertex(row, column);
            if (lit) {
                m_aBakedColors[target] = {data.aColors[0][source], data.aColors[1][source]};
                m_aLitVertices[target] = {pos, data.aColors[0][source] | kColorAlphaMask, kColorBlack, coordinates};
            } else {
                m_aVertices[target] = {pos, data.aNormals[source], coordinates};
            }
        }
    }
    m_draw.pVertices = lit ? static_cast<const void*>(m_aLitVertices.data()) : m_aVertices.data();
}

void V3DTerrain2Block::BlendColors()
{
    if (!m_blend.Follow(m_terrain.GetLightFactor()))
        return;
    for (std::size_t i = 0; i < m_aLitVertices.size(); ++i)
        m_aLitVertices[i].diffuse = m_blend.Mix(m_aBakedColors[i][0], m_aBakedColors[i][1], kColorChannelMax);
}

/// How many levels coarser the neighbour on that side is drawn.
int V3DTerrain2Block::DifferenceTo(int side) const
{
    if (m_terrain.GetLODType() == V3DTerrain2::LODType::Off)
        return 0;
    const V3DTerrain2Block* pNeighbour = m_aNeighbours[side];
    // Only the finer block adapts its edge: level 3 beside 1 gives 2, level 1 beside 3 gives 0.
    return pNeighbour && pNeighbour->IsVisible() ? std::max(m_iLevel - pNeighbour->m_iLevel, 0) : 0;
}

const V3DTerrain2Block::DrawRecord& V3DTerrain2Block::SelectLevel()
{
    constexpr int kLevelShift = 16;
    constexpr int kBitsPerSide = 2;

    BlendColors();
    std::array<int, V3DTerrain2LOD::kPartCount> differences{};
    int stitching = 0;
    for (int side = 0; side < V3DTerrain2LOD::kSideCount; ++side) {
        differences[side] = DifferenceTo(side);
        stitching |= differences[side] << kBitsPerSide * side;
    }
    // Level 3 with a left neighbour at 1 and a right one at 2 has differences 2 and 1, so
    // stitching is 2 | 1 << 4 = 18. With levels up to 3, a difference fits its two bits.
    const int key = m_iLevel << kLevelShift | stitching;
    if (key == m_iLODKey)
        return m_draw;

    const V3DTerrain2LOD& lod = *m_terrain.GetLODManager();
    m_iLODKey = key;
    m_draw.iVertexCount = lod.GetVertexCount(stitching != 0 ? V3DTerrain2LOD::kFinest : m_iLevel);
    m_draw.iIndexCount = 0;
    for (int part = 0; part < V3DTerrain2LOD::kPartCount; ++part) {
        m_draw.aIndices[part] = lod.GetIndices(m_iLevel, static_cast<V3DTerrain2LOD::Part>(part), differences[part]);
        m_draw.iIndexCount += static_cast<int>(m_draw.aIndices[part].size());
    }
    return m_draw;
}

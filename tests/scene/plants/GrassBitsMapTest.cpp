#include "formats/scene/plants/GrassBlade.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"
#include "support/scene/plants/GrassRig.h"

#include <cstring>

namespace {

using testing::UnorderedElementsAreArray;

constexpr auto kEverywhere = [](int, int) { return true; };

class GrassBitsMap : public FileLayerTest {
protected:
    CHLGrassBitsMap& Plant(int width, int height, float cellSize, float visibleDist,
                           const std::function<bool(int, int)>& grows = kEverywhere)
    {
        CHLGrassTypeParams params;
        params.fVisibleDist = visibleDist;
        CHLGrassType* pType = m_rig.AddType(params);
        CHLGrassBitsMap* pMap = pType ? m_rig.AddMap(*pType, width, height, cellSize, grows) : nullptr;
        if (!pMap)
            throw std::runtime_error("no grass");
        return *pMap;
    }

    /// Puts the camera above a cell of the map, and ticks.
    void TickAbove(const CHLGrassBitsMap& map, float column, float row)
    {
        const V3DVECTOR3 origin = map.GetOrigin();
        const V3DVECTOR3 above(origin.x + column * map.GetCellSize(), 30, origin.z - row * map.GetCellSize());
        m_rig.Look(above, above - V3DVECTOR3(0, 30, -0.01f));
        m_rig.Tick();
    }

    static std::vector<std::pair<int, int>> ActiveBlocks(const CHLGrassBitsMap& map)
    {
        std::vector<std::pair<int, int>> blocks;
        for (const CHLGrassBlock* pBlock : map.GetActiveBlocks())
            blocks.emplace_back(pBlock->GetRect().left / 16, pBlock->GetRect().top / 16);
        return blocks;
    }

    GrassRig m_rig{m_folder, true};
};

TEST_F(GrassBitsMap, BuildsEveryBlockThatTheViewSquareOverlaps)
{
    struct Case {
        float column, row, visible;
        std::vector<std::pair<int, int>> blocks; // (column, row) of each block
    };
    // The map has 4 x 4 blocks; the view square reaches the visible distance on each side of the camera's cell.
    const Case cases[] = {
        {32, 32, 8, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {20, 20, 3, {{1, 1}}},
        {17, 30, 2, {{0, 1}, {1, 1}}},
        {40, 40, 20, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        {63, 1, 4, {{3, 0}}},
        {1, 63, 40, {{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}}},
    };
    for (const Case& test : cases) {
        CHLGrassBitsMap& map = Plant(64, 64, 1, test.visible);
        TickAbove(map, test.column, test.row);
        EXPECT_THAT(ActiveBlocks(map), UnorderedElementsAreArray(test.blocks)) << test.column << ", " << test.row;
        for (const CHLGrassBlock* pBlock : map.GetActiveBlocks())
            EXPECT_TRUE(pBlock->IsBuilt() && pBlock->GetBladeCount() == 256);
        m_rig.land.Release();
        ASSERT_TRUE(m_rig.land.Init(&m_rig.Device(), nullptr, nullptr));
    }
}

TEST_F(GrassBitsMap, GrowsTheSameBladesWhenABlockComesBack)
{
    CHLGrassBitsMap& map = Plant(64, 64, 0.5f, 6, [](int column, int row) { return (column * 7 + row * 3) % 5 != 0; });
    TickAbove(map, 24, 24);
    const CHLGrassBlock& block = *map.GetBlock(1, 1);
    ASSERT_TRUE(block.IsBuilt());
    const std::vector<GrassVertex> first(block.GetVerts().begin(), block.GetVerts().end());
    ASSERT_FALSE(first.empty());

    // Far from it the block is freed; back again it is built anew.
    TickAbove(map, 56, 56);
    EXPECT_FALSE(block.IsBuilt());
    EXPECT_TRUE(block.GetVerts().empty());
    TickAbove(map, 24, 24);
    ASSERT_TRUE(block.IsBuilt());
    ASSERT_EQ(block.GetVerts().size(), first.size());
    EXPECT_EQ(0, std::memcmp(block.GetVerts().data(), first.data(), first.size() * sizeof first[0]));
}

TEST_F(GrassBitsMap, AClearedBitMovesNoOtherBlade)
{
    CHLGrassBitsMap& full = Plant(16, 16, 1, 30);
    CHLGrassBitsMap& gapped = Plant(16, 16, 1, 30, [](int column, int row) { return column != 5 || row != 3; });
    TickAbove(full, 8, 8);
    const std::span<const GrassVertex> all = full.GetBlock(0, 0)->GetVerts();
    const std::span<const GrassVertex> some = gapped.GetBlock(0, 0)->GetVerts();
    const std::size_t blade = all.size() / 256;
    const std::size_t gap = (3 * 16 + 5) * blade;
    ASSERT_EQ(some.size(), all.size() - blade);
    EXPECT_EQ(0, std::memcmp(some.data(), all.data(), gap * sizeof all[0]));
    EXPECT_EQ(0, std::memcmp(some.data() + gap, all.data() + gap + blade, (some.size() - gap) * sizeof all[0]));
}

TEST_F(GrassBitsMap, PlacesBladesInTheirCellsOnTheGround)
{
    // 40 x 24 cells: one whole block across and down, and parts of blocks that carry no grass.
    CHLGrassBitsMap& map = Plant(40, 24, 2, 200);
    EXPECT_EQ(map.GetBlocksX(), 2);
    EXPECT_EQ(map.GetBlocksZ(), 1);
    EXPECT_EQ(map.GetOrigin(), V3DVECTOR3(-40, 0, 24));
    TickAbove(map, 20, 12);
    ASSERT_EQ(map.GetActiveBlocks().size(), 2u);

    const CHLGrassTypeParams& params = map.GetType()->GetParams();
    for (const CHLGrassBlock* pBlock : map.GetActiveBlocks()) {
        EXPECT_EQ(pBlock->GetBladeCount(), 256);
        for (const GrassVertex& vertex : pBlock->GetVerts()) {
            // Every blade stands within half a cell of its cell and is at most (1 + variation) x size tall.
            ASSERT_GE(vertex.pos.x, -40 - 1 - 0.6f * (1 + params.fSizeVariation));
            ASSERT_LT(vertex.pos.x, -40 + 32 * 2 + 1 + 0.6f * (1 + params.fSizeVariation));
            ASSERT_LE(vertex.pos.z, 24 + 1 + 0.6f * (1 + params.fSizeVariation));
            ASSERT_GT(vertex.pos.z, 24 - 16 * 2 - 1 - 0.6f * (1 + params.fSizeVariation));
            ASSERT_GE(vertex.pos.y, -0.021f);
            ASSERT_LE(vertex.pos.y, (1 + params.fSizeVariation) * GrassRig::kBladeHeight);
            ASSERT_GE(vertex.fWave, 0);
            ASSERT_LT(vertex.fWave, 80);
            ASSERT_EQ(vertex.fWave, std::floor(vertex.fWave));
        }
    }
}

TEST_F(GrassBitsMap, RefusesSizesThatAreNotPositive)
{
    CHLGrassTypeParams params;
    CHLGrassType& type = *m_rig.AddType(params);
    CHLGrassBitsMap map;
    EXPECT_FALSE(map.Init(&m_rig.Device(), &type, 0, g_vOrigin, 0, 16, 16));
    EXPECT_FALSE(map.Init(&m_rig.Device(), &type, 0, g_vOrigin, 1, -16, 16));
    EXPECT_FALSE(map.Init(&m_rig.Device(), &type, 0, g_vOrigin, 1, 16, -16));
    EXPECT_TRUE(map.Init(&m_rig.Device(), &type, 0, g_vOrigin, 1, 0, 0));
    EXPECT_TRUE(map.Tick(g_vOrigin));
}

} // namespace

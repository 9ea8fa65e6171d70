#include "formats/engine/TgaWriter.h"
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "formats/scene/world/SceneWriter.h"
#include "formats/terrain/WaterWriter.h"
#include "platform/os/FileSystem.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/plants/CHLGrassBitsMap.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCSceneBlock.h"
#include "scene/world/CHCWorld.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/FileLayerTest.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/water/V3DTerrainWater.h"

#include <optional>

namespace {

using List = SceneList;
using Block = CHCSceneBlock::List;

constexpr std::uint32_t kPond = 7;
constexpr std::uint32_t kMeadow = 8;
constexpr std::uint32_t kSky = 9;
constexpr std::uint32_t kFlock = 10;
constexpr std::uint32_t kRoute = 11;

/// A pond 2 deep at the centre, 20 units square.
WaterAreaDesc Pond()
{
    return {.iID = 99, .fHeight = 2, .iWidth = 2, .fCellSize = 10, .vCentre = {5, 0, 5}, .aCells = {1, 1, 1, 1}};
}

/// A checker of 16 x 4 cells.
GrassAreaDesc Meadow()
{
    GrassAreaDesc desc;
    desc.vCentre = {-5, 0, -5};
    desc.fCellSize = 0.5f;
    desc.uWidth = 16;
    desc.uHeight = 4;
    desc.aBits = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    return desc;
}

BoxAreaDesc Sky()
{
    BoxAreaDesc desc;
    desc.vExtents = {1000, 1000, 1000};
    desc.aFog = {{{20, 100, 0.5f, 0xFF102030}, {20, 100, 0.5f, 0xFF102030}}};
    return desc;
}

/// The pond, the meadow and the sky as a companion of that version holds them, each named by every block.
void PutObjects(SceneDesc& scene, std::uint32_t uCompanionVersion)
{
    scene.uCompanionVersion = uCompanionVersion;
    scene.aGrassKinds = {{}};
    scene.aObjects.clear();
    scene.aSubTerrains.clear();
    GrassAreaDesc meadow = Meadow();
    if (uCompanionVersion >= 7) {
        const auto water = EncodeWaterArea(Pond());
        scene.aSubTerrains = {{"tiny_water.dat", 1, false, {water}},
                              {"tiny_grass.dat", 2, true, {{1, 2, 3}, EncodeGrassBits(meadow.aBits, 2, true)}}};
        meadow.uFile = 1;
        meadow.uEntry = 1;
        scene.aObjects = {EncodeSubTerrainPointer(0, 0)};
    } else {
        scene.aObjects = {EncodeWaterArea(Pond())};
    }
    scene.aObjects.push_back(EncodeGrassArea(meadow, uCompanionVersion));
    scene.aObjects.push_back(EncodeBoxArea(Sky(), uCompanionVersion));
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2);
    route.strName = "Round";
    CritterGroupDesc flock;
    flock.iRouteID = static_cast<std::int32_t>(kRoute);
    scene.aObjects.push_back(EncodeCritterGroup(flock, scene.uVersion));
    scene.aObjects.push_back(EncodeBezierRoute(route, scene.uVersion));
    scene.aBlocks.resize(scene.uRows * scene.uColumns);
    for (SceneBlockDesc& block : scene.aBlocks) {
        block.List(List::WaterAreas) = {{kPond, 0}};
        block.List(List::GrassAreas) = {{kMeadow, 1}};
        block.List(List::BoxAreas) = {{kSky, 2}};
        block.List(List::CritterGroups) = {{kFlock, 3}};
        block.List(List::Routes) = {{kRoute, 4}};
    }
}

class Scene : public FileLayerTest {
protected:
    Scene() : m_rig(m_folder), m_host(m_rig) {}

    bool Load()
    {
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    CHCScene& TheScene() const { return *m_pWorld->GetScene(); }

    /// Two blocks side by side.
    void TwoBlocks()
    {
        m_files.scene.uColumns = 2;
        m_files.scene.fWidth = 1024;
        m_files.scene.aBlocks.resize(2);
    }

    TerrainRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    std::optional<CHCWorld> m_pWorld;
};

TEST_F(Scene, AnObjectThatTwoBlocksNameLoadsOnceAndStaysUntilBothAreGone)
{
    TwoBlocks();
    PutObjects(m_files.scene, 15);
    ASSERT_TRUE(Load()) << m_log.Text();
    CHCScene& scene = TheScene();
    ASSERT_EQ(scene.GetBlocks().size(), 2u);
    for (const std::uint32_t id : {kPond, kMeadow, kSky, kFlock, kRoute}) {
        ASSERT_NE(scene.GetSceneObject(id), nullptr) << id;
        EXPECT_EQ(scene.GetSceneObject(id)->GetRefCount(), 2) << id;
    }
    CHLGrassType* pType = m_pWorld->GetGrassLand()->FindGrassType(0);
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->GetBitsMaps().size(), 1u);

    scene.GetBlocks()[0]->Release();
    for (const std::uint32_t id : {kPond, kMeadow, kSky, kFlock, kRoute})
        EXPECT_EQ(scene.GetSceneObject(id)->GetRefCount(), 1) << id;
    EXPECT_TRUE(m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5}));

    scene.GetBlocks()[1]->Release();
    for (const std::uint32_t id : {kPond, kMeadow, kSky, kFlock, kRoute})
        EXPECT_EQ(scene.GetSceneObject(id), nullptr) << id;
    EXPECT_FALSE(m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5}));
    EXPECT_TRUE(pType->GetBitsMaps().empty());
}

TEST_F(Scene, ASpotThatTwoBlocksNameIsTheManagersUntilBothAreGone)
{
    constexpr std::uint32_t kSpot = 12;
    m_folder.Write("spot.bmp", EncodeTga(image::Picture(4, 4, kColorWhite)));
    TwoBlocks();
    // Its record: id, place, direction, three words, a route, a colour and two names.
    m_files.scene.aObjects = {ByteBuilder()
                                  .U32(kSpot)
                                  .Floats({0, 10, 0, 0, -1, 0})
                                  .Zeros(12)
                                  .I32(-1)
                                  .U32(0xFFFF8000)
                                  .String("")
                                  .String("spot.bmp")};
    for (SceneBlockDesc& block : m_files.scene.aBlocks)
        block.List(List::SpotCtrls) = {{kSpot, 0}};
    ASSERT_TRUE(Load()) << m_log.Text();
    CHCScene& scene = TheScene();
    ASSERT_NE(scene.GetSceneObject(kSpot), nullptr);
    EXPECT_EQ(scene.GetSceneObject(kSpot)->GetType(), CHCSceneObject::Type::SpotCtrl);
    EXPECT_EQ(scene.GetSceneObject(kSpot)->GetRefCount(), 2);
    scene.GetBlocks()[0]->Release();
    EXPECT_NE(m_pWorld->GetOrnamentMan()->GetSpotCtrl(kSpot), nullptr);
    scene.GetBlocks()[1]->Release();
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetSpotCtrl(kSpot), nullptr);
    EXPECT_EQ(scene.GetSceneObject(kSpot), nullptr);
}

TEST_F(Scene, WhatVersionsSixAndFifteenBothHoldLoadsAlike)
{
    struct Loaded {
        bool bUnderWater = false;
        float fWaterHeight = 0;
        std::vector<bool> aCells = {};
        V3DVECTOR3 vCentre = {};
        std::uint32_t dwFog = 0;
    };
    const auto load = [&](std::uint32_t uVersion) {
        m_files.scene.uVersion = uVersion;
        PutObjects(m_files.scene, uVersion);
        EXPECT_TRUE(Load()) << uVersion << m_log.Text();
        Loaded loaded;
        loaded.bUnderWater = m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5});
        loaded.fWaterHeight = m_pWorld->GetTerrainWater()->GetWaterHeight({5, 1, 5});
        const CHLGrassType* pType = m_pWorld->GetGrassLand()->FindGrassType(0);
        EXPECT_TRUE(pType && pType->GetBitsMaps().size() == 1) << uVersion;
        if (pType && !pType->GetBitsMaps().empty()) {
            const CHLGrassBitsMap& map = *pType->GetBitsMaps()[0];
            loaded.vCentre = map.GetCenter();
            for (int row = 0; row < map.GetHeight(); ++row) {
                for (int column = 0; column < map.GetWidth(); ++column)
                    loaded.aCells.push_back(map.IsCellSet(column, row));
            }
        }
        m_rig.camera.SetPos({0, 10, 0});
        m_pWorld->SetDayNight(0);
        m_pWorld->Tick(30);
        loaded.dwFog = m_rig.Device().GetFogColor();
        return loaded;
    };
    const Loaded older = load(6);
    const Loaded newer = load(15);
    EXPECT_TRUE(older.bUnderWater);
    EXPECT_EQ(older.fWaterHeight, 2);
    EXPECT_EQ(std::count(older.aCells.begin(), older.aCells.end(), true), 32);
    EXPECT_EQ(older.dwFog, 0xFF102030u);
    EXPECT_EQ(newer.bUnderWater, older.bUnderWater);
    EXPECT_EQ(newer.fWaterHeight, older.fWaterHeight);
    EXPECT_EQ(newer.aCells, older.aCells);
    EXPECT_EQ(newer.vCentre, older.vCentre);
    EXPECT_EQ(newer.dwFog, older.dwFog);
}

TEST_F(Scene, RefusesAVersionAfterFifteenNamingBoth)
{
    m_files.scene.uVersion = 16;
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_log.Contains("CHCScene::OpenSceneFile, Wrong version. 15 is wanted but 16 is given."));
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to open scene file."));

    m_files.scene.uVersion = 15;
    m_files.scene.uCompanionVersion = 16;
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_log.Contains("CHCScene::OpenBSDFile, Wrong version. 15 is wanted but 16 is given."));
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to open water file.")) << m_log.Text();
}

TEST_F(Scene, RefusesEveryCutOfItsHeadersAndBlockOffsets)
{
    const SceneFiles whole = EncodeScene(m_files.scene);
    // The header and the offset of its one block.
    for (std::size_t length = 0; length < 116 + 4; length += 3) {
        m_files.Write(m_folder);
        m_folder.Write(SmallWorld::kPath, ByteView(whole.scene).first(length));
        CHCWorld world(m_host);
        EXPECT_FALSE(world.LoadWorld(SmallWorld::kPath)) << length;
    }
    for (std::size_t length = 0; length < 72; length += 5) {
        m_files.Write(m_folder);
        m_folder.Write("Maps\\tiny.hcbsd", ByteView(whole.companion).first(length));
        CHCWorld world(m_host);
        EXPECT_FALSE(world.LoadWorld(SmallWorld::kPath)) << length;
    }
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to load block offsets."));
    EXPECT_TRUE(m_log.Contains("CHCScene::OpenBSDFile, Failed to read file header"));
}

/// The header of a scene of version 15, one row of `columns` blocks of 512, without its tag.
Bytes SceneHeader(std::uint32_t columns, std::uint32_t treeTable, std::uint32_t grassTable, std::uint32_t trees,
                  std::uint32_t grasses)
{
    ByteBuilder header;
    header.U32(0x48435744).U32(15).Floats({512.0f * static_cast<float>(columns), 512, 512}).U32(0);
    header.U32(columns).U32(1).U32(columns).U32(treeTable).U32(grassTable).U32(trees).U32(grasses).U32(0).Zeros(60);
    return header.Build();
}

/// A block of version 15 that names `boxAreas` pairs of an id and an offset in the companion.
Bytes SceneBlock(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> boxAreas)
{
    ByteBuilder block;
    block.Zeros(5 * 4).U32(static_cast<std::uint32_t>(boxAreas.size())).Zeros(7 * 4);
    for (const auto& [id, offset] : boxAreas)
        block.U32(id).U32(offset);
    return block.Build();
}

TEST_F(Scene, ATaggedSceneFileGivesEachBlockItsOwnLists)
{
    TwoBlocks();
    m_files.scene.aObjects = {EncodeBoxArea(Sky(), 15)};
    m_files.Write(m_folder);
    // The companion has no sub-terrain names: its one record follows its 72-byte header.
    constexpr std::uint32_t kSkyInCompanion = 72;
    // Positions count the tag: the header lies at 4, the offsets at 120, the first block at 128.
    const Bytes first = SceneBlock({{kSky, kSkyInCompanion}});
    const auto second = static_cast<std::uint32_t>(128 + first.size());
    const Bytes scene = ByteBuilder()
                            .Text("MOXB")
                            .Append(SceneHeader(2, 128, 128, 0, 0))
                            .U32(128)
                            .U32(second)
                            .Append(first)
                            .Append(SceneBlock({}));
    m_folder.Write(SmallWorld::kPath, scene);

    m_pWorld.emplace(m_host);
    ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath)) << m_log.Text();
    ASSERT_EQ(TheScene().GetBlocks().size(), 2u);
    EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky});
    EXPECT_TRUE(TheScene().GetBlocks()[1]->GetIDs(Block::BoxAreas).empty());
    EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << m_log.Text();
}

TEST_F(Scene, ATableOfKindsCutShortLoadsOnWithEmptyNames)
{
    m_files.Write(m_folder);
    const Bytes block = SceneBlock({});
    const auto tables = static_cast<std::uint32_t>(116 + 4 + block.size());
    const Bytes trees = ByteBuilder().String("oak").String("oak.spt").String("fir").String("fir.spt");
    const Bytes grasses = ByteBuilder()
                              .U8(1)
                              .Zeros(3)
                              .U32(84)
                              .Floats({1, 0.2f, 1, 60})
                              .String("grasses\\blade.mox")
                              .U8(1)
                              .Zeros(3)
                              .U32(50)
                              .Floats({2, 0.2f, 1, 60})
                              .String("grasses\\tall.mox");
    // The table that comes last is cut in its second record.
    const auto load = [&](bool bGrassLast, std::uint32_t treeCount) {
        const Bytes& front = bGrassLast ? trees : grasses;
        const Bytes& back = bGrassLast ? grasses : trees;
        const std::uint32_t backAt = tables + static_cast<std::uint32_t>(front.size());
        const Bytes scene =
            ByteBuilder()
                .Append(SceneHeader(1, bGrassLast ? tables : backAt, bGrassLast ? backAt : tables, treeCount, 2))
                .U32(116 + 4)
                .Append(block)
                .Append(front)
                .Append(ByteView(back).first(back.size() - 6));
        m_folder.Write(SmallWorld::kPath, scene);
        m_log.Clear();
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    };

    ASSERT_TRUE(load(true, 2)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Tree and grass type data is cut short")) << m_log.Text();
    const auto& kinds = TheScene().GetGrassKinds();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_STREQ(kinds[0].strModel.c_str(), "grasses\\blade.mox");
    EXPECT_EQ(kinds[0].params.iAlphaRef, 84);
    EXPECT_TRUE(kinds[0].params.bAlphaBlend);
    EXPECT_STREQ(kinds[1].strModel.c_str(), "");
    EXPECT_EQ(kinds[1].params.iAlphaRef, 0);
    EXPECT_EQ(kinds[1].params.fSize, 0.0f);
    EXPECT_STREQ(TheScene().GetTreeKinds()[1].strSecond.c_str(), "fir.spt");

    ASSERT_TRUE(load(false, 2)) << m_log.Text();
    ASSERT_EQ(TheScene().GetTreeKinds().size(), 2u);
    EXPECT_STREQ(TheScene().GetTreeKinds()[0].strSecond.c_str(), "oak.spt");
    EXPECT_STREQ(TheScene().GetTreeKinds()[1].strFirst.c_str(), "");
    EXPECT_STREQ(TheScene().GetGrassKinds()[1].strModel.c_str(), "grasses\\tall.mox");
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Tree and grass type data is cut short"));

    // More kinds than the whole file could hold cannot be made.
    EXPECT_FALSE(load(false, 1u << 28));
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to load tree and grass type data.")) << m_log.Text();
}

TEST_F(Scene, FillsTheWindowAroundTheStageOnce)
{
    struct Case {
        std::uint32_t uRows;
        std::uint32_t uColumns;
        float fBlockSize;
        CHCScene::BlockRect expected;
    };
    const Case cases[] = {
        {1, 1, 512, {0, 0, 1, 1}},
        {3, 4, 100, {0, 0, 4, 3}},      // a grid smaller than the window
        {30, 30, 100, {5, 5, 26, 26}},  // 10 blocks to each side of block 15
        {30, 40, 100, {10, 5, 31, 26}}, // the stage lies in column 20
    };
    for (const Case& c : cases) {
        m_files.scene.uRows = c.uRows;
        m_files.scene.uColumns = c.uColumns;
        m_files.scene.fBlockSize = c.fBlockSize;
        m_files.scene.fWidth = static_cast<float>(c.uColumns) * c.fBlockSize;
        m_files.scene.fLength = static_cast<float>(c.uRows) * c.fBlockSize;
        m_files.scene.aBlocks.clear();
        ASSERT_TRUE(Load());
        const CHCScene::BlockRect& rect = TheScene().GetBlockRect();
        EXPECT_EQ(std::tie(rect.iFirstColumn, rect.iFirstRow, rect.iEndColumn, rect.iEndRow),
                  std::tie(c.expected.iFirstColumn, c.expected.iFirstRow, c.expected.iEndColumn, c.expected.iEndRow))
            << c.uRows << " x " << c.uColumns;
        const auto cells =
            static_cast<std::size_t>((rect.iEndColumn - rect.iFirstColumn) * (rect.iEndRow - rect.iFirstRow));
        EXPECT_EQ(TheScene().GetBlocks().size(), cells);
    }
}

TEST_F(Scene, TakesTheWholeGridWhenItsSizesAreOutOfAllMeasure)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInfinity = std::numeric_limits<float>::infinity();
    const std::array<std::pair<float, float>, 5> cases = {{
        {kNaN, 512}, {kInfinity, 512}, {-kInfinity, 512}, {1e30f, 512}, {1024, 1e-30f}, // width, block size
    }};
    for (const auto& [fWidth, fBlockSize] : cases) {
        m_files.scene.fWidth = fWidth;
        m_files.scene.fBlockSize = fBlockSize;
        m_files.scene.uRows = 2;
        m_files.scene.uColumns = 2;
        m_files.scene.aBlocks.clear();
        ASSERT_TRUE(Load()) << fWidth << ", " << fBlockSize;
        const CHCScene::BlockRect& rect = TheScene().GetBlockRect();
        EXPECT_EQ(std::tie(rect.iFirstColumn, rect.iFirstRow, rect.iEndColumn, rect.iEndRow),
                  std::make_tuple(0, 0, 2, 2))
            << fWidth << ", " << fBlockSize;
        EXPECT_EQ(TheScene().GetBlocks().size(), 4u);
    }
}

TEST_F(Scene, BeforeVersionFourABlockHasSixListsAndAShortHeader)
{
    m_files.scene.uVersion = 3;
    PutObjects(m_files.scene, 3);
    ASSERT_TRUE(Load()) << m_log.Text();
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(Block::WaterAreas), std::vector<std::uint32_t>{kPond});
    EXPECT_EQ(block.GetIDs(Block::GrassAreas), std::vector<std::uint32_t>{kMeadow});
    EXPECT_EQ(block.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky});
    EXPECT_EQ(block.GetCount(Block::Routes), 0u);
    EXPECT_EQ(block.GetLoadedFlags(), 0xFFFu);
}

TEST_F(Scene, BeforeVersionFourABlockListsEveryOrnamentAndTheFirstKeepsTheIdZero)
{
    m_files.scene.uVersion = 3;
    PutObjects(m_files.scene, 3);
    // Eight bytes not used, place, direction and up, then the model's name.
    const Bytes ornament = ByteBuilder().Zeros(8).Floats({1, 0, 1, 0, 0, 1, 0, 1, 0}).String("props\\lamp.umd");
    m_files.scene.aBlocks[0].List(List::Ornaments) = {{.record = ornament}, {.record = ornament}};
    ASSERT_TRUE(Load()) << m_log.Text();
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(Block::Ornaments), (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(block.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky}) << "read from its place";
    const CHCSceneObject* pFirst = TheScene().GetSceneObject(0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetType(), CHCSceneObject::Type::Ornament);
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetOrnament(0), pFirst);
    EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << m_log.Text();

    TheScene().GetBlocks()[0]->Release();
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetOrnament(0), nullptr);
}

TEST_F(Scene, RefusesASubTerrainFileOfALaterVersion)
{
    PutObjects(m_files.scene, 15);
    m_files.scene.aSubTerrains[0].uVersion = 3;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(TheScene().GetBlocks()[0]->GetIDs(Block::WaterAreas).empty());
    EXPECT_TRUE(m_log.Contains("CHCScene::PrepareSubTerrainData, Wrong file version 3")) << m_log.Text();
}

TEST_F(Scene, AMissingSubTerrainFileFailsOnlyItsObjects)
{
    PutObjects(m_files.scene, 15);
    m_files.Write(m_folder);
    ASSERT_TRUE(os::RemoveFile("Maps\\tiny_water.dat"));
    m_pWorld.emplace(m_host);
    ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath));
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_TRUE(block.GetIDs(Block::WaterAreas).empty());
    EXPECT_EQ(block.GetIDs(Block::GrassAreas), std::vector<std::uint32_t>{kMeadow});
    EXPECT_EQ(block.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky});
    EXPECT_TRUE(m_log.Contains("CHCScene::PrepareSubTerrainData, failed to open file tiny_water.dat"));
    EXPECT_TRUE(m_log.Contains("CHCScene::LoadWaterArea, failed to call PrepareSubTerrainData()"));
}

TEST_F(Scene, RefusesAGrassMapOfAnotherSizeOrThatDoesNotUnpack)
{
    for (const bool bBadStream : {false, true}) {
        PutObjects(m_files.scene, 15);
        SubTerrainDesc& grass = m_files.scene.aSubTerrains[1];
        if (bBadStream)
            grass.aEntries[1] = EncodeGrassBits(Meadow().aBits, 2, false, 8);
        else
            grass.aEntries[1] = EncodeGrassBits(Meadow().aBits, 2, true, 9);
        m_log.Clear();
        ASSERT_TRUE(Load());
        EXPECT_TRUE(TheScene().GetBlocks()[0]->GetIDs(Block::GrassAreas).empty());
        EXPECT_EQ(m_log.Contains("failed to load grass bit map from file tiny_grass.dat"), bBadStream) << m_log.Text();
        EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::BoxAreas).size(), 1u) << "the block goes on";
    }
}

TEST_F(Scene, AListCutShortEndsTheBlockAndKeepsWhatLoaded)
{
    PutObjects(m_files.scene, 15);
    SceneFiles files = EncodeScene(m_files.scene);
    // The block is last: cut off its grass area and all that follows, a critter group and a route.
    files.scene.resize(files.scene.size() - 3 * 8);
    m_files.Write(m_folder);
    m_folder.Write(SmallWorld::kPath, files.scene);
    m_pWorld.emplace(m_host);
    ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath));
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(Block::BoxAreas).size(), 1u);
    EXPECT_TRUE(block.GetIDs(Block::GrassAreas).empty());
    const std::uint32_t dwLoaded = CHCSceneBlock::FlagOf(Block::Trees) | CHCSceneBlock::FlagOf(Block::WaterAreas)
                                   | CHCSceneBlock::FlagOf(Block::Ornaments) | CHCSceneBlock::FlagOf(Block::BoxAreas);
    EXPECT_EQ(block.GetLoadedFlags(), dwLoaded);
    EXPECT_EQ(m_log.Count("CHCSceneBlock::Load, failed to load"), 1) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("CHCSceneBlock::Load, failed to load grass area data in block"));
}

/// A scene on its own, whose world holds no water: box areas alone load.
class FarBlocks : public Scene {
protected:
    /// One block of 512 whose centre lies at x on the axis, and the stage at the origin.
    const CHCSceneBlock* LoadAt(float x)
    {
        // An ornament whose record is cut short, named like the box area by id and offset.
        m_files.scene.aObjects = {EncodeBoxArea(Sky(), 15), SceneBytes(4)};
        m_files.scene.aBlocks = {{}};
        m_files.scene.aBlocks[0].List(List::Ornaments) = {{5, 1}};
        m_files.scene.aBlocks[0].List(List::BoxAreas) = {{kSky, 0}};
        m_files.scene.aBlocks[0].List(List::Effects) = {{.record = SceneBytes(60 + 4)}}; // and an empty name
        // Two names, and a spot after them.
        SceneBytes script(40);
        for (const int byte : std::initializer_list<int>{3, 0, 0, 0, 'a', 'b', 'c', 1, 0, 0, 0, 'x'})
            script.push_back(static_cast<std::uint8_t>(byte));
        m_files.scene.aBlocks[0].List(List::ScriptEffects) = {{.record = script}, {.record = script}};
        m_files.scene.aBlocks[0].List(List::SpotCtrls) = {{4, 0}};
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        m_pScene = std::make_unique<CHCScene>(*m_pWorld);
        if (!m_pScene->Load(SmallWorld::kPath, x, 0) || m_pScene->GetBlocks().size() != 1)
            return nullptr;
        return m_pScene->GetBlocks()[0].get();
    }

    std::unique_ptr<CHCScene> m_pScene;
};

TEST_F(FarBlocks, PassOverTheirListsBeyondTwoThousand)
{
    // The block's edge lies 256 nearer than its centre.
    const CHCSceneBlock* pNear = LoadAt(2256);
    ASSERT_NE(pNear, nullptr);
    EXPECT_EQ(pNear->GetIDs(Block::BoxAreas).size(), 1u);
    EXPECT_TRUE(pNear->GetLoadedFlags() & CHCSceneBlock::FlagOf(Block::BoxAreas));

    const CHCSceneBlock* pFar = LoadAt(2256.5f);
    ASSERT_NE(pFar, nullptr);
    EXPECT_TRUE(pFar->GetIDs(Block::BoxAreas).empty());
    EXPECT_EQ(pFar->GetLoadedFlags() & CHCSceneBlock::FlagOf(Block::BoxAreas), 0u);
    EXPECT_EQ(m_pScene->GetSceneObject(kSky), nullptr);
    EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << m_log.Text();
}

} // namespace

/*
 * Loads small worlds through CHCWorld or CHCScene and checks the blocks, objects, managers and log
 * texts that result, for scene versions 3 to 15 and for files that are cut, of a later version or
 * at odds with one another. The first tests mostly describe a scene in a SceneDesc and let the
 * writer encode it. The later ones spell the bytes out by hand, compare them with the writer's and
 * then load the handmade bytes, so that an error shared by writer and reader cannot hide. In both,
 * the files must lie in the test folder before the world loads, and a new world is made for each
 * load. Blocks name their objects by an id and a place in the companion, and the objects are
 * looked up by that id afterwards.
 */
#include "formats/engine/TgaWriter.h"
#include "formats/scene/collision/LitObjectWriter.h"
#include "formats/scene/critters/CritterWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "formats/scene/world/PlacedObjectWriter.h"
#include "formats/scene/world/SceneWriter.h"
#include "formats/terrain/WaterWriter.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLCritterKind.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/ornaments/CHCOrnament.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/ornaments/OrnamentRecords.h"
#include "scene/plants/CHLGrassBitsMap.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCBoxArea.h"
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

// The ids by which blocks name these objects. They have nothing to do with the index into aObjects
// that stands beside them in a list: the pond is id 7 but object 0.
constexpr std::uint32_t kPond = 7;
constexpr std::uint32_t kMeadow = 8;
constexpr std::uint32_t kSky = 9;
constexpr std::uint32_t kFlock = 10;
constexpr std::uint32_t kRoute = 11;

/// A pond 2 deep at the centre, 20 units square.
WaterAreaDesc Pond()
{
    // The record's own id of 99 differs from kPond on purpose of the lookup: the scene finds the
    // pond by the id in the block's list. Two cells of 10 to a side about (5, 0, 5) reach from -5
    // to 15 in x and z, so the probe point (5, 1, 5) lies inside, 1 below the surface.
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
    // Two bytes make a row of 16 cells, so the 8 bytes fill the 4 rows. 0xAA and 0x55 have 4 bits
    // set each, which gives 8 * 4 = 32 set cells.
    desc.aBits = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    return desc;
}

BoxAreaDesc Sky()
{
    BoxAreaDesc desc;
    desc.vExtents = {1000, 1000, 1000};
    // Both fog sets are alike, so the colour that ends up on the device is 0xFF102030 whichever of
    // the two is in force.
    desc.aFog = {{{20, 100, 0.5f, 0xFF102030}, {20, 100, 0.5f, 0xFF102030}}};
    return desc;
}

/// The pond, the meadow and the sky as a companion of that version holds them, each named by every block.
void PutObjects(SceneDesc& scene, std::uint32_t uCompanionVersion)
{
    scene.uCompanionVersion = uCompanionVersion;
    // One grass kind with the writer's default values. The tests find it as type 0 and look for
    // the meadow's bit map there.
    scene.aGrassKinds = {{}};
    scene.aObjects.clear();
    scene.aSubTerrains.clear();
    GrassAreaDesc meadow = Meadow();
    // From companion version 7 the pond and the meadow's bits go into sub-terrain files, and the
    // companion keeps a file number and an entry number for each. Before that the companion holds
    // the data itself.
    if (uCompanionVersion >= 7) {
        const auto water = EncodeWaterArea(Pond());
        // The first entry of the grass file is three bytes that belong to no object, so the
        // meadow's bits can be found only by following its entry number 1.
        scene.aSubTerrains = {{"tiny_water.dat", 1, false, {water}},
                              {"tiny_grass.dat", 2, true, {{1, 2, 3}, EncodeGrassBits(meadow.aBits, 2, true)}}};
        meadow.uFile = 1;
        meadow.uEntry = 1;
        scene.aObjects = {EncodeSubTerrainPointer(0, 0)};
    } else {
        scene.aObjects = {EncodeWaterArea(Pond())};
    }
    // The order in which the records are added fixes the indices used in the block lists below:
    // water 0, grass 1, sky 2, flock 3, route 4. A record put in between shifts those after it.
    scene.aObjects.push_back(EncodeGrassArea(meadow, uCompanionVersion));
    scene.aObjects.push_back(EncodeBoxArea(Sky(), uCompanionVersion));
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2);
    route.strName = "Round";
    CritterGroupDesc flock;
    // The flock names its route by the id that the blocks give the route, not by its index among
    // the objects.
    flock.iRouteID = static_cast<std::int32_t>(kRoute);
    // Groups and routes are laid out by the scene's version, unlike the grass and the sky, which
    // go by the companion's. A caller therefore sets uVersion before it calls this function.
    scene.aObjects.push_back(EncodeCritterGroup(flock, scene.uVersion));
    scene.aObjects.push_back(EncodeBezierRoute(route, scene.uVersion));
    // There is one block for each cell of the grid, and each gets the same lists. A test that
    // wants two blocks calls TwoBlocks first; otherwise the second one would name no objects.
    scene.aBlocks.resize(scene.uRows * scene.uColumns);
    for (SceneBlockDesc& block : scene.aBlocks) {
        block.List(List::WaterAreas) = {{kPond, 0}};
        block.List(List::GrassAreas) = {{kMeadow, 1}};
        block.List(List::BoxAreas) = {{kSky, 2}};
        block.List(List::CritterGroups) = {{kFlock, 3}};
        block.List(List::Routes) = {{kRoute, 4}};
    }
}

// Runs a test on a world whose files come from the description in m_files. A test changes that
// description, calls Load and then looks at the scene through TheScene or at the managers through
// m_pWorld.
class Scene : public FileLayerTest {
protected:
    Scene() : m_rig(m_folder), m_host(m_rig) {}

    bool Load()
    {
        // The files are written first because the world reads them from the folder. The emplace
        // then destroys the world of an earlier call before it builds the new one, so a test may
        // load many times, but pointers into the former world end here. LoadWorld is not tried
        // when Init fails.
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    // Follows the pointers without a check, so it may be called only after a load that succeeded.
    CHCScene& TheScene() const { return *m_pWorld->GetScene(); }

    /// Two blocks side by side.
    void TwoBlocks()
    {
        // The width has to grow with the columns: 1024 over 2 columns leaves 512 for each block.
        m_files.scene.uColumns = 2;
        m_files.scene.fWidth = 1024;
        m_files.scene.aBlocks.resize(2);
    }

    // The host is built on the rig and the world on the host. Members are built from top to bottom
    // and destroyed from bottom to top, so the world goes while the two that it was given are
    // still there.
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
    // Both blocks list the same five ids. An object is made for the first of them and the second
    // adds a reference, hence a count of 2.
    for (const std::uint32_t id : {kPond, kMeadow, kSky, kFlock, kRoute}) {
        ASSERT_NE(scene.GetSceneObject(id), nullptr) << id;
        EXPECT_EQ(scene.GetSceneObject(id)->GetRefCount(), 2) << id;
    }
    CHLGrassType* pType = m_pWorld->GetGrassLand()->FindGrassType(0);
    ASSERT_NE(pType, nullptr);
    // One map and not two: the second block that names the meadow must not hand its bits to the
    // grass type again.
    EXPECT_EQ(pType->GetBitsMaps().size(), 1u);

    // Releasing a block gives back one reference for each object that it names. What the objects
    // put into the world stays in place, so the probe point is still under water.
    scene.GetBlocks()[0]->Release();
    for (const std::uint32_t id : {kPond, kMeadow, kSky, kFlock, kRoute})
        EXPECT_EQ(scene.GetSceneObject(id)->GetRefCount(), 1) << id;
    EXPECT_TRUE(m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5}));

    // With the last reference the objects leave the scene, and with them the water and the grass
    // bits that they had added elsewhere. The grass type itself stays, so pType can still be asked
    // for its maps.
    scene.GetBlocks()[1]->Release();
    for (const std::uint32_t id : {kPond, kMeadow, kSky, kFlock, kRoute})
        EXPECT_EQ(scene.GetSceneObject(id), nullptr) << id;
    EXPECT_FALSE(m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5}));
    EXPECT_TRUE(pType->GetBitsMaps().empty());
}

TEST_F(Scene, ASpotThatTwoBlocksNameIsTheManagersUntilBothAreGone)
{
    constexpr std::uint32_t kSpot = 12;
    // Put into the folder before the load, so that the texture named by the spot's record is there
    // when the block reads the spot.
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
    // The 0 is the index of the only record in aObjects; both blocks point at that same record.
    for (SceneBlockDesc& block : m_files.scene.aBlocks)
        block.List(List::SpotCtrls) = {{kSpot, 0}};
    ASSERT_TRUE(Load()) << m_log.Text();
    CHCScene& scene = TheScene();
    ASSERT_NE(scene.GetSceneObject(kSpot), nullptr);
    EXPECT_EQ(scene.GetSceneObject(kSpot)->GetType(), CHCSceneObject::Type::SpotCtrl);
    EXPECT_EQ(scene.GetSceneObject(kSpot)->GetRefCount(), 2);
    scene.GetBlocks()[0]->Release();
    // The spot is looked up in the ornament manager here, not in the scene, to show that the two
    // agree: the manager holds it while one reference is left and lets go of it together with the
    // scene.
    EXPECT_NE(m_pWorld->GetOrnamentMan()->GetSpotCtrl(kSpot), nullptr);
    scene.GetBlocks()[1]->Release();
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetSpotCtrl(kSpot), nullptr);
    EXPECT_EQ(scene.GetSceneObject(kSpot), nullptr);
}

TEST_F(Scene, WhatVersionsSixAndFifteenBothHoldLoadsAlike)
{
    // What a load left behind, copied out as plain values. The next load replaces the world, so a
    // pointer or reference into the first one could not be compared with the second.
    struct Loaded {
        bool bUnderWater = false;
        float fWaterHeight = 0;
        std::vector<bool> aCells = {};
        std::pair<int, int> size = {};
        V3DVECTOR3 vCentre = {};
        std::uint32_t dwFog = 0;
    };
    const auto load = [&](std::uint32_t uVersion) {
        // The version is set before PutObjects runs, because that function reads it to lay out the
        // flock and the route.
        m_files.scene.uVersion = uVersion;
        PutObjects(m_files.scene, uVersion);
        // An ASSERT cannot stand in a lambda that returns a value, so a failure is noted and the
        // work goes on. That is why the grass type and its map are tested once more before they
        // are used.
        EXPECT_TRUE(Load()) << uVersion << m_log.Text();
        Loaded loaded;
        loaded.bUnderWater = m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5});
        loaded.fWaterHeight = m_pWorld->GetTerrainWater()->GetWaterHeight({5, 1, 5});
        const CHLGrassType* pType = m_pWorld->GetGrassLand()->FindGrassType(0);
        EXPECT_TRUE(pType && pType->GetBitsMaps().size() == 1) << uVersion;
        if (pType && !pType->GetBitsMaps().empty()) {
            const CHLGrassBitsMap& map = *pType->GetBitsMaps()[0];
            loaded.vCentre = map.GetCenter();
            loaded.size = {map.GetWidth(), map.GetHeight()};
            for (int row = 0; row < map.GetHeight(); ++row) {
                for (int column = 0; column < map.GetWidth(); ++column)
                    loaded.aCells.push_back(map.IsCellSet(column, row));
            }
        }
        // Both loads get the same camera place, the same time of day and one tick before the fog
        // colour is read from the device, so a difference can come only from the files.
        m_rig.camera.SetPos({0, 10, 0});
        m_pWorld->SetDayNight(0);
        m_pWorld->Tick(30);
        loaded.dwFog = m_rig.Device().GetFogColor();
        return loaded;
    };
    // The older world has the pond and the plain bits in the companion, while the newer one reads
    // them from sub-terrain files, the bits compressed. Equal results show that both ways lead to
    // the same objects.
    const Loaded older = load(6);
    const Loaded newer = load(15);
    EXPECT_TRUE(older.bUnderWater);
    EXPECT_EQ(older.fWaterHeight, 2);
    EXPECT_EQ(std::count(older.aCells.begin(), older.aCells.end(), true), 32);
    EXPECT_EQ(older.size, std::pair(16, 4));
    EXPECT_EQ(newer.size, older.size);
    EXPECT_EQ(older.dwFog, 0xFF102030u);
    EXPECT_EQ(newer.bUnderWater, older.bUnderWater);
    EXPECT_EQ(newer.fWaterHeight, older.fWaterHeight);
    EXPECT_EQ(newer.aCells, older.aCells);
    EXPECT_EQ(newer.vCentre, older.vCentre);
    EXPECT_EQ(newer.dwFog, older.dwFog);
}

TEST_F(Scene, RefusesAVersionAfterFifteenNamingBoth)
{
    // 15 is the highest version that is taken. The scene file alone is too new here, and the
    // companion is left as it was.
    m_files.scene.uVersion = 16;
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_log.Contains("CHCScene::OpenSceneFile, Wrong version. 15 is wanted but 16 is given."));
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to open scene file."));

    // The scene goes back to 15, so that the second refusal can come only from the companion. The
    // scene reports that one as a failure of its water file.
    m_files.scene.uVersion = 15;
    m_files.scene.uCompanionVersion = 16;
    EXPECT_FALSE(Load());
    EXPECT_TRUE(m_log.Contains("CHCScene::OpenBSDFile, Wrong version. 15 is wanted but 16 is given."));
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to open water file.")) << m_log.Text();
}

TEST_F(Scene, RefusesEveryCutOfItsHeadersAndBlockOffsets)
{
    // Encoded once and then cut to each length in turn. The loops take only beginnings of it, so
    // it stays whole.
    const SceneFiles whole = EncodeScene(m_files.scene);
    // The header and the offset of its one block.
    for (std::size_t length = 0; length < 116 + 4; length += 3) {
        // Writes both files whole again before one of them is replaced by its beginning. Without
        // this the scene file cut in the first loop would still be there in the second, and the
        // companion would not be reached.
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
    // The length 117 is the one that gives this text: it leaves the header of 116 bytes whole and
    // cuts the offset behind it. The shorter lengths, up to 114, end inside the header.
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to load block offsets."));
    EXPECT_TRUE(m_log.Contains("CHCScene::OpenBSDFile, Failed to read file header"));
}

/// The header of a scene of version 15, one row of `columns` blocks of 512, without its tag.
Bytes SceneHeader(std::uint32_t columns, std::uint32_t treeTable, std::uint32_t grassTable, std::uint32_t trees,
                  std::uint32_t grasses)
{
    ByteBuilder header;
    // The first six words: the magic, the version, the width, the length, the block size and a
    // word left at 0. With the eight words that follow and the 60 zero bytes the header comes to
    // 14 * 4 + 60 = 116 bytes.
    header.U32(0x48435744).U32(15).Floats({512.0f * static_cast<float>(columns), 512, 512}).U32(0);
    // In order: the count of blocks, rows, columns, the positions of the tree and grass tables,
    // the counts of their records, and the flag for ornament folders, which is off here.
    header.U32(columns).U32(1).U32(columns).U32(treeTable).U32(grassTable).U32(trees).U32(grasses).U32(0).Zeros(60);
    return header.Build();
}

/// A block of version 15 that names `boxAreas` pairs of an id and an offset in the companion.
Bytes SceneBlock(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> boxAreas)
{
    ByteBuilder block;
    // A version 15 header has 13 counts, and the box areas have the sixth: five zeros before it,
    // seven after. A block without areas is thus 52 bytes, and each pair adds 8.
    block.Zeros(5 * 4).U32(static_cast<std::uint32_t>(boxAreas.size())).Zeros(7 * 4);
    for (const auto& [id, offset] : boxAreas)
        block.U32(id).U32(offset);
    return block.Build();
}

TEST_F(Scene, ATaggedSceneFileGivesEachBlockItsOwnLists)
{
    TwoBlocks();
    // The sky is the only object, so that in the companion it comes straight after the header,
    // where kSkyInCompanion expects it.
    m_files.scene.aObjects = {EncodeBoxArea(Sky(), 15)};
    m_files.Write(m_folder);
    // The companion has no sub-terrain names: its one record follows its 72-byte header.
    constexpr std::uint32_t kSkyInCompanion = 72;
    // Positions count the tag: the header lies at 4, the offsets at 120, the first block at 128.
    const Bytes first = SceneBlock({{kSky, kSkyInCompanion}});
    // The first block has 52 bytes of counts and one pair of 8, so the second one starts at 128 +
    // 60 = 188.
    const auto second = static_cast<std::uint32_t>(128 + first.size());
    const Bytes scene = ByteBuilder()
                            .Text("MOXB")
                            .Append(SceneHeader(2, 128, 128, 0, 0))
                            .U32(128)
                            .U32(second)
                            .Append(first)
                            .Append(SceneBlock({}));
    // Replaces the scene file that m_files wrote, while the companion written with it stays. Load
    // cannot be used here, since it would write the untagged scene again.
    m_folder.Write(SmallWorld::kPath, scene);

    m_pWorld.emplace(m_host);
    ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath)) << m_log.Text();
    ASSERT_EQ(TheScene().GetBlocks().size(), 2u);
    // Each block shows only what lies at its own offset. Positions taken without the four bytes of
    // the tag would read the counts from the wrong place and mix up the lists.
    EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky});
    EXPECT_TRUE(TheScene().GetBlocks()[1]->GetIDs(Block::BoxAreas).empty());
    EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << m_log.Text();
}

TEST_F(Scene, ATableOfKindsCutShortLoadsOnWithEmptyNames)
{
    m_files.Write(m_folder);
    const Bytes block = SceneBlock({});
    // The tables come after the header, the one offset and the empty block: 116 + 4 + 52 = 172.
    const auto tables = static_cast<std::uint32_t>(116 + 4 + block.size());
    const Bytes trees = ByteBuilder().String("oak").String("oak.spt").String("fir").String("fir.spt");
    const Bytes grasses = ByteBuilder()
                              .U8(1)
                              .Zeros(3)
                              .U32(84)
                              .Floats({1.5f, 0.2f, 0.75f, 60})
                              .String("grasses\\blade.mox")
                              .U8(1)
                              .Zeros(3)
                              .U32(50)
                              .Floats({2, 0.2f, 1, 60})
                              .String("grasses\\tall.mox");
    // The table that comes last is cut in its second record.
    const auto load = [&](bool bGrassLast, std::uint32_t treeCount) {
        // The two tables change places from call to call, and the header gets their positions to
        // match. The block lies before both, so the cut at the end of the file touches only the
        // table at the back.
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
        // Cleared for each load, so that a text found afterwards was written by this load and not
        // by the one before.
        m_log.Clear();
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    };

    ASSERT_TRUE(load(true, 2)) << m_log.Text();
    // A table that ends too early is reported but does not fail the load; the kinds read before
    // the cut are kept.
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Tree and grass type data is cut short")) << m_log.Text();
    const auto& kinds = TheScene().GetGrassKinds();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_STREQ(kinds[0].strModel.c_str(), "grasses\\blade.mox");
    EXPECT_EQ(kinds[0].params.iAlphaRef, 84);
    EXPECT_TRUE(kinds[0].params.bAlphaBlend);
    EXPECT_EQ(std::tuple(kinds[0].params.fSize, kinds[0].params.fSizeVariation, kinds[0].params.fSwayScale,
                         kinds[0].params.fVisibleDist),
              std::tuple(1.5f, 0.2f, 0.75f, 60.0f));
    // The 6 bytes cut off all belong to the last name, yet the second record is blank as a whole.
    // Its alpha reference of 50 and its size of 2 were still in the file and do not show.
    EXPECT_STREQ(kinds[1].strModel.c_str(), "");
    EXPECT_EQ(kinds[1].params.iAlphaRef, 0);
    EXPECT_EQ(kinds[1].params.fSize, 0.0f);
    // The tree table stood in front this time, so its second record is complete.
    EXPECT_STREQ(TheScene().GetTreeKinds()[1].strSecond.c_str(), "fir.spt");

    ASSERT_TRUE(load(false, 2)) << m_log.Text();
    ASSERT_EQ(TheScene().GetTreeKinds().size(), 2u);
    EXPECT_STREQ(TheScene().GetTreeKinds()[0].strSecond.c_str(), "oak.spt");
    // The first name, fir, was still whole in the file. It is empty all the same, since a record
    // that cannot be read to its end leaves nothing behind.
    EXPECT_STREQ(TheScene().GetTreeKinds()[1].strFirst.c_str(), "");
    EXPECT_STREQ(TheScene().GetGrassKinds()[1].strModel.c_str(), "grasses\\tall.mox");
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Tree and grass type data is cut short"));

    // More kinds than the whole file could hold cannot be made.
    EXPECT_FALSE(load(false, 1u << 28));
    // An impossible count is treated more strictly than a table cut short: here the load as a
    // whole is refused.
    EXPECT_TRUE(m_log.Contains("CHCScene::Load, Failed to load tree and grass type data.")) << m_log.Text();
}

TEST_F(Scene, FillsTheWindowAroundTheStageOnce)
{
    struct Case {
        std::uint32_t uRows;
        std::uint32_t uColumns;
        float fBlockSize;
        // The columns and rows held around the stage. The first ones belong to it and the end ones
        // do not, so {5, 5, 26, 26} is 21 blocks each way.
        CHCScene::BlockRect expected;
    };
    // The stage is at the middle of the world. For 30 x 30 blocks of 100 the middle is 1500 from
    // the edge, which is block 15, and 10 to each side gives 5 up to 25, written with the end 26.
    // For 40 columns it is 2000 / 100 = 20, hence 10 to 31. A smaller grid clips the window at its
    // edges.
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
        // The descriptions of the case before are dropped, since the grid changes its size. How
        // many blocks there are follows from the rows and columns alone.
        m_files.scene.aBlocks.clear();
        ASSERT_TRUE(Load());
        const CHCScene::BlockRect& rect = TheScene().GetBlockRect();
        EXPECT_EQ(std::tie(rect.iFirstColumn, rect.iFirstRow, rect.iEndColumn, rect.iEndRow),
                  std::tie(c.expected.iFirstColumn, c.expected.iFirstRow, c.expected.iEndColumn, c.expected.iEndRow))
            << c.uRows << " x " << c.uColumns;
        const auto cells =
            static_cast<std::size_t>((rect.iEndColumn - rect.iFirstColumn) * (rect.iEndRow - rect.iFirstRow));
        // The whole rectangle is filled by the load itself: 21 * 21 = 441 blocks out of 900 for
        // the 30 x 30 grid.
        EXPECT_EQ(TheScene().GetBlocks().size(), cells);
    }
}

TEST_F(Scene, TakesTheWholeGridWhenItsSizesAreOutOfAllMeasure)
{
    // None of these sizes gives a block column that fits an int: 1e30 / 512 is about 2e27 and 1024
    // / 1e-30 about 1e33, and the others are not finite. C++ does not define the conversion of
    // such a float to an int, so the load must come to a usable window without relying on it.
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
        // The window falls back to the full 2 x 2 grid instead of an empty one, so the 4 blocks
        // are there and the load succeeds.
        EXPECT_EQ(TheScene().GetBlocks().size(), 4u);
    }
}

TEST_F(Scene, BeforeVersionFourABlockHasSixListsAndAShortHeader)
{
    // Set before PutObjects, which then writes the companion for version 3 as well, with the pond
    // and the meadow's bits inside it.
    m_files.scene.uVersion = 3;
    PutObjects(m_files.scene, 3);
    ASSERT_TRUE(Load()) << m_log.Text();
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(Block::WaterAreas), std::vector<std::uint32_t>{kPond});
    EXPECT_EQ(block.GetIDs(Block::GrassAreas), std::vector<std::uint32_t>{kMeadow});
    EXPECT_EQ(block.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky});
    // PutObjects fills the list of routes for each version, but a block of version 3 has no count
    // for routes, so nothing of that list may turn up.
    EXPECT_EQ(block.GetCount(Block::Routes), 0u);
    // A list that the version does not have still counts as loaded. The flags come out as 0xFFF
    // here just as they do for a whole block of version 15.
    EXPECT_EQ(block.GetLoadedFlags(), 0xFFFu);
}

TEST_F(Scene, BeforeVersionFourABlockListsEveryOrnamentAndTheFirstKeepsTheIdZero)
{
    m_files.scene.uVersion = 3;
    PutObjects(m_files.scene, 3);
    // Eight bytes not used, place, direction and up, then the model's name.
    const Bytes ornament = ByteBuilder().Zeros(8).Floats({1, 0, 1, 0, 0, 1, 0, 1, 0}).String("props\\lamp.umd");
    // The same record twice. It carries no id, so both ornaments are listed under 0, and a lookup
    // by that id can give only one of them.
    m_files.scene.aBlocks[0].List(List::Ornaments) = {{.record = ornament}, {.record = ornament}};
    ASSERT_TRUE(Load()) << m_log.Text();
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(Block::Ornaments), (std::vector<std::uint32_t>{0, 0}));
    // Ornament records in the block have no stated size, as each ends with a name of its own
    // length. The box areas after them are read properly only if both records were read to their
    // last byte.
    EXPECT_EQ(block.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky}) << "read from its place";
    const CHCSceneObject* pFirst = TheScene().GetSceneObject(0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetType(), CHCSceneObject::Type::Ornament);
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetOrnament(0), pFirst);
    EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << m_log.Text();

    // The block lists the id 0 twice, and one release has to give back both entries and leave
    // nothing under that id.
    TheScene().GetBlocks()[0]->Release();
    EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetOrnament(0), nullptr);
}

TEST_F(Scene, RefusesASubTerrainFileOfALaterVersion)
{
    PutObjects(m_files.scene, 15);
    // Number 0 is the water's file. Its version 3 is one above the highest that is read, and the
    // grass file beside it keeps version 2.
    m_files.scene.aSubTerrains[0].uVersion = 3;
    // The load succeeds even so: the refused file costs the block its pond, not the world.
    ASSERT_TRUE(Load());
    EXPECT_TRUE(TheScene().GetBlocks()[0]->GetIDs(Block::WaterAreas).empty());
    EXPECT_TRUE(m_log.Contains("CHCScene::PrepareSubTerrainData, Wrong file version 3")) << m_log.Text();
}

TEST_F(Scene, AMissingSubTerrainFileFailsOnlyItsObjects)
{
    PutObjects(m_files.scene, 15);
    // Load is not used here because it writes the files itself and would put back the one that is
    // removed next. The removal has to fall between the writing and the load.
    m_files.Write(m_folder);
    ASSERT_TRUE(os::RemoveFile("Maps\\tiny_water.dat"));
    m_pWorld.emplace(m_host);
    ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath));
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_TRUE(block.GetIDs(Block::WaterAreas).empty());
    // The meadow's bits are in the other sub-terrain file and the sky lies in the companion
    // itself, so neither depends on the water's file.
    EXPECT_EQ(block.GetIDs(Block::GrassAreas), std::vector<std::uint32_t>{kMeadow});
    EXPECT_EQ(block.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky});
    // Two texts for one failure: the first names the file, without its folder, and the second
    // names the step that needed it.
    EXPECT_TRUE(m_log.Contains("CHCScene::PrepareSubTerrainData, failed to open file tiny_water.dat"));
    EXPECT_TRUE(m_log.Contains("CHCScene::LoadWaterArea, failed to call PrepareSubTerrainData()"));
}

TEST_F(Scene, RefusesAGrassMapOfAnotherSizeOrThatDoesNotUnpack)
{
    for (const bool bBadStream : {false, true}) {
        PutObjects(m_files.scene, 15);
        // The grass file is marked as compressed. One round stores bits that are not packed, which
        // cannot be unpacked. The other packs them properly but gives 9 as their size, where 16 x
        // 4 cells take 16 * 4 / 8 = 8 bytes.
        SubTerrainDesc& grass = m_files.scene.aSubTerrains[1];
        if (bBadStream)
            grass.aEntries[1] = EncodeGrassBits(Meadow().aBits, 2, false, 8);
        else
            grass.aEntries[1] = EncodeGrassBits(Meadow().aBits, 2, true, 9);
        m_log.Clear();
        ASSERT_TRUE(Load());
        EXPECT_TRUE(TheScene().GetBlocks()[0]->GetIDs(Block::GrassAreas).empty());
        // Only the stream that cannot be unpacked leads to this text. The map of the wrong size is
        // refused without it, so the two cases can be told apart in the log.
        EXPECT_EQ(m_log.Contains("failed to load grass bit map from file tiny_grass.dat"), bBadStream) << m_log.Text();
        EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::BoxAreas).size(), 1u) << "the block goes on";
    }
}

TEST_F(Scene, AListCutShortEndsTheBlockAndKeepsWhatLoaded)
{
    PutObjects(m_files.scene, 15);
    // Encoded apart from m_files so that the bytes can be shortened; the description itself stays
    // whole.
    SceneFiles files = EncodeScene(m_files.scene);
    // The block is last: cut off its grass area and all that follows, a critter group and a route.
    files.scene.resize(files.scene.size() - 3 * 8);
    m_files.Write(m_folder);
    // Comes after m_files.Write, which puts down an uncut scene under the same path together with
    // the other files that the world needs.
    m_folder.Write(SmallWorld::kPath, files.scene);
    m_pWorld.emplace(m_host);
    ASSERT_TRUE(m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath));
    const CHCSceneBlock& block = *TheScene().GetBlocks()[0];
    EXPECT_EQ(block.GetIDs(Block::BoxAreas).size(), 1u);
    EXPECT_TRUE(block.GetIDs(Block::GrassAreas).empty());
    // Lists are read in the order trees, water, ornaments, boxes, grass and then the rest. The
    // trees and the ornaments are empty here but count as loaded, because their turn came before
    // the cut. The effects are just as empty and do not count, because reading stopped at the
    // grass.
    const std::uint32_t dwLoaded = CHCSceneBlock::FlagOf(Block::Trees) | CHCSceneBlock::FlagOf(Block::WaterAreas)
                                   | CHCSceneBlock::FlagOf(Block::Ornaments) | CHCSceneBlock::FlagOf(Block::BoxAreas);
    EXPECT_EQ(block.GetLoadedFlags(), dwLoaded);
    // One message and no more: the block gives up at the first list that fails and does not try
    // the ones after it.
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
        // One empty block to start from, so that nothing stays from an earlier call.
        m_files.scene.aBlocks = {{}};
        // The index 1 is the record of four bytes, far too short for an ornament. A block that is
        // passed over must not even try to read it.
        m_files.scene.aBlocks[0].List(List::Ornaments) = {{5, 1}};
        m_files.scene.aBlocks[0].List(List::BoxAreas) = {{kSky, 0}};
        m_files.scene.aBlocks[0].List(List::Effects) = {{.record = SceneBytes(60 + 4)}}; // and an empty name
        // Two names, and a spot after them.
        SceneBytes script(40);
        // Each name is its length in four bytes, lowest first, and then its characters: 3 and abc,
        // 1 and x. The 40 bytes before them are the fixed part of the record. As the names differ
        // in length, the lists behind can be reached only by stepping over each record in turn.
        for (const int byte : std::initializer_list<int>{3, 0, 0, 0, 'a', 'b', 'c', 1, 0, 0, 0, 'x'})
            script.push_back(static_cast<std::uint8_t>(byte));
        m_files.scene.aBlocks[0].List(List::ScriptEffects) = {{.record = script}, {.record = script}};
        m_files.scene.aBlocks[0].List(List::SpotCtrls) = {{4, 0}};
        m_files.Write(m_folder);
        m_pWorld.emplace(m_host);
        // The scene is made directly and not by the world, so that the place can be handed to its
        // Load as x and 0.
        m_pScene = std::make_unique<CHCScene>(*m_pWorld);
        // Gives null when the load fails and also when there is not exactly one block, so that
        // callers have a single thing to check.
        if (!m_pScene->Load(SmallWorld::kPath, x, 0) || m_pScene->GetBlocks().size() != 1)
            return nullptr;
        // The block belongs to m_pScene, so the pointer ends with the next call of LoadAt.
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

    // The edge lies at 2256.5 - 256 = 2000.5. The block before had it at exactly 2000 and was
    // still read, so the limit itself belongs to the near side.
    const CHCSceneBlock* pFar = LoadAt(2256.5f);
    ASSERT_NE(pFar, nullptr);
    EXPECT_TRUE(pFar->GetIDs(Block::BoxAreas).empty());
    // Unlike a list that is empty, a list that was passed over does not get its flag.
    EXPECT_EQ(pFar->GetLoadedFlags() & CHCSceneBlock::FlagOf(Block::BoxAreas), 0u);
    EXPECT_EQ(m_pScene->GetSceneObject(kSky), nullptr);
    // Passing over lists is no failure. The block still has to step across records and names of
    // varying length, and a wrong step would show up here as a message.
    EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << m_log.Text();
}

// The scene file, its companion and the sub-terrain files, each spelled out byte by byte from their layout and read
// through the world; the writer of test worlds must lay out the same bytes.

constexpr std::uint32_t kSceneMagic = 0x48435744;
constexpr std::uint32_t kCompanionMagic = 0x42534446;
// Ids of the objects in the handmade blocks. They differ from one another and from those above, so
// a list that is read in the place of another shows a wrong id.
constexpr std::uint32_t kEffect = 55;
constexpr std::uint32_t kModel = 66;
constexpr std::uint32_t kSound = 77;
constexpr std::uint32_t kScript = 88;
constexpr std::uint32_t kLamp = 13;
constexpr std::uint32_t kSpot = 14;

/// Rows of 16 cells, each row two bytes whose bit 7 is the leftmost cell.
const std::vector<std::uint8_t> kBits = {0xAA, 0x55, 0x0F, 0xF0, 0x80, 0x01, 0xFF, 0x00};
// Must agree with kBits: 16 / 8 = 2 bytes for each of the 4 rows. In the last row the left half is
// set and the right half clear, so a row that is mirrored or has its two bytes swapped would be
// noticed.
constexpr int kBitsWidth = 16;
constexpr int kBitsHeight = 4;

BezierRouteDesc Round()
{
    BezierRouteDesc route = StraightRoute({0, 5, 0}, {10, 5, 0}, 2, 2);
    route.strName = "Round";
    return route;
}

/// What each cell of the bit map says, worked out from the bytes.
std::vector<bool> CellsOf(const std::vector<std::uint8_t>& bits)
{
    std::vector<bool> cells;
    for (int row = 0; row < kBitsHeight; ++row) {
        for (int column = 0; column < kBitsWidth; ++column) {
            // For row 1 and column 9 the byte is 1 * 16 / 8 + 9 / 8 = 3, which is 0xF0, and the
            // mask is 0x80 >> 1 = 0x40, so the cell is set. The expected cells are found this way
            // without asking the map class.
            const std::uint8_t byte = bits[static_cast<std::size_t>(row * kBitsWidth / 8 + column / 8)];
            cells.push_back((byte & (0x80 >> (column % 8))) != 0);
        }
    }
    return cells;
}

// Reads a loaded map in the same order, row after row from the left, so that the two results can
// be compared directly.
std::vector<bool> CellsOf(const CHLGrassBitsMap& map)
{
    std::vector<bool> cells;
    for (int row = 0; row < map.GetHeight(); ++row) {
        for (int column = 0; column < map.GetWidth(); ++column)
            cells.push_back(map.IsCellSet(column, row));
    }
    return cells;
}

/// The three tree kinds and the two grass kinds of the scenes below, and how the writer is told them.
const Bytes kTreeKinds = ByteBuilder()
                             .String(os::Utf8ToGbk("松树"))
                             .String("pine.spt")
                             .String("oak")
                             .String("oak.spt")
                             .String("fir")
                             .String("fir.spt");
// A grass kind is the blend flag with three bytes of padding, the alpha reference, the size, its
// variation, the sway, the visible distance and the model's name. The first record spells out what
// a default kind of the writer stands for, since PutWorldArea describes it as {}.
const Bytes kGrassKinds = ByteBuilder()
                              .U8(0)
                              .Zeros(3)
                              .U32(84)
                              .Floats({1, 0.2f, 1, 60})
                              .String("grasses\\blade.mox")
                              .U8(1)
                              .Zeros(3)
                              .U32(50)
                              .Floats({2, 0.5f, 0.75f, 40})
                              .String(os::Utf8ToGbk("grasses\\高草.mox"));

/// A row of two blocks of 512 in a world of 1100 by 700 about the origin.
void PutWorldArea(SceneDesc& desc)
{
    // The world is larger than its blocks: two of 512 cover 1024 of the 1100. The place of a block
    // therefore shows whether it was reckoned from the world's edge or from the grid's.
    desc.fWidth = 1100;
    desc.fLength = 700;
    desc.fBlockSize = 512;
    desc.uRows = 1;
    desc.uColumns = 2;
    desc.bOrnamentPaths = true;
    desc.aTreeKinds = {{os::Utf8ToGbk("松树"), "pine.spt"}, {"oak", "oak.spt"}, {"fir", "fir.spt"}};
    desc.aGrassKinds = {{}, {1, 50, 2, 0.5f, 0.75f, 40, os::Utf8ToGbk("grasses\\高草.mox")}};
}

/// The words of a block's header that count its lists.
enum HeaderWord : std::uint8_t {
    // Indices from 0 into the header's counts. The header has the grass before the ornaments and
    // boxes, while the lists themselves come in another order, so these numbers say nothing about
    // where a list lies.
    kOrnamentsWord = 4,
    kBoxAreasWord = 5,
    kCrittersWord = 8,
    kRoutesWord = 9,
};

/// A block of that scene version: a header as long as the version has it, with these counts, then the lists.
Bytes BlockOf(std::uint32_t version, std::initializer_list<std::pair<HeaderWord, std::uint32_t>> counts, ByteView lists)
{
    // The length of the header depends on the version alone: 6 words before version 4, then 9, 10
    // from version 7, 11 from 9, 12 from 13 and 13 from 14.
    std::size_t words = 6;
    if (version >= 4)
        words = 9; // effects, models, critter groups
    if (version >= 7)
        words = 10; // routes
    if (version >= 9)
        words = 11; // sounds
    if (version >= 13)
        words = 12; // script effects
    if (version >= 14)
        words = 13; // spots
    std::array<std::uint32_t, 13> header = {};
    // A count for a word beyond the version's header is taken without complaint and never written,
    // so its list would lie in the block unannounced. Callers name only words that their version
    // has.
    for (const auto& [word, count] : counts)
        header[word] = count;
    ByteBuilder block;
    for (std::size_t word = 0; word < words; ++word)
        block.U32(header[word]);
    return block.Append(lists);
}

/// The scene: the header, the blocks' offsets, the kinds, then the first block and a second one that is empty.
Bytes SceneFile(std::uint32_t version, ByteView block, bool bOrnamentPaths = true)
{
    // Positions are added up from the parts: the header of 116 bytes and two offsets put the tree
    // kinds at 124, and the grass kinds, the first block and the second follow without gaps. The
    // order of the pieces appended below must stay the same as in this sum.
    constexpr std::uint32_t kTrees = 116 + 2 * 4;
    const auto grasses = static_cast<std::uint32_t>(kTrees + kTreeKinds.size());
    const auto first = static_cast<std::uint32_t>(grasses + kGrassKinds.size());
    // The second block begins where the first one ends. It is a header of zeros, whose length
    // again depends on the version.
    const auto second = static_cast<std::uint32_t>(first + block.size());
    return ByteBuilder()
        .U32(kSceneMagic)
        .U32(version)
        .Floats({1100, 700, 512})
        .U32(0)
        .U32(2) // blocks
        .U32(1) // rows
        .U32(2) // columns
        .U32(kTrees)
        .U32(grasses)
        .U32(3)
        .U32(2)
        .U32(bOrnamentPaths ? 1 : 0) // whether ornament names keep their folder
        .Zeros(60)
        .U32(first)
        .U32(second)
        .Append(kTreeKinds)
        .Append(kGrassKinds)
        .Append(block)
        .Append(BlockOf(version, {}, {}));
}

// Loads scenes whose scene file and companion are given as finished bytes. m_files serves here for
// the other files of the small world and as the starting point of the descriptions that the writer
// gets.
class SceneLayout : public FileLayerTest {
protected:
    SceneLayout() : m_rig(m_folder), m_host(m_rig) {}

    bool Load(ByteView scene, ByteView companion)
    {
        // The small world is written first and the two handmade files then take the place of its
        // own. Other files that a scene names, such as sub-terrain files and textures, have to be
        // put into the folder before this call, as it goes straight on to load.
        m_files.Write(m_folder);
        m_folder.Write(SmallWorld::kPath, scene);
        m_folder.Write("Maps\\tiny.hcbsd", companion);
        m_log.Clear();
        m_pWorld.emplace(m_host);
        return m_pWorld->Init() && m_pWorld->LoadWorld(SmallWorld::kPath);
    }

    CHCScene& TheScene() const { return *m_pWorld->GetScene(); }

    const CHLGrassBitsMap* LoadedMeadow() const
    {
        const CHLGrassType* pType = m_pWorld->GetGrassLand()->FindGrassType(0);
        // Gives null unless grass type 0 exists and holds exactly one map, so a meadow that was
        // added twice counts as a failure too. The map belongs to the loaded world and ends with
        // the next Load.
        return pType && pType->GetBitsMaps().size() == 1 ? pType->GetBitsMaps()[0].get() : nullptr;
    }

    TerrainRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    std::optional<CHCWorld> m_pWorld;
};

TEST_F(SceneLayout, EveryVersionOfABlockHoldsItsListsWhereItsHeaderSays)
{
    // For each version the block is built by hand, built again by the writer for comparison, and
    // then loaded. The companion keeps version 6 throughout, so what changes between rounds comes
    // from the scene's version, which also shapes the route and the flock.
    for (const std::uint32_t v : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u}) {
        // The companion of version 6 has no names: the sky, the meadow with its bit map, the route, the flock, the
        // lamp and the spot follow its header.
        const Bytes sky = EncodeBoxArea(Sky(), 6);
        const Bytes meadow =
            ByteBuilder().U32(0).Floats({-5, 0, -5, 0.5f}).U32(kBitsWidth).U32(kBitsHeight).Append(kBits);
        const Bytes route = EncodeBezierRoute(Round(), v);
        const Bytes flock = EncodeCritterGroup({}, v);
        const Bytes lamp = EncodeOrnament({.vPos = {4, 0, -3}, .strFile = "lamp.umd"});
        // Its id, place and direction, three words not read, no route, its colour, a name not read and its texture.
        const Bytes spot = ByteBuilder()
                               .U32(kSpot)
                               .Floats({0, 10, 0, 0, -1, 0})
                               .Zeros(12)
                               .I32(-1)
                               .U32(0xFFFF8000)
                               .String("spot")
                               .String("spot.bmp");
        const Bytes companion = ByteBuilder()
                                    .U32(kCompanionMagic)
                                    .U32(6)
                                    .U32(0)
                                    .Zeros(60)
                                    .Append(sky)
                                    .Append(meadow)
                                    .Append(route)
                                    .Append(flock)
                                    .Append(lamp)
                                    .Append(spot);
        // The companion has no names, so the records start after 3 * 4 + 60 = 72 bytes, and each
        // next place is the one before plus that record's size. The sum must follow the order in
        // which the records were appended.
        constexpr std::uint32_t kSkyAt = 72;
        const auto meadowAt = static_cast<std::uint32_t>(kSkyAt + sky.size());
        const auto routeAt = static_cast<std::uint32_t>(meadowAt + meadow.size());
        const auto flockAt = static_cast<std::uint32_t>(routeAt + route.size());
        const auto lampAt = static_cast<std::uint32_t>(flockAt + flock.size());
        const auto spotAt = static_cast<std::uint32_t>(lampAt + lamp.size());

        // The header counts in its own order (trees, water, grass, ornaments, boxes, ...); it grows with the
        // version, and the lists follow in theirs (trees, water, ornaments, boxes, grass, ...).
        ByteBuilder block;
        // The six counts that all versions have: the first word, left at 0, two trees, no water,
        // one grass area, one ornament and one box area.
        block.U32(0).U32(2).U32(0).U32(1).U32(1).U32(1);
        if (v >= 4)
            block.U32(1).U32(1).U32(1); // effects, models, critter groups
        if (v >= 7)
            block.U32(1); // routes
        if (v >= 9)
            block.U32(1); // sounds
        if (v >= 13)
            block.U32(1); // script effects
        if (v >= 14)
            block.U32(1); // spots
        // Before version 5 a tree has its kind and two coordinates; from then on it has three. The
        // height in the middle, 2 and 5, is what the older form leaves out.
        const Bytes trees = v >= 5 ? ByteBuilder().U32(0).Floats({1, 2, 3}).U32(1).Floats({4, 5, 6}).Build()
                                   : ByteBuilder().U32(0).Floats({1, 3}).U32(1).Floats({4, 6}).Build();
        block.Append(trees);
        // Before version 4 the ornament lies in the block: eight bytes not used, place, direction, up and its name.
        const Bytes inlineLamp = ByteBuilder().Zeros(8).Floats({4, 0, -3, 0, 0, 1, 0, 1, 0}).String("lamp.umd");
        // From version 4 a block names an ornament by id and offset, as it does the boxes. Only
        // the older form carries the whole record in the block.
        if (v >= 4)
            block.U32(kLamp).U32(lampAt);
        else
            block.Append(inlineLamp);
        block.U32(kSky).U32(kSkyAt);
        block.U32(kMeadow).U32(meadowAt);
        ByteBuilder effect;
        ByteBuilder model;
        if (v >= 4) {
            // The effect's record grows with the version: a play speed from 6, a mode from 8, and
            // from 12 an alpha value and a flag with three bytes of padding. The name always comes
            // last, so its place moves with them.
            effect.U32(kEffect).F32(2).Floats({1, 2, 3, 0, 0, 1, 0, 1, 0});
            if (v >= 6)
                effect.F32(1.5f);
            if (v >= 8)
                effect.I32(1);
            if (v >= 12)
                effect.F32(0.5f).U8(0).Zeros(3);
            effect.String("glow.gfx");
            model.U32(kModel)
                .Floats({7, 0, 7, 1, 0, 0, 0, 1, 0})
                .String("models\\none.hcm")
                .String(os::Utf8ToGbk("跳"));
            block.Append(effect.Build()).Append(model.Build());
            // The description holds all values whatever the version. The writer has to leave out
            // those that the version has no room for, which the comparison of bytes shows.
            const GfxObjectDesc glow = {.dwID = kEffect,
                                        .fScale = 2,
                                        .vPos = {1, 2, 3},
                                        .fPlaySpeed = 1.5f,
                                        .iMode = 1,
                                        .fAlpha = 0.5f,
                                        .bDistanceCulled = false};
            EXPECT_EQ(ToHex(EncodeGfxObject(glow, v)), ToHex(effect.Build())) << "the writer, version " << v;
        }
        if (v >= 4)
            block.U32(kFlock).U32(flockAt);
        if (v >= 7)
            block.U32(kRoute).U32(routeAt);
        ByteBuilder sound;
        if (v >= 9) {
            // The sound's id, its place, the nearest and farthest distance and a word of 0; the
            // mode follows from version 10, and then the name.
            sound.U32(kSound).Floats({3, 1, 3, 5, 50}).U32(0);
            if (v >= 10)
                sound.I32(1);
            sound.String(os::Utf8ToGbk("钟声.wav"));
            block.Append(sound.Build());
        }
        ByteBuilder script;
        if (v >= 13) {
            script.U32(kScript).Floats({-4, 1, 4, 0, 0, 1, 0, 1, 0}).String(os::Utf8ToGbk("开场")).String("show.gfx");
            block.Append(script.Build());
            const ScriptGfxDesc show = {
                .dwID = kScript, .vPos = {-4, 1, 4}, .strName = os::Utf8ToGbk("开场"), .strFile = "show.gfx"};
            EXPECT_EQ(ToHex(EncodeScriptGfx(show)), ToHex(script.Build())) << "the writer";
        }
        if (v >= 14)
            block.U32(kSpot).U32(spotAt);
        const Bytes scene = SceneFile(v, block.Build());
        // The spot's texture, and the lamp's model under the world's own folder. The lamp's record
        // names a .umd file, while the model is written as .bmd.
        m_folder.Write("spot.bmp", EncodeTga(image::Picture(4, 4, kColorWhite)));
        m_folder.Write("LitModels\\tiny\\lamp.bmd", EncodeLitObject({}));

        // Works on a copy of the small world's description, so that what one version adds is not
        // carried over to the next.
        SceneDesc desc = m_files.scene;
        desc.uVersion = v;
        desc.uCompanionVersion = 6;
        PutWorldArea(desc);
        const Bytes writtenMeadow = EncodeGrassArea({0, {-5, 0, -5}, 0.5f, kBitsWidth, kBitsHeight, 0, 0, kBits}, 6);
        const Bytes writtenSpot =
            EncodeSpotCtrl({.dwID = kSpot, .vPos = {0, 10, 0}, .color = 0xFFFF8000, .strTexture = "spot.bmp"});
        // The same order as in the handmade companion. The lists below refer to it by index: sky
        // 0, meadow 1, route 2, flock 3, lamp 4, spot 5. The writer turns each index into an
        // offset.
        desc.aObjects = {sky, writtenMeadow, route, flock, lamp, writtenSpot};
        desc.aBlocks = {{}};
        SceneBlockDesc& described = desc.aBlocks[0];
        // The two tree records are equally long, so cutting the bytes in half gives one each, with
        // either form of the place.
        described.List(List::Trees) = {
            {.record = Prefix(trees, trees.size() / 2)},
            {.record = Bytes(trees.begin() + static_cast<std::ptrdiff_t>(trees.size() / 2), trees.end())}};
        if (v >= 4)
            described.List(List::Ornaments) = {{kLamp, 4}};
        else
            described.List(List::Ornaments) = {{.record = inlineLamp}};
        described.List(List::BoxAreas) = {{kSky, 0}};
        described.List(List::GrassAreas) = {{kMeadow, 1}};
        if (v >= 4) {
            described.List(List::Effects) = {{.record = effect.Build()}};
            described.List(List::Models) = {{.record = model.Build()}};
            described.List(List::CritterGroups) = {{kFlock, 3}};
        }
        if (v >= 7)
            described.List(List::Routes) = {{kRoute, 2}};
        if (v >= 9)
            described.List(List::Sounds) = {{.record = sound.Build()}};
        if (v >= 13)
            described.List(List::ScriptEffects) = {{.record = script.Build()}};
        if (v >= 14)
            described.List(List::SpotCtrls) = {{kSpot, 5}};
        // The writer's bytes are checked against the handmade ones before anything is loaded. The
        // load below takes the handmade bytes, so it tests the reader even when the writer
        // differs.
        const SceneFiles written = EncodeScene(desc);
        EXPECT_EQ(ToHex(written.scene), ToHex(scene)) << "the writer, version " << v;
        EXPECT_EQ(ToHex(written.companion), ToHex(companion)) << "the writer, version " << v;

        ASSERT_TRUE(Load(scene, companion)) << v << m_log.Text();
        EXPECT_FALSE(m_log.Contains("CHCSceneBlock::Load")) << v << m_log.Text();
        EXPECT_TRUE(TheScene().HasOrnamentPaths());
        ASSERT_EQ(TheScene().GetTreeKinds().size(), 3u);
        EXPECT_STREQ(TheScene().GetTreeKinds()[0].strFirst.c_str(), os::Utf8ToGbk("松树").c_str());
        EXPECT_STREQ(TheScene().GetTreeKinds()[1].strSecond.c_str(), "oak.spt");
        EXPECT_STREQ(TheScene().GetTreeKinds()[2].strFirst.c_str(), "fir");
        ASSERT_EQ(TheScene().GetGrassKinds().size(), 2u);
        const auto& tall = TheScene().GetGrassKinds()[1];
        EXPECT_STREQ(tall.strModel.c_str(), os::Utf8ToGbk("grasses\\高草.mox").c_str());
        EXPECT_EQ(std::tuple(tall.params.bAlphaBlend, tall.params.iAlphaRef, tall.params.fSize,
                             tall.params.fSizeVariation, tall.params.fSwayScale, tall.params.fVisibleDist),
                  std::tuple(true, 50, 2.0f, 0.5f, 0.75f, 40.0f));

        // The first block lies at the world's corner of smallest x and largest z.
        ASSERT_EQ(TheScene().GetBlocks().size(), 2u);
        const CHCSceneBlock& loaded = *TheScene().GetBlocks()[0];
        // Half the world's width of 1100 to the left and half its length of 700 to the front give
        // (-550, 350). The next block starts one block size on, at -550 + 512 = -38.
        EXPECT_EQ(std::pair(loaded.GetLeft(), loaded.GetTop()), std::pair(-550.0f, 350.0f));
        EXPECT_EQ(TheScene().GetBlocks()[1]->GetLeft(), -38.0f);
        // The second block is empty, and its full flags show that it was found at its offset and
        // read without failure.
        EXPECT_EQ(TheScene().GetBlocks()[1]->GetLoadedFlags(), 0xFFFu);
        EXPECT_EQ(loaded.GetLoadedFlags(), 0xFFFu) << v;
        EXPECT_EQ(loaded.GetCount(Block::Trees), 2u);
        EXPECT_EQ(loaded.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky}) << v;
        EXPECT_EQ(loaded.GetIDs(Block::GrassAreas), std::vector<std::uint32_t>{kMeadow}) << v;
        // Gives the list that is expected for a kind that came with a certain version: its one id
        // from then on, and nothing before.
        const auto only = [](bool bThere, std::uint32_t id) {
            return bThere ? std::vector<std::uint32_t>{id} : std::vector<std::uint32_t>{};
        };
        EXPECT_EQ(loaded.GetIDs(Block::Effects), only(v >= 4, kEffect)) << v;
        EXPECT_EQ(loaded.GetIDs(Block::Models), only(v >= 4, kModel)) << v;
        EXPECT_EQ(loaded.GetIDs(Block::Routes), only(v >= 7, kRoute)) << v;
        EXPECT_EQ(loaded.GetIDs(Block::Sounds), only(v >= 9, kSound)) << v;
        EXPECT_EQ(loaded.GetIDs(Block::ScriptEffects), only(v >= 13, kScript)) << v;
        EXPECT_EQ(loaded.GetIDs(Block::CritterGroups), only(v >= 4, kFlock)) << v;
        EXPECT_EQ(loaded.GetIDs(Block::SpotCtrls), only(v >= 14, kSpot)) << v;
        // Before version 4 an ornament has the id 0.
        const std::uint32_t lampID = v >= 4 ? kLamp : 0;
        EXPECT_EQ(loaded.GetIDs(Block::Ornaments), std::vector<std::uint32_t>{lampID}) << v;
        ASSERT_NE(m_pWorld->GetOrnamentMan()->GetOrnament(lampID), nullptr) << v;
        EXPECT_EQ(m_pWorld->GetOrnamentMan()->GetOrnament(lampID)->GetPos(), V3DVECTOR3(4, 0, -3)) << v;

        const CHLGrassBitsMap* pMeadow = LoadedMeadow();
        ASSERT_NE(pMeadow, nullptr) << v;
        EXPECT_EQ(pMeadow->GetCenter(), V3DVECTOR3(-5, 0, -5));
        EXPECT_EQ(std::pair(pMeadow->GetWidth(), pMeadow->GetHeight()), std::pair(kBitsWidth, kBitsHeight));
        EXPECT_EQ(CellsOf(*pMeadow), CellsOf(kBits)) << v;

        const CHCOrnamentMan& ornaments = *m_pWorld->GetOrnamentMan();
        if (v >= 4) {
            ASSERT_NE(ornaments.GetGfxObject(kEffect), nullptr) << v;
            const GFXOBJ& placed = *ornaments.GetGfxObject(kEffect);
            EXPECT_EQ(placed.fScale, 2.0f);
            EXPECT_EQ(placed.vPos, V3DVECTOR3(1, 2, 3));
            EXPECT_EQ(std::pair(placed.vDir, placed.vUp), std::pair(V3DVECTOR3(0, 0, 1), V3DVECTOR3(0, 1, 0)));
            // Where the record has no value yet, the object gets a default: the play speed 1, the
            // mode Always, the alpha 1 and culling by distance switched on.
            EXPECT_EQ(placed.fPlaySpeed, v >= 6 ? 1.5f : 1.0f) << v;
            EXPECT_EQ(placed.mode, v >= 8 ? OrnamentMode::ByNight : OrnamentMode::Always) << v;
            EXPECT_EQ(placed.fAlpha, v >= 12 ? 0.5f : 1.0f) << v;
            EXPECT_EQ(placed.bDistanceCulled, v < 12) << v;
            EXPECT_EQ(placed.strFile, "glow.gfx");
            ASSERT_NE(ornaments.GetModelObject(kModel), nullptr) << v;
            const MODELOBJ& model = *ornaments.GetModelObject(kModel);
            EXPECT_EQ(model.vPos, V3DVECTOR3(7, 0, 7));
            EXPECT_EQ(std::pair(model.vDir, model.vUp), std::pair(V3DVECTOR3(1, 0, 0), V3DVECTOR3(0, 1, 0)));
            EXPECT_EQ(model.strAction, os::Utf8ToGbk("跳").c_str());
        }
        if (v >= 7) {
            EXPECT_NE(TheScene().GetBezierRouteByID(kRoute), nullptr);
            // The route can be reached by its name as well as by its id, and both ways must lead
            // to the same object.
            EXPECT_EQ(TheScene().GetBezierRoute("Round"), TheScene().GetBezierRouteByID(kRoute));
        }
        if (v >= 9) {
            ASSERT_NE(ornaments.GetSoundObject(kSound), nullptr) << v;
            const SOUNDOBJ& bell = *ornaments.GetSoundObject(kSound);
            // The record holds the bare file name; the folder sfx is put before it when the sound
            // is loaded.
            EXPECT_EQ(bell.strPath, os::Utf8ToGbk("sfx\\钟声.wav").c_str());
            EXPECT_EQ(bell.vPos, V3DVECTOR3(3, 1, 3));
            EXPECT_EQ(std::pair(bell.fMinDist, bell.fMaxDist), std::pair(5.0f, 50.0f));
            // The sound's mode came two versions later than the effect's, with version 10, and is
            // Always before that.
            EXPECT_EQ(bell.mode, v >= 10 ? OrnamentMode::ByNight : OrnamentMode::Always) << v;
        }
        if (v >= 13) {
            ASSERT_NE(ornaments.GetScriptGfxObject(kScript), nullptr) << v;
            const SCRIPTGFXOBJ& show = *ornaments.GetScriptGfxObject(kScript);
            EXPECT_EQ(show.strName, os::Utf8ToGbk("开场").c_str());
            EXPECT_EQ(show.strFile, "show.gfx");
            EXPECT_EQ(show.vPos, V3DVECTOR3(-4, 1, 4));
            EXPECT_EQ(std::pair(show.vDir, show.vUp), std::pair(V3DVECTOR3(0, 0, 1), V3DVECTOR3(0, 1, 0)));
        }
    }
}

/// The zlib form of bytes as one stored block, with its check sum.
Bytes StoredZlib(const std::vector<std::uint8_t>& bytes)
{
    // The Adler-32 sum of the zlib format: a starts at 1 and adds up the bytes, b adds up the
    // values of a, both modulo 65521. For the bytes 1 and 2, a goes to 2 and 4 and b to 2 and 6,
    // which makes 0x00060004.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t sum = (b << 16) | a;
    // A stored block states its length in 16 bits, so no more than 65535 bytes fit; the bit map
    // has 8.
    const auto length = static_cast<std::uint16_t>(bytes.size());
    // The two header bytes of zlib, the mark of a last and stored block, the length and its
    // complement, the bytes and the sum. The sum goes highest byte first, as zlib wants it, and is
    // written byte by byte because ByteBuilder puts the lowest byte first.
    return ByteBuilder()
        .U8(0x78)
        .U8(0x01)
        .U8(0x01)
        .U16(length)
        .U16(static_cast<std::uint16_t>(~length))
        .Append(bytes)
        .U8(static_cast<std::uint8_t>(sum >> 24))
        .U8(static_cast<std::uint8_t>(sum >> 16))
        .U8(static_cast<std::uint8_t>(sum >> 8))
        .U8(static_cast<std::uint8_t>(sum));
}

TEST_F(SceneLayout, TheCompanionNamesItsSubTerrainFilesAndTheirEntries)
{
    const std::string waterName = os::Utf8ToGbk("tiny_水.dat");
    const std::string grassName = "tiny_grass.dat";
    const Bytes pond = EncodeWaterArea(Pond());
    // The water's file, of version 1: its version, the pond, an entry of four bytes, their offsets and count.
    const auto filler = static_cast<std::uint32_t>(4 + pond.size());
    // The entries come first and the table stands at the end: the offset of each entry, then their
    // count. The pond starts at 4, right after the version, and the four filler bytes start where
    // the pond ends.
    const Bytes water = ByteBuilder().U32(1).Append(pond).U32(0xDEADBEEF).U32(4).U32(filler).U32(2);

    struct Case {
        std::uint32_t version;
        bool bCompressed;
        Bytes bitMap; ///< the second entry
    };
    // In version 2 an entry begins with two sizes, that of the bytes as stored and that of the
    // bits once unpacked. Without compression both are 8.
    const Bytes sizes = ByteBuilder().U32(static_cast<std::uint32_t>(kBits.size())).U32(8);
    const Bytes zlib = StoredZlib(kBits);
    // Versions 0 and 1 hold the bits bare, version 2 holds them behind the two sizes, plain or as
    // a zlib stream. The cells that come out must be the same in all four cases.
    const Case cases[] = {
        {0, false, kBits},
        {1, false, kBits},
        {2, false, ByteBuilder().Append(sizes).Append(kBits)},
        {2, true, ByteBuilder().U32(static_cast<std::uint32_t>(zlib.size())).U32(8).Append(zlib)},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t companionVersion : {7u, 15u}) {
            // Version 2 has four bytes that are not read and the compressed flag before its entries.
            ByteBuilder grass;
            grass.U32(c.version);
            // These five bytes move the first entry from position 4 to 9. The offsets are taken
            // from the builder's size, so they follow by themselves.
            if (c.version == 2)
                grass.U32(0).U8(c.bCompressed ? 1 : 0);
            const auto first = static_cast<std::uint32_t>(grass.Size());
            // Three bytes as the first entry put the second at 7, or at 12 in version 2. The
            // loader therefore has to go by the offsets and cannot count on an entry being aligned
            // or first.
            grass.Text("abc");
            const auto second = static_cast<std::uint32_t>(grass.Size());
            grass.Append(c.bitMap).U32(first).U32(second).U32(2);

            // The header, the two names, then the pond's pointer, the meadow's record and the sky.
            const Bytes names = ByteBuilder().String(grassName).String(waterName);
            const auto pondAt = static_cast<std::uint32_t>(72 + names.size());
            // The pond's pointer is two words. The meadow's record is nine words, 36 bytes: its
            // kind, the centre and the cell size, width and height, then the file and the entry.
            const std::uint32_t meadowAt = pondAt + 8;
            const std::uint32_t skyAt = meadowAt + 36;
            const Bytes sky = EncodeBoxArea(Sky(), companionVersion);
            const Bytes companion = ByteBuilder()
                                        .U32(kCompanionMagic)
                                        .U32(companionVersion)
                                        .U32(2)
                                        .Zeros(60)
                                        .Append(names)
                                        .U32(1) // the water's file, its first entry
                                        .U32(0)
                                        .U32(0)
                                        .Floats({-5, 0, -5, 0.5f})
                                        .U32(kBitsWidth)
                                        .U32(kBitsHeight)
                                        .U32(0) // the grass's file, its second entry
                                        .U32(1)
                                        .Append(sky);
            // One water area, one grass area and one box area are counted in the header's order,
            // while the pairs below stand in the order of the lists, with the grass after the box.
            const Bytes block = ByteBuilder()
                                    .U32(0)
                                    .U32(0)
                                    .U32(1)
                                    .U32(1)
                                    .U32(0)
                                    .U32(1)
                                    .Zeros(7 * 4)
                                    .U32(kPond)
                                    .U32(pondAt)
                                    .U32(kSky)
                                    .U32(skyAt)
                                    .U32(kMeadow)
                                    .U32(meadowAt);
            const Bytes scene = SceneFile(15, block);

            SceneDesc desc = m_files.scene;
            desc.uCompanionVersion = companionVersion;
            PutWorldArea(desc);
            // The writer gets the files in the same order as the names in the companion. The
            // filler is given lowest byte first, which is how 0xDEADBEEF lies in the handmade
            // file.
            desc.aSubTerrains = {{grassName, c.version, c.bCompressed, {ToBytes("abc"), c.bitMap}},
                                 {waterName, 1, false, {pond, {0xEF, 0xBE, 0xAD, 0xDE}}}};
            desc.aObjects = {
                EncodeSubTerrainPointer(1, 0),
                EncodeGrassArea({0, {-5, 0, -5}, 0.5f, kBitsWidth, kBitsHeight, 0, 1, {}}, companionVersion), sky};
            desc.aBlocks = {{}};
            desc.aBlocks[0].List(List::WaterAreas) = {{kPond, 0}};
            desc.aBlocks[0].List(List::BoxAreas) = {{kSky, 2}};
            desc.aBlocks[0].List(List::GrassAreas) = {{kMeadow, 1}};
            const SceneFiles written = EncodeScene(desc);
            EXPECT_EQ(ToHex(written.scene), ToHex(scene)) << "the writer";
            EXPECT_EQ(ToHex(written.companion), ToHex(companion)) << "the writer";
            EXPECT_EQ(ToHex(written.subTerrains.at(waterName)), ToHex(water)) << "the writer";
            EXPECT_EQ(ToHex(written.subTerrains.at(grassName)), ToHex(grass.Build())) << "the writer";
            // Compressed entries are left out, because the same bits can be packed into zlib
            // streams of different bytes and the writer need not choose a stored block.
            if (!c.bCompressed) {
                EXPECT_EQ(ToHex(EncodeGrassBits(kBits, c.version, false)), ToHex(c.bitMap)) << "the writer";
            }

            // Both files go into the folder before Load, which starts reading at once. The
            // companion has their names without the folder Maps.
            m_folder.Write("Maps\\" + waterName, water);
            m_folder.Write("Maps\\" + grassName, grass.Build());
            ASSERT_TRUE(Load(scene, companion)) << m_log.Text();
            const std::string label = std::to_string(companionVersion) + "/" + std::to_string(c.version)
                                      + (c.bCompressed ? " compressed" : "");
            // A wrong version, a bad offset or a failed unpacking is reported under this prefix,
            // so its absence covers the whole way through the sub-terrain files.
            EXPECT_FALSE(m_log.Contains("CHCScene::")) << label << m_log.Text();
            const CHCSceneBlock& loaded = *TheScene().GetBlocks()[0];
            EXPECT_EQ(loaded.GetIDs(Block::WaterAreas), std::vector<std::uint32_t>{kPond}) << label;
            EXPECT_EQ(loaded.GetIDs(Block::GrassAreas), std::vector<std::uint32_t>{kMeadow}) << label;
            EXPECT_EQ(loaded.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky}) << label;
            EXPECT_TRUE(m_pWorld->GetTerrainWater()->IsUnderWater({5, 1, 5})) << label;
            EXPECT_EQ(m_pWorld->GetTerrainWater()->GetWaterHeight({5, 1, 5}), 2.0f) << label;
            const CHLGrassBitsMap* pMeadow = LoadedMeadow();
            ASSERT_NE(pMeadow, nullptr) << label;
            EXPECT_EQ(pMeadow->GetCenter(), V3DVECTOR3(-5, 0, -5));
            EXPECT_EQ(CellsOf(*pMeadow), CellsOf(kBits)) << label;
        }
    }
}

} // namespace

namespace {

constexpr std::uint32_t kFirstRecordAt = 72; ///< in a companion that names no sub-terrain files

/// A companion of that version that names no sub-terrain files, with the records after its header; gives where
/// each record lies.
Bytes CompanionOf(std::uint32_t version, std::initializer_list<Bytes> records, std::vector<std::uint32_t>& offsets)
{
    ByteBuilder companion;
    companion.U32(kCompanionMagic).U32(version).U32(0).Zeros(60);
    // Emptied first, since tests hand in the same vector for filling. Afterwards it has one
    // position for each record, in order, the first being 72.
    offsets.clear();
    for (const Bytes& record : records) {
        offsets.push_back(static_cast<std::uint32_t>(companion.Size()));
        companion.Append(record);
    }
    return companion;
}

/// The {id, offset} pairs of a block's list.
Bytes Pairs(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> pairs)
{
    ByteBuilder list;
    for (const auto& [id, offset] : pairs)
        list.U32(id).U32(offset);
    return list;
}

/// Two environments whose every value stands apart from its neighbours; the second is a default one.
std::array<BoxAreaDesc, 2> TwoEnvironments()
{
    BoxAreaDesc inside;
    inside.dwFlags = 4;
    inside.vCentre = {10, 2, -3};
    inside.vExtents = {5, 6, 7};
    // The axes are turned and not those of the world, so a record that is read with two of them
    // exchanged gives a different box. The other environment has its own turn.
    inside.aAxes = {V3DVECTOR3(0, 0, 1), V3DVECTOR3(0, 1, 0), V3DVECTOR3(-1, 0, 0)};
    inside.aFog = {{{20, 300, 0.25f, 0xFF102030}, {40, 500, 0.75f, 0xFF405060}}};
    inside.aUnderWaterFog = {{{2, 60, 0.5f, 0xFF203040}, {3, 70, 0.125f, 0xFF304050}}};
    inside.vSunDir = {0.6f, -0.8f, 0};
    inside.aAmbient = {0xFF000011, 0xFF000022};
    inside.aSunColor = {0xFF808080, 0xFF404040};
    inside.aSunIntensity = {0.5f, 2};
    inside.aSky = {{{os::Utf8ToGbk("晴\\顶.bmp"), "clear\\01.bmp", "clear\\02.bmp"},
                    {"night\\roof.bmp", os::Utf8ToGbk("夜\\前.bmp"), "night\\02.bmp"}}};
    inside.strSeventhName = os::Utf8ToGbk("第七");

    BoxAreaDesc fallback;
    fallback.bDefault = true;
    fallback.dwFlags = 2;
    fallback.vCentre = {-100, 0, 50};
    fallback.vExtents = {1000, 200, 800};
    fallback.aAxes = {V3DVECTOR3(1, 0, 0), V3DVECTOR3(0, 0, -1), V3DVECTOR3(0, 1, 0)};
    fallback.aFog = {{{5, 80, 0.1f, 0xFF0A0B0C}, {6, 90, 0.2f, 0xFF0D0E0F}}};
    fallback.aUnderWaterFog = {{{4, 30, 0.3f, 0xFF111213}, {7, 35, 0.4f, 0xFF141516}}};
    fallback.vSunDir = {0, -0.6f, 0.8f};
    fallback.aAmbient = {0xFF303030, 0xFF050505};
    fallback.aSunColor = {0xFFFFEEDD, 0xFF102040};
    fallback.aSunIntensity = {1.5f, 0.25f};
    fallback.aSky = {{{"a\\cap.bmp", "a\\front.bmp", "a\\back.bmp"}, {"b\\cap.bmp", "b\\front.bmp", "b\\back.bmp"}}};
    return {inside, fallback};
}

/// The area's record as the companion of that version lays it out, with the values that it carries without effect
/// as the writer fills them in; and the size of its part before the names.
std::pair<Bytes, std::size_t> BoxAreaRecord(const BoxAreaDesc& area, std::uint32_t version)
{
    ByteBuilder bytes;
    const auto vector = [&](const V3DVECTOR3& v) { bytes.Floats({v.x, v.y, v.z}); };
    const auto fog = [&](const BoxAreaDesc::Fog& f) { bytes.F32(f.fStart).F32(f.fEnd).F32(f.fDensity).U32(f.color); };
    const auto& [skyA, skyB] = area.aSky;
    bytes.U32(area.bDefault ? 1 : 0);
    // Up to version 5 the record has no flags, no direction of the sun and a single set of fog and
    // light. It takes 120 bytes before the names, of which there are four: three for the sky and
    // the last one.
    if (version <= 5) {
        vector(area.vCentre);  // 4
        vector(area.vExtents); // 16
        for (const V3DVECTOR3& axis : area.aAxes)
            vector(axis);             // 28, 40, 52
        fog(area.aFog[0]);            // 64
        fog(area.aUnderWaterFog[0]);  // 80
        bytes.U32(area.aAmbient[0]);  // 96
        bytes.U32(area.aSunColor[0]); // 100
        // Values that the loaded area does not show. They have to be there so that the names after
        // them begin at 120.
        bytes.Floats({0.25f, 0.75f}).U32(0).U32(2000);
        const std::size_t fixed = bytes.Size();
        bytes.String(skyA[0]).String(skyA[1]).String(skyA[2]).String(area.strSeventhName);
        return {bytes, fixed};
    }
    bytes.U32(area.dwFlags); // 4
    vector(area.vCentre);    // 8
    vector(area.vExtents);   // 20
    for (const V3DVECTOR3& axis : area.aAxes)
        vector(axis);                                                                                // 32, 44, 56
    fog(area.aFog[0]);                                                                               // 68
    fog(area.aUnderWaterFog[0]);                                                                     // 84
    fog(area.aFog[1]);                                                                               // 100
    vector(area.vSunDir);                                                                            // 116
    bytes.U32(area.aAmbient[0]).U32(area.aSunColor[0]).U32(area.aAmbient[1]).U32(area.aSunColor[1]); // 128
    // Ten more words without a visible effect, which bring the fixed part to 144 + 40 = 184 bytes.
    bytes.Floats({0.25f, 0.75f}).U32(0).U32(2000).U32(1).U32(2).U32(3).U32(4).U32(5).U32(6);         // 144
    // From here on versions only add at the end: 8 bytes each with 8, 9 and 10 and 16 with 11. The
    // fixed part thus grows from 184 to 192, 200, 208 and 224, and what stands before keeps its
    // place.
    if (version >= 8)
        bytes.F32(area.aSunIntensity[0]).F32(area.aSunIntensity[1]); // 184
    if (version >= 9)
        bytes.U32(0xFF010203).U32(0xFF040506); // 192
    if (version >= 10)
        bytes.U32(0xFF070809).U32(0xFF0A0B0C); // 200
    if (version >= 11)
        fog(area.aUnderWaterFog[1]); // 208
    const std::size_t fixed = bytes.Size();
    // The names have no fixed place, as each is as long as it needs: three for set A, three for
    // set B, then the last one.
    for (const auto* pSet : {&skyA, &skyB}) {
        for (const std::string& name : *pSet)
            bytes.String(name);
    }
    bytes.String(area.strSeventhName);
    return {bytes, fixed};
}

TEST_F(SceneLayout, BoxAreasOfEveryVersionHoldTheirEnvironmentsWhereTheirRecordsSay)
{
    const std::array<BoxAreaDesc, 2> areas = TwoEnvironments();
    // Each version with the size of its fixed part. The list has the versions at which the layout
    // changes, and 0, 7 and 15 as further members of their stretches.
    const std::pair<std::uint32_t, std::size_t> versions[] = {{0, 120}, {5, 120},  {6, 184},  {7, 184}, {8, 192},
                                                              {9, 200}, {10, 208}, {11, 224}, {15, 224}};
    for (const auto& [v, fixedSize] : versions) {
        const auto [inside, insideSize] = BoxAreaRecord(areas[0], v);
        const auto [fallback, fallbackSize] = BoxAreaRecord(areas[1], v);
        EXPECT_EQ(insideSize, fixedSize) << v;
        EXPECT_EQ(fallbackSize, fixedSize) << v;
        // Both areas are compared, because the second one is the default and has other flags, fog
        // and names; a value that the writer fixed by mistake would fit one of them at most.
        EXPECT_EQ(ToHex(EncodeBoxArea(areas[0], v)), ToHex(inside)) << "the writer, version " << v;
        EXPECT_EQ(ToHex(EncodeBoxArea(areas[1], v)), ToHex(fallback)) << "the writer, version " << v;

        std::vector<std::uint32_t> at;
        const Bytes companion = CompanionOf(v, {inside, fallback}, at);
        // The block is of version 15 in each round. Box areas are laid out by the companion's
        // version, so that alone changes here.
        const Bytes block = BlockOf(15, {{kBoxAreasWord, 2}}, Pairs({{21, at[0]}, {22, at[1]}}));
        // Read before the load. Records up to version 5 have no direction of the sun, and their
        // areas are expected to take the one that the light has at that time.
        const V3DVECTOR3 sunNow = m_rig.light->GetLightParam().direction;
        ASSERT_TRUE(Load(SceneFile(15, block), companion)) << v << m_log.Text();
        EXPECT_FALSE(m_log.Contains("CHCScene")) << v << m_log.Text();
        EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::BoxAreas), (std::vector<std::uint32_t>{21, 22})) << v;

        const bool bOld = v <= 5;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const BoxAreaDesc& want = areas[i];
            const auto* pArea = dynamic_cast<const CHCBoxArea*>(TheScene().GetSceneObject(21 + i));
            ASSERT_NE(pArea, nullptr) << v;
            const std::string label = "version " + std::to_string(v) + ", area " + std::to_string(i);
            EXPECT_EQ(pArea->IsDefault(), want.bDefault) << label;
            // The older record has no word for the flags, so the area keeps 0 whatever the
            // description says.
            EXPECT_EQ(pArea->GetFlags(), bOld ? 0 : want.dwFlags) << label;
            const V3DOBB& box = pArea->GetBox();
            EXPECT_EQ(std::tuple(box.Center, box.Extents), std::tuple(want.vCentre, want.vExtents)) << label;
            EXPECT_EQ(std::tuple(box.XAxis, box.YAxis, box.ZAxis),
                      std::tuple(want.aAxes[0], want.aAxes[1], want.aAxes[2]))
                << label;

            const auto fog = [](const auto& f) { return std::tuple(f.fStart, f.fEnd, f.fDensity, f.color); };
            // Older records have one set, which serves as both.
            const std::size_t b = bOld ? 0 : 1;
            EXPECT_EQ(fog(pArea->GetFog()[0]), fog(want.aFog[0])) << label;
            EXPECT_EQ(fog(pArea->GetFog()[1]), fog(want.aFog[b])) << label;
            // Since there are two sets the fog under water takes only its densities from the record, and before
            // version 11 set B takes set A's.
            const auto& underWater = pArea->GetUnderWaterFog();
            if (bOld) {
                EXPECT_EQ(fog(underWater[0]), fog(want.aUnderWaterFog[0])) << label;
                EXPECT_EQ(fog(underWater[1]), fog(want.aUnderWaterFog[0])) << label;
            } else {
                // Version 11 added the second under-water fog. For the first environment the
                // density of set B is 0.125 from then on, and 0.5, that of set A, before.
                const float fDensityB = want.aUnderWaterFog[v >= 11 ? 1 : 0].fDensity;
                EXPECT_EQ(fog(underWater[0]), std::tuple(1.0f, 50.0f, want.aUnderWaterFog[0].fDensity, 0xFF183E36u))
                    << label;
                EXPECT_EQ(fog(underWater[1]), std::tuple(1.0f, 40.0f, fDensityB, 0xFF183E36u)) << label;
            }
            EXPECT_EQ(pArea->GetSunDir(), bOld ? sunNow : want.vSunDir) << label;
            EXPECT_EQ(pArea->GetAmbient(), (CHCBoxArea::Pair<V3DCOLOR>{want.aAmbient[0], want.aAmbient[b]})) << label;
            // The strength of the sun is in the record from version 8. Before that it counts as 1,
            // which leaves the colour as it is.
            const std::array<float, 2> intensity = v >= 8 ? want.aSunIntensity : std::array<float, 2>{1, 1};
            // The area does not keep colour and strength apart: the light it answers with is the
            // colour multiplied by the strength.
            EXPECT_EQ(pArea->GetSunLight()[0], V3DCOLORVALUE(want.aSunColor[0]) * intensity[0]) << label;
            EXPECT_EQ(pArea->GetSunLight()[1], V3DCOLORVALUE(want.aSunColor[b]) * intensity[1]) << label;
            for (std::size_t set = 0; set < 2; ++set) {
                const auto& names = pArea->GetSky()[set];
                // An older record names one sky, which must then appear in both sets.
                const auto& wanted = want.aSky[bOld ? 0 : set];
                EXPECT_EQ(
                    std::tuple(names[0], names[1], names[2]),
                    std::tuple(VString(wanted[0].c_str()), VString(wanted[1].c_str()), VString(wanted[2].c_str())))
                    << label << ", set " << set;
            }
        }
    }
}

/// A bend of three points and two curves, and a route of points alone; their names are Chinese.
std::array<BezierRouteDesc, 2> TwoRoutes()
{
    BezierRouteDesc bend;
    bend.aCarried = {7, 8, 9};
    bend.uLoopMode = 2;
    bend.strName = os::Utf8ToGbk("吊臂");
    bend.strSecondName = os::Utf8ToGbk("备用");
    // The second point's direction is 2 long. The test expects it back unchanged, so loading must
    // not bring directions to the length 1.
    bend.aPoints = {{.vPos = {0, 1, 0}, .vDir = {1, 0, 0}, .fSpeed = 1, .fAspect = 1.5f, .fFOV = 40, .fSize = 2},
                    {.vPos = {10, 1, 0}, .vDir = {0, 0, 2}, .fSpeed = 3, .fAspect = 2, .fFOV = 80, .fSize = 3},
                    {.vPos = {10, 1, 10}, .vDir = {0, 0, 1}, .fSpeed = 2, .fAspect = 2.5f, .fFOV = 70, .fSize = 4}};
    // A curve refers to its two ends by their index among the points and has its length written in
    // the record. The two curves here share point 1.
    bend.aSegments = {{.vControl1 = {3, 1, 4}, .vControl2 = {7, 5, -2}, .uStart = 0, .uEnd = 1, .fLength = 10},
                      {.vControl1 = {10, 1, 3}, .vControl2 = {10, 1, 6}, .uStart = 1, .uEnd = 2, .fLength = 15}};
    BezierRouteDesc still;
    still.aCarried = {1, 2, 3};
    still.uLoopMode = 1;
    still.strName = "Still";
    // This route gets no curves, so its record ends with a count of 0, which must be read as well.
    still.aPoints = {{.vPos = {5, 5, 5}, .vDir = {0, -1, 0}, .fSpeed = 4, .fAspect = 0, .fFOV = 30, .fSize = 6},
                     {.vPos = {6, 5, 5}, .vDir = {1, 0, 0}, .fSpeed = 6, .fAspect = 1, .fFOV = 90, .fSize = 0.25f}};
    return {bend, still};
}

TEST_F(SceneLayout, RoutesOfEitherVersionHoldTheirPointsAndCurvesWhereTheirRecordsSay)
{
    const std::array<BezierRouteDesc, 2> routes = TwoRoutes();
    for (const std::uint32_t v : {7u, 13u, 14u, 15u}) {
        // A word not read, three carried, the loop mode, the two names, the points, and the curves after their
        // count; from version 14 a point ends with its size.
        const auto record = [v](const BezierRouteDesc& route) {
            ByteBuilder bytes;
            // The first word has an odd value because it is not read: if it were taken for one of
            // the carried words or the loop mode, the comparison below would fail.
            bytes.U32(0x5A5A5A5A).U32(route.aCarried[0]).U32(route.aCarried[1]).U32(route.aCarried[2]);
            bytes.U32(route.uLoopMode).String(route.strName).String(route.strSecondName);
            bytes.U32(static_cast<std::uint32_t>(route.aPoints.size()));
            for (const BezierRouteDesc::Point& p : route.aPoints) {
                bytes.Floats({p.vPos.x, p.vPos.y, p.vPos.z, p.vDir.x, p.vDir.y, p.vDir.z, p.fSpeed, p.fAspect, p.fFOV});
                if (v >= 14)
                    bytes.F32(p.fSize);
            }
            bytes.U32(static_cast<std::uint32_t>(route.aSegments.size()));
            for (const BezierRouteDesc::Segment& s : route.aSegments) {
                bytes.Floats(
                    {s.vControl1.x, s.vControl1.y, s.vControl1.z, s.vControl2.x, s.vControl2.y, s.vControl2.z});
                bytes.U32(s.uStart).U32(s.uEnd).F32(s.fLength);
            }
            return bytes.Build();
        };
        const Bytes bend = record(routes[0]);
        const Bytes still = record(routes[1]);
        // Nine floats make 36 bytes, and the size adds 4 from version 14. A reader that is wrong
        // by this one value loses its place from the second point on.
        const std::size_t pointSize = v >= 14 ? 40 : 36;
        // Five words, the two names with their lengths, 5 and 0 characters long, the count of
        // points, the two points, and the count of curves, which is 0.
        EXPECT_EQ(still.size(), 20 + 4 + 5 + 4 + 0 + 4 + 2 * pointSize + 4) << v;
        // The writer leaves the word that is not read at 0.
        Bytes writtenBend = bend;
        // The word is cleared in a copy for the comparison with the writer. The bytes that are
        // loaded keep their odd value.
        std::fill_n(writtenBend.begin(), 4, 0);
        EXPECT_EQ(ToHex(EncodeBezierRoute(routes[0], v)), ToHex(writtenBend)) << "the writer, version " << v;

        std::vector<std::uint32_t> at;
        const Bytes companion = CompanionOf(15, {bend, still}, at);
        // Routes are laid out by the scene's version, so the block has v while the companion stays
        // at 15.
        const Bytes block = BlockOf(v, {{kRoutesWord, 2}}, Pairs({{31, at[0]}, {32, at[1]}}));
        ASSERT_TRUE(Load(SceneFile(v, block), companion)) << v << m_log.Text();
        EXPECT_FALSE(m_log.Contains("CHCScene")) << v << m_log.Text();
        EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::Routes), (std::vector<std::uint32_t>{31, 32})) << v;

        for (std::size_t i = 0; i < routes.size(); ++i) {
            const BezierRouteDesc& want = routes[i];
            const CHCBezierRoute* pRoute = TheScene().GetBezierRouteByID(31 + i);
            ASSERT_NE(pRoute, nullptr) << v;
            const std::string label = "version " + std::to_string(v) + ", route " + std::to_string(i);
            EXPECT_EQ(TheScene().GetBezierRoute(want.strName.c_str()), pRoute) << label;
            EXPECT_EQ(pRoute->GetName(), want.strName.c_str()) << label;
            EXPECT_EQ(pRoute->GetSecondName(), want.strSecondName.c_str()) << label;
            EXPECT_EQ(pRoute->GetLoopMode(), static_cast<int>(want.uLoopMode)) << label;
            EXPECT_EQ(pRoute->GetCarried(), want.aCarried) << label;
            ASSERT_EQ(pRoute->GetPoints().size(), want.aPoints.size()) << label;
            for (std::size_t p = 0; p < want.aPoints.size(); ++p) {
                const CHCBezierPoint& point = pRoute->GetPoints()[p];
                const BezierRouteDesc::Point& w = want.aPoints[p];
                // Before version 14 a point has no size in the record and gets 0.5.
                EXPECT_EQ(std::tuple(point.vPos, point.vDir, point.fSpeed, point.fAspect, point.fFOV, point.fSize),
                          std::tuple(w.vPos, w.vDir, w.fSpeed, w.fAspect, w.fFOV, v >= 14 ? w.fSize : 0.5f))
                    << label << ", point " << p;
            }
            ASSERT_EQ(pRoute->GetSegments().size(), want.aSegments.size()) << label;
            for (std::size_t s = 0; s < want.aSegments.size(); ++s) {
                const CHCBezierSegment& segment = pRoute->GetSegments()[s];
                const BezierRouteDesc::Segment& w = want.aSegments[s];
                EXPECT_EQ(std::tuple(segment.m_vControl1, segment.m_vControl2, segment.m_iStart, segment.m_iEnd,
                                     segment.m_fLength),
                          std::tuple(w.vControl1, w.vControl2, w.uStart, w.uEnd, w.fLength))
                    << label << ", segment " << s;
            }
        }
        // Speeds 1 to 3 over 10 units take 5 seconds; 3 to 2 over 15, 6 seconds.
        const CHCBezierRoute& bent = *TheScene().GetBezierRouteByID(31);
        // A curve takes its length divided by the mean of the speeds at its ends, in milliseconds:
        // 10 / ((1 + 3) / 2) = 5 s and 15 / ((3 + 2) / 2) = 6 s. The durations are not in the
        // record but worked out during the load.
        EXPECT_FLOAT_EQ(bent.GetSegments()[0].m_fDuration, 5000) << v;
        EXPECT_FLOAT_EQ(bent.GetSegments()[1].m_fDuration, 6000) << v;
    }
}

TEST_F(SceneLayout, CritterGroupsOfEitherVersionHoldTheirKindsCountsAndRoutesWhereTheirRecordsSay)
{
    // Two groups that differ in all values, the name's characters included, so that a record taken
    // for the other one or read a word too far shows up.
    const CritterGroupDesc groups[] = {{.iKind = CRITTER_FLAP,
                                        .vCenter = {4, 2, 6},
                                        .fRadius = 5,
                                        .iCount = 3,
                                        .iBehaviour = 1,
                                        .iRouteID = 21,
                                        .fReserved = 0.75f,
                                        .strModel = os::Utf8ToGbk("Models\\鸟\\bird.smd")},
                                       {.iKind = CRITTER_SWIM_B,
                                        .vCenter = {-8, 1, 3},
                                        .fRadius = 12,
                                        .iCount = 2,
                                        .iBehaviour = 3,
                                        .iRouteID = 22,
                                        .fReserved = 0.25f,
                                        .strModel = "Models\\fish.hcm"}};
    for (const std::uint32_t v : {4u, 5u, 15u}) {
        // The kind, the centre, the radius, the count and the behaviour; from version 5 the route and a spare value;
        // then the model.
        std::vector<Bytes> records;
        for (const CritterGroupDesc& group : groups) {
            ByteBuilder bytes;
            bytes.I32(group.iKind).Floats({group.vCenter.x, group.vCenter.y, group.vCenter.z}).F32(group.fRadius);
            bytes.I32(group.iCount).I32(group.iBehaviour);
            if (v >= 5)
                bytes.I32(group.iRouteID).F32(group.fReserved);
            // Seven words before version 5, nine from then on. The name follows directly, so a
            // reader with the wrong version would take the route's id for its length.
            EXPECT_EQ(bytes.Size(), v >= 5 ? 36u : 28u);
            bytes.String(group.strModel);
            records.push_back(bytes);
            EXPECT_EQ(ToHex(EncodeCritterGroup(group, v)), ToHex(records.back())) << "the writer, version " << v;
        }

        std::vector<std::uint32_t> at;
        const Bytes companion = CompanionOf(15, {records[0], records[1]}, at);
        // As with the routes, the scene's version decides the layout, and the companion has
        // version 15 in each round.
        const Bytes block = BlockOf(v, {{kCrittersWord, 2}}, Pairs({{41, at[0]}, {42, at[1]}}));
        ASSERT_TRUE(Load(SceneFile(v, block), companion)) << v << m_log.Text();
        EXPECT_FALSE(m_log.Contains("CHCScene")) << v << m_log.Text();
        EXPECT_EQ(TheScene().GetBlocks()[0]->GetIDs(Block::CritterGroups), (std::vector<std::uint32_t>{41, 42})) << v;

        for (std::size_t i = 0; i < std::size(groups); ++i) {
            const CritterGroupDesc& want = groups[i];
            const auto* pGroup = dynamic_cast<const CHCCritterGroup*>(TheScene().GetSceneObject(41 + i));
            ASSERT_NE(pGroup, nullptr) << v;
            const std::string label = "version " + std::to_string(v) + ", group " + std::to_string(i);
            EXPECT_EQ(std::tuple(pGroup->GetCritterKind(), pGroup->GetCount(), pGroup->GetBehaviourKind()),
                      std::tuple(want.iKind, want.iCount, want.iBehaviour))
                << label;
            EXPECT_EQ(std::tuple(pGroup->GetCenter(), pGroup->GetRadius()), std::tuple(want.vCenter, want.fRadius))
                << label;
            // Older groups follow no route and keep the spare value's default.
            EXPECT_EQ(std::tuple(pGroup->GetRouteID(), pGroup->GetReserved()),
                      v >= 5 ? std::tuple(want.iRouteID, want.fReserved) : std::tuple(0, 0.01f))
                << label;
            EXPECT_EQ(pGroup->GetModelName(), want.strModel.c_str()) << label;
            // The flock is there as soon as the group has been loaded, and it takes its centre and
            // radius from the group.
            ASSERT_NE(pGroup->GetFlock(), nullptr) << label;
            EXPECT_EQ(std::tuple(pGroup->GetFlock()->GetCenter(), pGroup->GetFlock()->m_fRadius),
                      std::tuple(want.vCenter, want.fRadius))
                << label;
        }
    }
}

TEST_F(SceneLayout, OrnamentsOfEveryVersionHoldTheirPlacesFlagsAndNamesWhereTheirRecordsSay)
{
    // A name in a folder whose last character ends in the byte of a backslash, and one without a folder.
    const std::string lampName = os::Utf8ToGbk("props\\花乗.umd");
    // What must be left of the first name when its folder is cut off. A search for the last
    // backslash byte would stop inside the last character and leave only the ending, so the name
    // has to be walked character by character.
    const std::string lampFile = os::Utf8ToGbk("花乗.umd");
    const OrnamentDesc ornaments[] = {
        {.vPos = {4, 0, -3}, .bReflected = true, .bRefracted = false, .bThirdFlag = true, .strFile = lampName},
        {.vPos = {-6, 1, 2},
         .vDir = {1, 0, 0},
         .vUp = {0, 0, 1},
         .bReflected = false,
         .bRefracted = true,
         .bThirdFlag = false,
         .strFile = "post.umd"}};
    struct Case {
        std::uint32_t sceneVersion;
        std::uint32_t companionVersion;
        bool bOrnamentPaths;
    };
    // The cases set apart what depends on which version: ornaments inside the block with 3, names
    // without folders with 4 and 13, whole names through the scene's flag and through the
    // companion's version with 12, and the third flag with 13 and 15.
    const Case cases[] = {{3, 11, false},  {4, 11, false},  {12, 11, true},
                          {12, 12, false}, {13, 11, false}, {15, 15, false}};
    // One sky record of version 11 serves the companions of 12 and 15 too, since its layout stays
    // the same from 11 on.
    const auto [sky, skySize] = BoxAreaRecord(TwoEnvironments()[0], 11);
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.sceneVersion) + "/" + std::to_string(c.companionVersion)
                                  + (c.bOrnamentPaths ? " with paths" : "");
        const bool bInline = c.sceneVersion < 4;
        // From version 4: the place, the direction, up, the three flags, a byte of padding and the name. Before, in
        // the block: eight bytes not used, the place, the direction, up and the name.
        std::vector<Bytes> records;
        for (const OrnamentDesc& ornament : ornaments) {
            ByteBuilder bytes;
            if (bInline)
                bytes.U32(0xDEADBEEF).U32(0x01020304);
            for (const V3DVECTOR3* pVector : {&ornament.vPos, &ornament.vDir, &ornament.vUp})
                bytes.Floats({pVector->x, pVector->y, pVector->z});
            if (!bInline)
                bytes.U8(ornament.bReflected).U8(ornament.bRefracted).U8(ornament.bThirdFlag).U8(0);
            // Nine floats are 36 bytes. The inline form has 8 unused bytes before them, and the
            // other has 4 bytes of flags and padding after them.
            EXPECT_EQ(bytes.Size(), bInline ? 44u : 40u);
            bytes.String(ornament.strFile);
            records.push_back(bytes);
            if (!bInline) {
                EXPECT_EQ(ToHex(EncodeOrnament(ornament)), ToHex(records.back())) << "the writer, " << label;
            }
        }

        // The sky after the ornaments shows where their list ends.
        std::vector<std::uint32_t> at;
        // The sky is the last record in either case, so at.back() is its position whether or not
        // ornaments stand before it.
        const Bytes companion = bInline ? CompanionOf(c.companionVersion, {sky}, at)
                                        : CompanionOf(c.companionVersion, {records[0], records[1], sky}, at);
        const Bytes ornamentList =
            bInline ? ByteBuilder().Append(records[0]).Append(records[1]).Build() : Pairs({{51, at[0]}, {52, at[1]}});
        const Bytes block = BlockOf(c.sceneVersion, {{kOrnamentsWord, 2}, {kBoxAreasWord, 1}},
                                    ByteBuilder().Append(ornamentList).Append(Pairs({{kSky, at.back()}})).Build());
        ASSERT_TRUE(Load(SceneFile(c.sceneVersion, block, c.bOrnamentPaths), companion)) << label << m_log.Text();
        EXPECT_FALSE(m_log.Contains("CHCSceneBlock")) << label << m_log.Text();
        const CHCSceneBlock& loaded = *TheScene().GetBlocks()[0];
        EXPECT_EQ(loaded.GetIDs(Block::BoxAreas), std::vector<std::uint32_t>{kSky}) << label;
        const CHCOrnamentMan& manager = *m_pWorld->GetOrnamentMan();

        if (bInline) {
            // Such ornaments have no id and no model, and only the first is kept by its id.
            EXPECT_EQ(loaded.GetIDs(Block::Ornaments), (std::vector<std::uint32_t>{0, 0})) << label;
            // Under the id 0 the first record must be found, with its own place and directions, so
            // the second ornament has not taken its place.
            const CHCOrnament* pFirst = manager.GetOrnament(0);
            ASSERT_NE(pFirst, nullptr) << label;
            EXPECT_EQ(std::tuple(pFirst->GetPos(), pFirst->GetDir(), pFirst->GetUp()),
                      std::tuple(ornaments[0].vPos, ornaments[0].vDir, ornaments[0].vUp));
            // The record did have a name, but an ornament from inside the block is expected to
            // have no path.
            EXPECT_EQ(pFirst->GetPath(), "");
            continue;
        }
        EXPECT_EQ(loaded.GetIDs(Block::Ornaments), (std::vector<std::uint32_t>{51, 52})) << label;
        // Names keep their folders when the scene says so or the companion is of version 12 or more.
        const bool bWhole = c.bOrnamentPaths || c.companionVersion >= 12;
        // The path is the folder of this world's models and then the name, with or without its own
        // folder. The second name never had one, so it comes out the same in all cases.
        const std::string paths[] = {"LitModels\\tiny\\" + (bWhole ? lampName : lampFile), "LitModels\\tiny\\post.umd"};
        for (std::size_t i = 0; i < std::size(ornaments); ++i) {
            const OrnamentDesc& want = ornaments[i];
            const CHCOrnament* pOrnament = manager.GetOrnament(51 + i);
            ASSERT_NE(pOrnament, nullptr) << label;
            // The id comes from the block's pair; the ornament's record does not hold one.
            EXPECT_EQ(pOrnament->GetID(), 51 + i);
            EXPECT_EQ(std::tuple(pOrnament->GetPos(), pOrnament->GetDir(), pOrnament->GetUp()),
                      std::tuple(want.vPos, want.vDir, want.vUp))
                << label << ", " << i;
            // The third flag is kept from version 13.
            EXPECT_EQ(std::tuple(pOrnament->IsReflected(), pOrnament->IsRefracted(), pOrnament->GetThirdFlag()),
                      std::tuple(want.bReflected, want.bRefracted, want.bThirdFlag && c.sceneVersion >= 13))
                << label << ", " << i;
            EXPECT_EQ(pOrnament->GetPath(), paths[i].c_str()) << label << ", " << i;
        }
    }
}

} // namespace

/*
 * Checks terrain from its files to its pixels: descriptions are encoded into the program folder,
 * loaded through TerrainRig, and judged by height, ray and light-map queries and by rendered
 * colours. Land::Load writes before it loads, so a second call replaces the files of the first.
 * Tests of damaged files instead write, patch and then load, in that order. The later tests lay
 * out mask and light-map files byte by byte, so that the readers and the writer are checked
 * against a layout and not merely against each other.
 */
#include "formats/engine/DdsWriter.h"
#include "foundation/record/Record.h"
#include "platform/gpu/ScopedFault.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/platform/Picture.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/land/TerrainHeader.h"
#include "terrain/land/TerrainTexels.h"
#include "terrain/loaders/V3DTerrain2LoaderB.h"

#include <zlib.h>

#include <cstring>

namespace {

using testing::HasSubstr;

// Heights stay within -5 to 5 and depend on x and z in different ways, so swapped or mirrored axes
// change the result.
float Hills(float x, float z)
{
    return 3 * std::sin(x * 0.3f) + 2 * std::cos(z * 0.4f + x * 0.2f);
}

TerrainDesc::Field<V3DCOLOR> Everywhere(V3DCOLOR color)
{
    return [color](float, float) { return color; };
}

/// 64 units a side, and red. From x = -12 on, a further layer begins every 8 units; the last covers by half.
TerrainDesc Stripes()
{
    // The inner lambda copies its edge and coverage, because the description carries it out of
    // this function.
    const auto from = [](float edge, int coverage) { return [=](float x, float) { return x > edge ? coverage : 0; }; };
    TerrainDesc desc;
    // The layers overlap, and a later one hides those before it. At x = 8 green, blue and yellow
    // all cover fully and yellow shows; at x = 16 the last blue covers 128 of 255, which leaves
    // 0x7F7F80 over yellow.
    desc.aLayers = {{"red.dds"},
                    {"green.dds", from(-12, 255)},
                    {"blue.dds", from(-4, 255)},
                    {"yellow.dds", from(4, 255), 1, 2},
                    {"blue.dds", from(12, 128)}};
    // The day and night colours of the vertices. The expected pictures fit a colour that is
    // doubled: 0x81 twice passes 255 and leaves the layers as they are, while 0x40 twice is 0x80,
    // half light.
    desc.aVertexColors = {Everywhere(0x818181), Everywhere(0x404040)};
    return desc;
}

// Gives each test its own folder and rig. The rig is optional so that a test can replace it with
// one on a lesser device.
class Land : public FileLayerTest {
protected:
    // Never returns null: a failed load throws with the engine's log as its message, so callers
    // use the result unchecked. Tests that expect a failure call m_rig->Load instead.
    std::unique_ptr<V3DTerrain2> Load(const TerrainDesc& desc, float radius = 1000, bool bVertexLit = false)
    {
        m_rig->Write(desc);
        auto pTerrain = m_rig->Load(radius, bVertexLit);
        if (!pTerrain)
            throw std::runtime_error(EngineRig::Log());
        return pTerrain;
    }

    void ExpectStripes(const image::Picture& picture, std::array<V3DCOLOR, 5> colors)
    {
        // Samples x = -16, -8, 0, 8 and 16, the middles of bands whose edges are -12, -4, 4 and
        // 12. The points have height 0, so the land must be flat.
        for (int i = 0; i < 5; ++i)
            EXPECT_THAT(m_rig->ColorAt(picture, {i * 8.0f - 16, 0, 5}), IsColor(colors[i], 4)) << i;
    }

    // Replaces four bytes in place, so the file keeps its length and its other fields stay valid.
    void Patch(const char* szFile, std::size_t offset, std::uint32_t value)
    {
        Bytes bytes = m_folder.Read(szFile);
        SetU32At(bytes, offset, value);
        m_folder.Write(szFile, bytes);
    }

    static constexpr std::array<V3DCOLOR, 5> kStripes{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x7F7F80};
    std::optional<TerrainRig> m_rig{m_folder};
};

TEST_F(Land, EveryEncodingGivesTheSameHeightsAndPicture)
{
    TerrainDesc desc = Stripes();
    desc.height = Hills;
    // Two different halves show a light map that is mirrored in z. 0x84 is what the five-bit value
    // 16 widens to (16 * 8 + 16 / 4 = 132), so a texture of five-bit red and blue holds it without
    // loss.
    desc.aLightMaps[0] = [](float, float z) { return z > 0 ? 0xFFFFFFFF : 0xFF84FF84; };
    // Zero writes the terrain in one piece; its picture is the measure for the split forms below.
    desc.iBlocksPerSubTerrain = 0;
    const image::Picture expected = m_rig->Show(*Load(desc));
    // No background may show, or an empty picture could pass the comparisons that follow.
    EXPECT_EQ(CountPixels(expected, IsColor(EngineRig::kBackground)), 0);

    for (int form = 0; form < 4; ++form) {
        desc.iBlocksPerSubTerrain = form == 0 ? 4 : 2;
        // The low bit of the form asks for compression and the next for quantised heights with DDS
        // light maps, so forms 0 to 3 cover the four combinations.
        desc.bCompressed = form & 1;
        desc.bQuantised = desc.bDdsLightMaps = form & 2;
        const auto pTerrain = Load(desc);
        // Steps of 2 land on vertices, where no interpolation adds to the error. The heights span
        // at most 10 units in 32,767 steps, which gives the tolerance.
        for (float x = -32; x <= 32; x += 2)
            EXPECT_NEAR(pTerrain->GetPosHeight({x, 0, -x}), Hills(x, -x), 10.0 / 32767) << form;
        EXPECT_LT(CountDifferences(m_rig->Show(*pTerrain), expected, 8), 10) << form;
    }
}

TEST_F(Land, ReadsEveryOlderVersionOfItsFiles)
{
    TerrainDesc desc = Stripes();
    desc.height = Hills;
    desc.aLightMaps[0] = [](float, float z) { return z > 0 ? 0xFFFFFFFF : 0xFF84FF84; };
    const image::Picture expected = m_rig->Show(*Load(desc));

    for (const auto& [version, compressed] :
         {std::pair{0, false}, {1, false}, {2, false}, {2, true}, {3, false}, {3, true}, {4, false}, {4, true}}) {
        SCOPED_TRACE(testing::Message() << version << ' ' << compressed);
        desc.iBlockVersion = version;
        // Block files go up to version 4 here, but mask and light-map files stay at 2. The list
        // pairs compression only with versions from 2 on.
        desc.iMaskVersion = desc.iLightMapVersion = std::min(version, 2);
        desc.bCompressed = compressed;
        EXPECT_EQ(CountDifferences(m_rig->Show(*Load(desc)), expected, 0), 0);

        const auto pLit = Load(desc, 1000, true);
        // Day colours are expected from version 3 and night colours from version 4; older files
        // must leave white. The buffers still hold the block that was read last.
        EXPECT_EQ(pLit->GetTempBufs().aColors[0].back(), version >= 3 ? 0x818181 : kColorWhite);
        EXPECT_EQ(pLit->GetTempBufs().aColors[1].back(), version >= 4 ? 0x404040 : kColorWhite);
    }
}

TEST_F(Land, ProjectsALayerAlongItsAxis)
{
    constexpr int kSide = 16;
    constexpr V3DCOLOR kQuarters[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFF00}};
    image::Picture texture(kSide, kSide);
    // The rows run from the top: red and green above, blue and yellow below. The two comparisons
    // serve as the indices 0 and 1.
    for (int i = 0; i < kSide * kSide; ++i)
        texture.texels[i] = kQuarters[i / kSide >= kSide / 2][i % kSide >= kSide / 2];
    m_folder.Write("quarters.dds", EncodeDds(texture, image::PixelFormat::X8R8G8B8));

    TerrainDesc desc;
    desc.height = [](float, float) { return 4.0f; };
    // At (4, 4, -4) a scale of 1/16 turns 4 into 0.25 and -4 into -0.25, which wraps to 0.75. Axis
    // 0 takes (z, y) = (0.75, 0.25), the green quarter; axis 1 takes (x, z) = (0.25, 0.75), the
    // blue one; axis 2 takes (x, y) = (0.25, 0.25), the red one.
    for (const auto& [axis, color] : {std::pair{0, 0x00FF00u}, {1, 0x0000FFu}, {2, 0xFF0000u}}) {
        desc.aLayers = {{.strTexture = "quarters.dds", .fScale = 1.0f / 16, .iAxis = axis}};
        for (const int subTerrainSide : {0, 2}) {
            desc.iBlocksPerSubTerrain = subTerrainSide;
            EXPECT_THAT(m_rig->ColorAt(m_rig->Show(*Load(desc)), {4, 4, -4}), IsColor(color, 4)) << axis;
        }
    }
}

TEST_F(Land, WithoutRenderingItStillAnswersQueries)
{
    TerrainDesc desc = Stripes();
    desc.height = Hills;
    m_rig->Write(desc);
    V3DTerrain2 terrain;
    // The fourth argument is false in TerrainRig::Load; true here leaves out rendering. Heights
    // are still read, but there is no mask, and Show leaves the background as it was.
    ASSERT_TRUE(terrain.Init(m_rig->Device().GetV3DEngine(), 100, 100, true, false));
    ASSERT_TRUE(terrain.Load(TerrainRig::kPath, 0, 0) && terrain.Update(0, nullptr, g_vOrigin));

    // (4, 6) is a vertex, so the answer must be Hills itself and not a value between vertices.
    EXPECT_NEAR(terrain.GetPosHeight({4, 0, 6}), Hills(4, 6), 1e-4);
    EXPECT_FALSE(terrain.GetMask(0));
    EXPECT_THAT(m_rig->ColorAt(m_rig->Show(terrain), g_vOrigin), IsColor(EngineRig::kBackground));
}

TEST_F(Land, DecodesQuantisedHeightsAndCompactNormals)
{
    const auto pTerrain = Load(Stripes());
    ByteBuilder bytes;
    // The two sizes cover the records that follow: 16 bytes of header and 81 two-byte heights,
    // then 8 bytes of header and 81 two-byte normals. 81 is the 9 x 9 vertices of a block.
    bytes.Zeros(16).U32(16 + 2 * 81).U32(8 + 2 * 81);
    bytes.U32(0).F32(10).F32(20).I32(81).I16(0).I16(32767).I16(-32767).Zeros(2 * 78);
    bytes.U32(0).I32(81).U8(0).U8(0).U8(0).U8(64).Zeros(2 * 79);
    MemoryFile file(bytes.Build());
    BinaryReader record(file, 2);

    ASSERT_TRUE(TerrainBlockReader(*pTerrain).Read(record, 0x28, 0, 0, "test"));
    const TerrainBlockData& data = pTerrain->GetTempBufs();
    // Over the range 10 to 20, 0 gives the low end and 32767 the high end. -32767 must come out
    // near 10 as well; scaled as a signed number it would give 0.
    EXPECT_THAT(V3DVECTOR3(data.aHeights[0], data.aHeights[1], data.aHeights[2]), IsNear(V3DVECTOR3(10, 20, 10)));
    // The byte pair (0, 0) points up, and (0, 64) lies a quarter turn away on the x axis, which
    // fits 256 steps to a full turn.
    EXPECT_THAT(data.aNormals[0], IsNear(g_vAxisY));
    EXPECT_THAT(data.aNormals[1], IsNear(g_vAxisX));
}

TEST_F(Land, RaysStopJustAboveTheHeight)
{
    TerrainDesc desc = Stripes();
    desc.height = Hills;
    const auto pTerrain = Load(desc);
    TerrainHit hit;
    // Both halves of an ordinary cell and of the two flipped ones, a diagonal, and the corner of four blocks.
    for (const auto& [x, z] : {std::pair{4.5f, 7.8f},
                               {4.2f, 6.5f},
                               {14.5f, 15.2f},
                               {15.5f, 14.8f},
                               {0.3f, 1.2f},
                               {1.7f, 0.9f},
                               {5, 7},
                               {0, 0}}) {
        // The ray runs from y = 20 down to -20, well past the heights on either side. The hit is
        // expected 0.01 above the surface.
        ASSERT_TRUE(pTerrain->RayTrace({x, 20, z}, -g_vAxisY, 40, &hit)) << x;
        EXPECT_NEAR(hit.vPoint.y, pTerrain->GetPosHeight({x, 0, z}) + 0.01f, 0.002f) << x;
    }
    // The middle of a cell lies on its diagonal, so its height is the mean of that diagonal's
    // ends. Here it joins (14, 14) and (16, 16); in the ordinary cell of the next line it joins
    // the other two corners, (4, 8) and (6, 6).
    EXPECT_NEAR(pTerrain->GetPosHeight({15, 0, 15}), (Hills(16, 16) + Hills(14, 14)) / 2, 1e-4);
    EXPECT_NEAR(pTerrain->GetPosHeight({5, 0, 7}), (Hills(4, 8) + Hills(6, 6)) / 2, 1e-4);

    for (float turn = 0; turn < kTwoPi; turn += 0.1f) {
        const V3DVECTOR3 start(40 * std::cos(turn), 20, 40 * std::sin(turn));
        // The direction is -start and the reach 2, so the ray passes the origin at 1 and would end
        // at the mirrored point, 20 below. It meets the land about ten units or less from the
        // origin, though it may start outside.
        ASSERT_TRUE(pTerrain->RayTrace(start, -start, 2, &hit)) << turn;
        EXPECT_NEAR(hit.vPoint.y, pTerrain->GetPosHeight(hit.vPoint), 0.03f) << turn;
    }
    // Starting 0.1 above the surface and going up must find nothing.
    EXPECT_FALSE(pTerrain->RayTrace({5, pTerrain->GetPosHeight({5, 0, 7}) + 0.1f, 7}, g_vAxisY, 10, &hit));
    // The land ends at 32, and a place outside it has height 0. NaN compares false with
    // everything, so it needs the same answer without relying on an ordinary range test.
    EXPECT_EQ(pTerrain->GetPosHeight({32.1f, 0, 0}), 0);
    EXPECT_EQ(pTerrain->GetPosHeight({NAN, 0, 0}), 0);
}

TEST_F(Land, GivesTheFacesAndLightMapsUnderAPoint)
{
    const auto pTerrain = Load(Stripes());
    std::vector<V3DVECTOR3> positions(16);
    // Nine cells take 54 indices. The 55th keeps its 999, which shows that nothing is written past
    // the end.
    std::vector<std::uint16_t> indices(55, 999);
    ASSERT_TRUE(pTerrain->GetFacesOfArea({1, 0, -1}, 3, 3, positions.data(), indices.data()));
    // The point lies in the cell from 0 to 2 in x and from 0 to -2 in z. One cell more on each
    // side gives -2 to 4 and 2 to -4, with rows running from high z to low.
    EXPECT_EQ(positions.front(), V3DVECTOR3(-2, 0, 2));
    EXPECT_EQ(positions.back(), V3DVECTOR3(4, 0, -4));
    EXPECT_EQ(std::ranges::count_if(indices, [](int index) { return index < 16; }), 54);

    VRect cells;
    ASSERT_TRUE(pTerrain->GetFacesOfArea({-31, 0, 31}, 3, 3, positions.data(), indices.data(), &cells));
    // At the corner of the land the 3 x 3 area loses the row and column outside, which leaves
    // cells 0 and 1 each way; the right and bottom of the rectangle are exclusive.
    EXPECT_EQ(cells, (VRect{0, 0, 2, 2}));

    TerrainRect area;
    V3DTexture* maps[2];
    ASSERT_TRUE(pTerrain->GetPosLightMap({5, 0, -5}, &area, &maps[0], &maps[1]));
    // Left, top, right and bottom of the mask area that holds the point. An area is 32 units a
    // side, and z falls from top to bottom.
    EXPECT_THAT(area, testing::FieldsAre(0, 0, 32, -32));
    // 1e30 is far beyond what an int cell number can hold, so it must be refused and not
    // converted.
    EXPECT_FALSE(pTerrain->GetPosLightMap({1e30f, 0, 0}, &area, &maps[0], &maps[1]));
}

TEST(LandLevels, UsePrefixesOfTheVertices)
{
    V3DTerrain2LOD lod;
    ASSERT_TRUE(lod.Init(32));
    for (const auto& [level, count] : {std::pair{1, 81}, {2, 289}, {3, 1089}}) {
        // 81, 289 and 1089 are 9, 17 and 33 vertices squared. The largest index being count - 1
        // means that a coarser level uses just the first vertices of the same buffer.
        EXPECT_EQ(lod.GetVertexCount(level), count);
        EXPECT_EQ(std::ranges::max(lod.GetIndices(level, V3DTerrain2LOD::kBottom, 0)), count - 1);
    }
    // The interior leaves out the ring of cells at the border: 30 x 30 cells of 6 indices.
    EXPECT_EQ(lod.GetIndices(3, V3DTerrain2LOD::kInterior, 0).size(), 5400u);
    // Against a neighbour one level coarser the outer edge has 16 segments instead of 32, while
    // the inner one keeps 30. That makes 46 triangles, or 138 indices.
    EXPECT_EQ(lod.GetIndices(3, V3DTerrain2LOD::kLeft, 1).size(), 138u);
}

TEST_F(Land, ShowsNoCrackBetweenLevels)
{
    TerrainDesc desc = Stripes();
    desc.iBlocks = 8;
    desc.height = [](float x, float z) { return std::sin(x * 1.3f) + std::cos(z * 1.7f); };
    const auto pTerrain = Load(desc);
    pTerrain->SetLODType(V3DTerrain2::LODType::Distance);
    // Block (3, 4) lies under the eye and (3, 5) begins 13 units to its side, beyond both
    // distances. Neighbours may differ by one level only, so it is still raised from 1 to 2.
    pTerrain->SetLODDist(5, 10);
    m_rig->Look({3, 70, 2}, {3, 0, 3});

    // A crack between two levels would let the background through.
    EXPECT_EQ(CountPixels(m_rig->Show(*pTerrain), IsColor(EngineRig::kBackground)), 0);
    EXPECT_EQ(pTerrain->GetBlock(3, 4)->GetLevel(), 3);
    EXPECT_EQ(pTerrain->GetBlock(3, 5)->GetLevel(), 2) << "far, but next to the finest";
    EXPECT_EQ(pTerrain->GetBlock(3, 6)->GetLevel(), 1);

    // The eye is 70 units up. Distance leaves that out, so the block below was finest; counting
    // the height puts the same block beyond both distances and makes it coarsest. Off keeps every
    // block at the finest level.
    for (const auto& [type, level] :
         {std::pair{V3DTerrain2::LODType::DistanceAndHeight, 1}, {V3DTerrain2::LODType::Off, 3}}) {
        pTerrain->SetLODType(type);
        m_rig->Show(*pTerrain);
        EXPECT_EQ(pTerrain->GetBlock(3, 4)->GetLevel(), level);
        EXPECT_EQ(pTerrain->GetBlock(3, 5)->GetLevel(), level);
    }
}

TEST_F(Land, StreamsAColumnAndClosesIdleFiles)
{
    TerrainDesc desc = Stripes();
    desc.iBlocks = 8;
    const auto pTerrain = Load(desc, 16);
    pTerrain->SetLoadBlocksPerUpdate(2);
    // Blocks are 16 units a side, so the origin lies in row 4, column 4. A radius of 16 takes one
    // more block each way, and 6 is exclusive.
    EXPECT_EQ(pTerrain->GetActiveRect(), (VRect{3, 3, 6, 6}));
    const V3DTerrain2Block* pKept = pTerrain->GetBlock(4, 4);

    // At x = 17 the active columns are 4 to 6. Column 3 goes, and column 6 brings three new
    // blocks, of which this update may load two: rows 3 and 4 arrive and row 5 waits.
    pTerrain->Update(0, nullptr, {17, 0, 0});
    // The same pointer shows that a block that stays active is kept and not read again.
    EXPECT_EQ(pTerrain->GetBlock(4, 4), pKept);
    EXPECT_FALSE(pTerrain->GetBlock(4, 3) || pTerrain->GetMask(9));
    EXPECT_TRUE(pTerrain->GetBlock(3, 6) && pTerrain->GetBlock(4, 6));
    EXPECT_FALSE(pTerrain->GetBlock(5, 6));

    // Sub-terrain 9 holds rows 4 and 5 of columns 2 and 3. With column 3 gone none of its blocks
    // is active, so its idle time runs.
    const V3DTrn2SubLoaderB& left = *static_cast<const V3DTerrain2LoaderB*>(pTerrain->GetLoader())->GetSubLoader(9);
    // This update loads the waiting block. The files stay open after 9,999 of idle time and close
    // when the next update makes it 10,000.
    pTerrain->Update(9999, nullptr, {17, 0, 0});
    EXPECT_TRUE(pTerrain->GetBlock(5, 6) && left.IsActive());
    pTerrain->Update(1, nullptr, {17, 0, 0});
    EXPECT_FALSE(left.IsActive());
    // Going back needs block (4, 3) again, which must open the closed files anew.
    pTerrain->Update(0, nullptr, g_vOrigin);
    EXPECT_TRUE(left.IsActive() && pTerrain->GetBlock(4, 3));

    // A position far outside is drawn in to the last three columns and first three rows. All nine
    // blocks are new, and (2, 7), the last in row order, is there at once although the limit is
    // two an update.
    pTerrain->Update(0, nullptr, {1e30f, 0, 1e30f});
    EXPECT_EQ(pTerrain->GetActiveRect(), (VRect{5, 0, 8, 3}));
    EXPECT_TRUE(pTerrain->GetBlock(2, 7));
}

TEST_F(Land, FiveLayersTakeTwoPassesAndOneFog)
{
    const auto pTerrain = Load(Stripes());
    V3DDevice& device = m_rig->Device();
    ExpectStripes(m_rig->Frame([&] {
        device.SetAlphaBlendEnable(true);
        pTerrain->Render(&m_rig->viewport);
        // Two passes for each of the four mask areas. The count is taken inside the frame, while
        // it still belongs to this drawing.
        EXPECT_EQ(device.GetFrameCounts().iDraws, 2 * 4);
    }),
                  kStripes);

    // Yellow is the layer of level 2. Without it the blue from x = -4 shows at x = 8, and at x =
    // 16 the half-covering blue lies on blue.
    pTerrain->SetMaxLayerLevel(1);
    ExpectStripes(m_rig->Show(*pTerrain), {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF});

    pTerrain->SetMaxLayerLevel(4);
    device.SetFogEnable(true);
    device.SetFogColor(0xFF808080);
    device.SetFogStart(0);
    device.SetFogEnd(100);
    // The land is about 50 from the eye and the fog runs from 0 to 100, so each colour is mixed
    // half and half with 0x80: 255 becomes 0xBF and 0 becomes 0x40. Fog counted again in the
    // second pass would give other colours.
    ExpectStripes(m_rig->Show(*pTerrain), {0xBF4040, 0x40BF40, 0x4040BF, 0xBFBF40, 0x808080});
    // Rendering must leave the caller's fog colour in place.
    EXPECT_EQ(device.GetFogColor(), 0xFF808080);
}

TEST_F(Land, TheLightFactorChoosesDayOrNight)
{
    TerrainDesc desc = Stripes();
    desc.aLightMaps = {Everywhere(kColorWhite), Everywhere(0xFF808080)};
    desc.bDdsLightMaps = desc.bCompressed = true;
    for (const bool vertexLit : {false, true}) {
        const auto pTerrain = Load(desc, 1000, vertexLit);
        ExpectStripes(m_rig->Show(*pTerrain), kStripes);
        pTerrain->SetLightFactor(1);
        // Half of kStripes. The night light map of 0x80 and the doubled vertex colour of 0x40 must
        // give the same picture.
        ExpectStripes(m_rig->Show(*pTerrain), {0x800000, 0x008000, 0x000080, 0x808000, 0x404040});
    }
}

TEST_F(Land, LesserDevicesShowTheSameLayers)
{
    m_rig.emplace(m_folder, [](gpu::Caps& caps) { caps.hardwareVertexProcessing = false; });
    ExpectStripes(m_rig->Show(*Load(Stripes())), kStripes);

    m_rig.emplace(m_folder);
    // The rig's constructor installs this file, so it can be removed only afterwards, and it must
    // be gone before the load. Without it the terrain falls back to lighting by vertices, though
    // Load asks for light maps.
    ASSERT_TRUE(os::RemoveFile("Configs\\terrain2_shaders.cfg"));
    const auto pTerrain = Load(Stripes());
    EXPECT_TRUE(pTerrain->IsVertexLit());
    ExpectStripes(m_rig->Show(*pTerrain), kStripes);
}

TEST_F(Land, AMaskAreaBeyondSixteenBitIndicesLoadsAnswersAndDrawsWhole)
{
    TerrainDesc desc = Stripes();
    desc.aLightMaps[0] = Everywhere(kColorWhite);
    // From 90 up the edge of the land is in view, so missing parts and parts in the wrong place
    // both change the picture.
    m_rig->Look({0, 90, -1}, g_vOrigin);
    const image::Picture expected = m_rig->Show(*Load(desc));
    ASSERT_GT(CountPixels(expected, IsColor(EngineRig::kBackground)), 0) << "the whole land is in view";

    // The same 64 units, and masks as fine, as one mask area of 16 x 16 blocks of 17 x 17 vertices: 73,984 vertices.
    desc.iBlocks = desc.iBlocksPerMask = desc.iBlockGrid = 16;
    desc.fCellSize = 0.25f;
    // The mask area grows from 32 to 64 units a side, so twice the texels each way keep the same
    // detail.
    desc.iMaskSize *= 2;
    for (const int subTerrainSide : {0, 16}) {
        SCOPED_TRACE(subTerrainSide);
        desc.iBlocksPerSubTerrain = subTerrainSide;
        desc.height = [](float, float) { return 0.0f; };
        const auto pFlat = Load(desc);
        V3DDevice& device = m_rig->Device();
        const image::Picture picture = m_rig->Frame([&] {
            device.SetAlphaBlendEnable(true);
            pFlat->Render(&m_rig->viewport);
            // 73,984 vertices are more than the 65,536 that 16-bit indices can reach, so the area
            // is drawn in two batches, with two passes for each.
            EXPECT_EQ(device.GetFrameCounts().iDraws, 2 * 2) << "two batches of two passes";
        });
        EXPECT_LT(CountDifferences(picture, expected, 8), 10);

        desc.height = Hills;
        const auto pTerrain = Load(desc);
        for (float x = -31; x <= 31; x += 3.1f)
            EXPECT_NEAR(pTerrain->GetPosHeight({x, 0, -x}), Hills(x, -x), 0.02f) << x;
        TerrainHit hit;
        // The point lies in row 15, column 14, which is block 254 of 256. Counted block by block,
        // its vertices begin at 73,406, past the reach of 16 bits.
        ASSERT_TRUE(pTerrain->RayTrace({27, 20, -29}, -g_vAxisY, 40, &hit));
        EXPECT_NEAR(hit.vPoint.y, pTerrain->GetPosHeight({27, 0, -29}) + 0.01f, 0.002f);
        TerrainRect area;
        std::array<V3DTexture*, 2> maps{};
        ASSERT_TRUE(pTerrain->GetPosLightMap({27, 0, -29}, &area, &maps[0], &maps[1]));
        // One mask area covers the whole land.
        EXPECT_THAT(area, testing::FieldsAre(-32, 32, 32, -32));
        EXPECT_TRUE(maps[0]);
    }
}

TEST_F(Land, RefusesAnUnsoundDescription)
{
    // Offset, value and expected message. The header's fields begin at byte 8, after the signature
    // and the version: 16 is the block size, 20 the block grid, 28 the rows, 36 the texture count,
    // 48 the mask cells and 76 the loader ID.
    const std::tuple<std::size_t, std::uint32_t, const char*> cases[] = {
        {0, 0, "File format error"},
        {4, 2, "Version 1 expected but 2 is given"},
        {16, 0, "File format error"},
        {20, 4, "File format error"},
        {28, 9, "File format error"},
        {48, 1 << 30, "File format error"},
        {48, 12, "File format error"},
        {76, 2, "unknown terrain loader ID 2"},
        {36, 1 << 30, "Failed to load texture information"}};
    for (const auto& [offset, value, szMessage] : cases) {
        // Each case starts from a sound file, so one field at a time is wrong.
        m_rig->Write(Stripes());
        Patch(TerrainRig::kPath, offset, value);
        // The log keeps the messages of earlier cases; just the part added by this load is
        // searched.
        const std::size_t logged = EngineRig::Log().size();
        EXPECT_FALSE(m_rig->Load()) << offset;
        EXPECT_THAT(EngineRig::Log().substr(logged), HasSubstr(szMessage)) << offset;
    }
}

TEST_F(Land, WithoutItsStreamStandsButDrawsNothing)
{
    TerrainDesc desc = Stripes();
    desc.height = Hills;
    m_rig->Write(desc);
    std::unique_ptr<V3DTerrain2> pTerrain;
    {
        // The fault ends with this block, so it strikes the buffers made by the load and not those
        // of the later rendering.
        const gpu::ScopedFault fault(gpu::Operation::CreateBuffer);
        pTerrain = m_rig->Load();
    }
    ASSERT_TRUE(pTerrain) << EngineRig::Log();
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DTerrain2Render::OnTerrainLoaded, Failed to create stream"));
    EXPECT_NEAR(pTerrain->GetPosHeight({4, 0, -6}), Hills(4, -6), 1e-3);
    // Every pixel of the picture is background, while the height query above still answers.
    EXPECT_EQ(CountPixels(m_rig->Show(*pTerrain), IsColor(EngineRig::kBackground)),
              TerrainRig::kSide * TerrainRig::kSide);
}

TEST_F(Land, ABadBlockMaskOrLightMapFailsAlone)
{
    TerrainDesc desc = Stripes();
    desc.aLightMaps[0] = Everywhere(kColorWhite);
    m_rig->Write(desc);
    // Sub-terrains are numbered by rows from high z: 0 and 1 above, 2 and 3 below. A block of the
    // first, the mask of the second and the light map of the third are damaged; the fourth stays
    // whole.
    Patch("Maps\\land_0.t2bk", 16, 1 << 30);
    Patch("Maps\\land_1.t2mk", 20, 1 << 30);
    Patch("Maps\\land_2.t2lm", 24, 1 << 30);
    const auto pTerrain = m_rig->Load();
    ASSERT_TRUE(pTerrain);

    // Block (0, 1) is in the same file as the damaged one and must still load.
    EXPECT_TRUE(!pTerrain->GetBlock(0, 0) && pTerrain->GetBlock(0, 1));
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DTrn2SubLoaderB::ReadBlockData, Failed to read block info."));
    const image::Picture picture = m_rig->Show(*pTerrain);
    EXPECT_THAT(m_rig->ColorAt(picture, {8, 0, 8}), IsColor(EngineRig::kBackground));
    // The area whose light map failed is unlit, where one without light-map files would be lit.
    EXPECT_THAT(m_rig->ColorAt(picture, {-16, 0, -8}), IsColor(0, 0, 0));
    // The whole sub-terrain shows yellow at x = 8, as Stripes has it there.
    EXPECT_THAT(m_rig->ColorAt(picture, {8, 0, -8}), IsColor(255, 255, 0));
    std::array<V3DTexture*, 2> maps{};
    // The query succeeds because the point is on the land; the missing map is told by a null
    // pointer. The area may be null when it is not wanted.
    ASSERT_TRUE(pTerrain->GetPosLightMap({-16, 0, -8}, nullptr, &maps[0], &maps[1]));
    EXPECT_EQ(maps[0], nullptr);
}

TEST_F(Land, SurvivesCorruptFiles)
{
    TerrainDesc desc = Stripes();
    // A small land and small masks keep the files short, which matters because each is loaded many
    // times over.
    desc.iBlocks = 2;
    desc.iMaskSize = 4;
    desc.bQuantised = true;
    desc.aLightMaps[0] = Everywhere(kColorWhite);
    for (const int subTerrainSide : {0, 2}) {
        desc.iBlocksPerSubTerrain = subTerrainSide;
        for (const auto& [name, bytes] : EncodeTerrain(desc, "land")) {
            // Writes the whole set again, since the turn before may have left its own file
            // damaged.
            m_rig->Write(desc);
            const std::string path = "Maps\\" + name;
            const auto use = [&] {
                // Loading vertex-lit and tracing a ray makes use of the colours and heights that a
                // damaged file may still yield. The result tells whether the terrain loaded.
                const auto pTerrain = m_rig->Load(32, true);
                TerrainHit hit;
                if (pTerrain)
                    pTerrain->RayTrace({-9, 5, -9}, {1, -1, 1}, 30, &hit);
                return pTerrain != nullptr;
            };
            EXPECT_TRUE(SurvivesCorruption(bytes, FromDisk(m_folder, path, use), 50)) << name;
        }
    }
}

TEST(LandTexels, FollowTheFormat)
{
    using enum gpu::PixelFormat;
    // 128 * 15 / 255 is 7 when cut to a whole number, and all four channels, alpha too, hold the
    // coverage. The second number is the texel's size in bytes.
    EXPECT_THAT(MaskTexel(A4R4G4B4, 128), testing::FieldsAre(0x7777u, 2));
    EXPECT_THAT(LightMapTexel(R5G6B5, 0, 0, 255), testing::FieldsAre(0x001Fu, 2));
    // Red fills bits 10 to 14, and the alpha bit above them stays clear.
    EXPECT_THAT(LightMapTexel(A1R5G5B5, 255, 0, 0), testing::FieldsAre(0x7C00u, 2));
}

} // namespace

namespace {

// The mask and light-map files below are laid out by hand. The terrain around them is two blocks a side, each block a
// mask area of its own, with coverage of 4 x 4 texels and light maps of 2 x 2.
constexpr int kAreas = 4;
constexpr std::uint32_t kSideOfMaps = 4;
constexpr std::uint32_t kSideOfLightMaps = 2;
constexpr int kTexels = kSideOfMaps * kSideOfMaps;
constexpr int kLightTexels = kSideOfLightMaps * kSideOfLightMaps;
const char* const kTextures[] = {"red.dds", "green.dds", "blue.dds", "yellow.dds"};

// Four layers of full coverage in four areas. Split, the land is one sub-terrain whose files are
// named land_0; otherwise they are named land. The tests write their own mask and light-map files
// over the encoded ones.
TerrainDesc FourAreas(bool bSplit)
{
    TerrainDesc desc;
    desc.iBlocks = 2;
    desc.iBlocksPerMask = 1;
    desc.iBlocksPerSubTerrain = bSplit ? 2 : 0;
    desc.iMaskSize = kSideOfMaps;
    for (const char* szTexture : kTextures)
        desc.aLayers.push_back({szTexture});
    return desc;
}

/// A zlib stream of one stored block.
Bytes Deflated(const Bytes& plain)
{
    const auto length = static_cast<std::uint16_t>(plain.size());
    // zlib stores this checksum with its highest byte first, unlike the little-endian numbers that
    // ByteBuilder writes, so it is added byte by byte. The length field limits `plain` to 65,535
    // bytes.
    const auto check = static_cast<std::uint32_t>(adler32(adler32(0, nullptr, 0), plain.data(), length));
    ByteBuilder stream;
    stream.U8(0x78).U8(0x01).U8(0x01).U16(length).U16(static_cast<std::uint16_t>(~length)).Append(plain);
    return stream.U8(check >> 24).U8(check >> 16 & 0xFF).U8(check >> 8 & 0xFF).U8(check & 0xFF);
}

// One layer definition as it goes into a file and as ExpectLayer wants it back from the reader.
// The same struct serves both mask formats.
struct LaidOutLayer {
    std::uint32_t uTexture;
    std::uint32_t uMaskSize;
    std::uint8_t byAxis;
    float fUScale;
    float fVScale;
    std::uint8_t byLevel;
};

// Every field differs from its neighbours, and the two scales of a layer differ.
constexpr LaidOutLayer kDefinitions[] = {
    {3, 7, 0, 0.25f, 0.5f, 1}, {1, kSideOfMaps, 2, 2, 4, 3}, {2, kSideOfMaps, 1, 8, 16, 0}};
// The definitions of each area's layers; the first covers the whole area.
const std::vector<std::uint32_t> kAreaLayers[kAreas] = {{0, 1, 2, 1}, {0, 2}, {0}, {0, 1, 2}};

std::uint8_t Coverage(int area, std::size_t layer, int texel)
{
    // No two texels share a value: the largest, 64 * 3 + 16 * 3 + 15, is 255 and just fits. Layer
    // 2 of area 1 has 101 at texel 5. The layer is its place in the area, so a definition used
    // twice in one area still has two coverages.
    return static_cast<std::uint8_t>(64 * area + 16 * layer + texel);
}

Bytes CoverageOf(int area, std::size_t layer)
{
    Bytes coverage;
    for (int texel = 0; texel < kTexels; ++texel)
        coverage.push_back(Coverage(area, layer, texel));
    return coverage;
}

// Where a layer's coverage lies from the start of the file, and how long it is there.
// SubTerrainMaskFile fills it in for the comparison.
struct StoredLayer {
    std::uint32_t uOffset;
    std::uint32_t uSize;
};

/// A sub-terrain's mask file. `flags` is written from version 2 on.
Bytes SubTerrainMaskFile(std::uint32_t version, std::uint32_t flags, std::vector<std::vector<StoredLayer>>& stored)
{
    // Only the low byte counts: 0x100 leaves the coverage plain, and 0x101 compresses it.
    const bool compressed = version >= 2 && (flags & 0xFF) != 0;
    const std::size_t entryBytes = version >= 2 ? 12 : 8;
    // Offsets are written ahead of what they point to, so places are worked out first. In version
    // 2 the header takes 20 bytes, the area offsets 16 and the definitions 84, so the first area
    // record is at 120; the four records take 136, and coverage begins at 256.
    std::size_t at = 4 * 4 + (version >= 2 ? 4 : 0) + 4 * kAreas + 28 * std::size(kDefinitions);
    std::vector<std::uint32_t> recordOffsets;
    for (const auto& layers : kAreaLayers) {
        recordOffsets.push_back(static_cast<std::uint32_t>(at));
        at += 4 + entryBytes * layers.size();
    }
    ByteBuilder blobs;
    stored.assign(kAreas, {});
    for (int area = 0; area < kAreas; ++area) {
        for (std::size_t layer = 0; layer < kAreaLayers[area].size(); ++layer) {
            // The first layer stores no coverage, yet it gets an offset: that of the layer after
            // it.
            const Bytes blob = layer == 0   ? Bytes()
                               : compressed ? Deflated(CoverageOf(area, layer))
                                            : CoverageOf(area, layer);
            stored[area].push_back({static_cast<std::uint32_t>(at + blobs.Size()),
                                    version >= 2 ? static_cast<std::uint32_t>(blob.size()) : 0});
            blobs.Append(blob);
        }
    }

    ByteBuilder bytes;
    bytes.Text("BKMT").U32(version).U32(kAreas).U32(std::size(kDefinitions));
    if (version >= 2)
        bytes.U32(flags);
    for (const std::uint32_t offset : recordOffsets)
        bytes.U32(offset);
    // The spare words count up and the padding is 0xEE, so a reader that takes a wrong field, or
    // reads a one-byte field as four, gets a value that fails the comparison.
    std::uint32_t spare = 0xA0;
    for (const LaidOutLayer& layer : kDefinitions) {
        bytes.U32(layer.uTexture).U32(spare++).U32(layer.uMaskSize).U8(layer.byAxis).U8(0xEE).U8(0xEE).U8(0xEE);
        bytes.F32(layer.fUScale).F32(layer.fVScale).U8(layer.byLevel).U8(0xEE).U8(0xEE).U8(0xEE);
    }
    for (int area = 0; area < kAreas; ++area) {
        bytes.U32(static_cast<std::uint32_t>(kAreaLayers[area].size()));
        for (std::size_t layer = 0; layer < kAreaLayers[area].size(); ++layer) {
            bytes.U32(kAreaLayers[area][layer]).U32(stored[area][layer].uOffset);
            if (version >= 2)
                bytes.U32(stored[area][layer].uSize);
        }
    }
    return bytes.Append(blobs.Build());
}

/// Blue, green and red of texel `texel` of light map `map` of file `file`.
std::array<std::uint8_t, 3> LightOf(int file, int map, int texel)
{
    // The factors make files, maps and texels differ, and every value fits a byte. Texel 3 of map
    // 2 in file 1 is blue 54, green 150 and red 102.
    return {static_cast<std::uint8_t>(16 * texel + 3 * map), static_cast<std::uint8_t>(255 - 48 * map - 3 * texel),
            static_cast<std::uint8_t>(64 * file + 16 * map + 2 * texel)};
}

image::Picture LightPicture(int file, int map)
{
    image::Picture picture(kSideOfLightMaps, kSideOfLightMaps);
    for (int texel = 0; texel < kLightTexels; ++texel) {
        const auto [blue, green, red] = LightOf(file, map, texel);
        picture.texels[texel] = V3DPackARGB(255, red, green, blue);
    }
    return picture;
}

/// Four light maps of 2 x 2 texels, stored from the last to the first. `countField` is what the file claims.
Bytes LightMapFile(int file, std::uint32_t version, bool bDds, std::uint32_t countField = kAreas)
{
    std::vector<Bytes> maps;
    for (int map = 0; map < kAreas; ++map) {
        ByteBuilder raw;
        for (int texel = 0; texel < kLightTexels; ++texel) {
            for (const std::uint8_t channel : LightOf(file, map, texel))
                raw.U8(channel);
        }
        // Bytes beyond the texels are passed over.
        maps.push_back(bDds           ? EncodeDds(LightPicture(file, map), image::PixelFormat::X8R8G8B8)
                       : version >= 2 ? raw.Zeros(4).Build()
                                      : raw.Build());
    }
    const std::size_t header = version >= 2 ? 24 : 16;
    // The maps of one file are equally long, which the offsets below rely on.
    const std::size_t bytesPerMap = maps[0].size();

    ByteBuilder bytes;
    bytes.Text("ML2T").U32(version).U32(countField).U32(kSideOfLightMaps);
    if (version >= 2)
        bytes.U32(bDds ? 1 : 0).U32(static_cast<std::uint32_t>(bytesPerMap));
    // In version 2, with 16 bytes a map, the last map is at 24 + 16 = 40 and the first at 88. A
    // reader that passed over the table and read on in order would get the maps reversed.
    for (int map = 0; map < kAreas; ++map)
        bytes.U32(static_cast<std::uint32_t>(header + 4 * kAreas + (kAreas - 1 - map) * bytesPerMap));
    for (int map = kAreas - 1; map >= 0; --map)
        bytes.Append(maps[map]);
    return bytes;
}

/// 0xBAD when the texture is not of that side.
std::uint32_t TexelAt(V3DTexture& texture, int texel, int side = kSideOfMaps)
{
    constexpr int kWidestTexel = 4;
    const auto desc = texture.GetD3DTexture()->GetLevelDesc(0);
    if (desc->width != side || desc->height != side)
        return 0xBAD;
    const std::optional<gpu::LockedRect> locked = texture.Lock();
    if (!locked)
        return 0xBAD;
    // The pitch gives the texel size without a look at the format: 16 bytes over 4 texels are 4.
    // Padded rows would give more, so the size is capped at what `bits` can hold.
    const int texelBytes = std::min(locked->pitch / side, kWidestTexel);
    // Starting from zero leaves the upper bytes clear for texels of two bytes.
    std::uint32_t bits = 0;
    std::memcpy(&bits, locked->Row(texel / side) + texel % side * texelBytes, texelBytes);
    texture.UnlockRect();
    return bits;
}

/// What a light-map texel of those channels holds in the texture's format.
std::uint32_t Stored(const V3DTexture& texture, std::array<std::uint8_t, 3> bgr)
{
    // Scales and cuts to a whole number: green 150 in six bits is 150 * 63 / 255, which is 37.
    const auto narrow = [](std::uint8_t channel, int bits) { return channel * ((1u << bits) - 1) / 255; };
    const auto [blue, green, red] = bgr;
    switch (texture.GetD3DTexture()->GetLevelDesc(0)->format) {
    case gpu::PixelFormat::R5G6B5: return narrow(red, 5) << 11 | narrow(green, 6) << 5 | narrow(blue, 5);
    case gpu::PixelFormat::X8R8G8B8:
    case gpu::PixelFormat::A8R8G8B8: return 0xFF000000u | red << 16 | green << 8 | blue;
    default: return 0xBAD;
    }
}

void ExpectLightMap(V3DTexture* pMap, int file, int map)
{
    ASSERT_NE(pMap, nullptr) << file << ' ' << map;
    const auto desc = pMap->GetD3DTexture()->GetLevelDesc(0);
    ASSERT_EQ(std::pair(desc->width, desc->height), std::pair(2, 2)) << file << ' ' << map;
    // The top byte of this format carries no meaning, so it is set before the comparison.
    const bool alpha = desc->format == gpu::PixelFormat::X8R8G8B8;
    for (int texel = 0; texel < kLightTexels; ++texel) {
        const std::uint32_t read = TexelAt(*pMap, texel, kSideOfLightMaps) | (alpha ? 0xFF000000u : 0);
        EXPECT_EQ(read, Stored(*pMap, LightOf(file, map, texel))) << file << ' ' << map << ' ' << texel;
    }
}

/// Blue, green and red of each mask texture hold the coverage of three layers in turn.
void ExpectMaskTextures(const V3DTerrain2Mask& mask, int area, std::size_t layers)
{
    for (std::size_t first = 0; first < layers; first += 3) {
        V3DTexture* pTexture = mask.GetMaskTexture(static_cast<int>(first / 3));
        ASSERT_NE(pTexture, nullptr) << area;
        for (int texel = 0; texel < kTexels; ++texel) {
            // Alpha is full, and slots without a layer stay 0. For area 0 and texel 5, layer 0
            // gives 255, layer 1 gives 0x15 and layer 2 gives 0x25, so the texel is 0xFF2515FF.
            // Layer 3 opens the next texture.
            std::uint32_t expected = 0xFF000000;
            for (std::size_t slot = 0; slot < 3 && first + slot < layers; ++slot) {
                const std::size_t layer = first + slot;
                expected |= std::uint32_t{layer == 0 ? 255u : Coverage(area, layer, texel)} << (8 * slot);
            }
            EXPECT_EQ(TexelAt(*pTexture, texel), expected) << area << ' ' << first << ' ' << texel;
        }
    }
}

void ExpectLayer(const V3DTerrain2Mask& mask, std::size_t i, const LaidOutLayer& expected, StoredLayer stored)
{
    const TerrainLayer& layer = mask.GetLayers()[i];
    EXPECT_EQ(std::tuple(layer.uTextureIndex, layer.uMaskSize, static_cast<int>(layer.axis), layer.byLevel),
              std::tuple(expected.uTexture, expected.uMaskSize, int{expected.byAxis}, expected.byLevel))
        << i;
    EXPECT_EQ(std::pair(layer.fUScale, layer.fVScale), std::pair(expected.fUScale, expected.fVScale)) << i;
    // The first layer has no coverage of its own, so its offset and size are not compared.
    if (i > 0) {
        EXPECT_EQ(std::pair(layer.uMaskOffset, layer.uMaskDataSize), std::pair(stored.uOffset, stored.uSize)) << i;
    }
    ASSERT_NE(mask.GetLayerTexture(static_cast<int>(i)), nullptr) << i;
    EXPECT_THAT(mask.GetLayerTexture(static_cast<int>(i))->GetMapFile().c_str(),
                HasSubstr(kTextures[expected.uTexture]))
        << i;
}

TEST_F(Land, ReadsTheMaskAndLightMapFilesOfASubTerrainAsLaidOut)
{
    const struct {
        std::uint32_t uMaskVersion;
        std::uint32_t uMaskFlags; ///< only its low byte asks for zlib
        std::uint32_t uLightMapVersion;
        bool bDds;
    } cases[] = {{0, 0, 0, false}, {1, 0, 1, false}, {2, 0x100, 2, false}, {2, 0x101, 2, true}};
    for (const auto& [maskVersion, maskFlags, lightMapVersion, dds] : cases) {
        SCOPED_TRACE(testing::Message() << maskVersion << ' ' << maskFlags << ' ' << lightMapVersion << ' ' << dds);
        m_rig->Write(FourAreas(true));
        std::vector<std::vector<StoredLayer>> stored;
        // The hand-made files must come after Write, which would otherwise replace them. `stored`
        // is filled here and compared below.
        m_folder.Write("Maps\\land_0.t2mk", SubTerrainMaskFile(maskVersion, maskFlags, stored));
        m_folder.Write("Maps\\land_0.t2lm", LightMapFile(0, lightMapVersion, dds));
        m_folder.Write("Maps\\land_0.t2lm1", LightMapFile(1, lightMapVersion, dds));
        const auto pTerrain = m_rig->Load();
        ASSERT_TRUE(pTerrain) << EngineRig::Log();

        for (int area = 0; area < kAreas; ++area) {
            const V3DTerrain2Mask* pMask = pTerrain->GetMask(area);
            ASSERT_NE(pMask, nullptr) << area << EngineRig::Log();
            const std::vector<std::uint32_t>& layers = kAreaLayers[area];
            ASSERT_EQ(pMask->GetLayers().size(), layers.size()) << area;
            for (std::size_t i = 0; i < layers.size(); ++i)
                ExpectLayer(*pMask, i, kDefinitions[layers[i]], stored[area][i]);
            ExpectMaskTextures(*pMask, area, layers.size());
            ExpectLightMap(pMask->GetLightMap(0), 0, area);
            // The file ending in t2lm1 gives the second light map of each area, with the values of
            // file 1.
            ExpectLightMap(pMask->GetLightMap(1), 1, area);
        }
    }
}

/// The layers of loader A's mask file, each field in a lump of its own; the first two areas share layers.
constexpr LaidOutLayer kLumpedLayers[] = {{3, 0, 0, 0.25f, 0.5f, 1},     {1, kSideOfMaps, 2, 2, 4, 3},
                                          {2, kSideOfMaps, 1, 8, 16, 0}, {0, 9, 2, 32, 64, 2},
                                          {1, 0, 1, 0.125f, 1, 4},       {0, kSideOfMaps, 0, 3, 6, 5}};
// The count of layers and the first of them, for each area. Area 3 has layers 0 and 1, which area
// 0 has too.
constexpr std::pair<std::uint32_t, std::uint32_t> kLumpedAreas[kAreas] = {{3, 0}, {1, 3}, {2, 4}, {2, 0}};

Bytes LumpedMaskFile(std::uint32_t version, std::vector<std::uint32_t>& coverageOffsets)
{
    // Three words, an offset and a size for each of seven lumps, and an offset for each area: 84
    // bytes. The area records follow, and coverage begins at 116.
    constexpr std::size_t kHeader = 12 + 7 * 8 + 4 * kAreas;
    ByteBuilder records;
    for (const auto& [count, first] : kLumpedAreas)
        records.U32(count).U32(first);
    // The coverage of a layer that an area has past its first, laid out for the first area that has it.
    ByteBuilder coverage;
    coverageOffsets.assign(std::size(kLumpedLayers), 0);
    for (int area = 0; area < kAreas; ++area) {
        const auto [count, first] = kLumpedAreas[area];
        for (std::uint32_t k = 1; k < count; ++k) {
            // Zero marks a layer not laid out yet, which no real offset can be. Layers 1, 2 and 5
            // get 116, 132 and 148; area 3 finds layer 1 already there and shares the coverage of
            // area 0.
            if (coverageOffsets[first + k] == 0) {
                coverageOffsets[first + k] = static_cast<std::uint32_t>(kHeader + records.Size() + coverage.Size());
                coverage.Append(CoverageOf(area, k));
            }
        }
    }

    std::array<ByteBuilder, 7> lumps;
    for (std::size_t i = 0; i < std::size(kLumpedLayers); ++i) {
        const LaidOutLayer& layer = kLumpedLayers[i];
        lumps[0].U32(layer.uTexture);
        lumps[1].U32(0xB0 + static_cast<std::uint32_t>(i));
        lumps[2].U32(layer.uMaskSize);
        lumps[3].U32(coverageOffsets[i]);
        lumps[4].U8(layer.byAxis);
        lumps[5].F32(layer.fUScale).F32(layer.fVScale);
        lumps[6].U8(layer.byLevel);
    }
    // The lumps lie in the file from the last to the first.
    std::array<std::uint32_t, 7> lumpOffsets{};
    // Records and coverage end at 164, so the last lump is at 164 and the first at 296. The loop
    // that appends the lumps must run in this same order.
    std::size_t at = kHeader + records.Size() + coverage.Size();
    for (int lump = 6; lump >= 0; --lump) {
        lumpOffsets[lump] = static_cast<std::uint32_t>(at);
        at += lumps[lump].Size();
    }

    ByteBuilder bytes;
    bytes.Text("KM2T").U32(version).U32(0xCCCCCCCC);
    for (std::size_t lump = 0; lump < lumps.size(); ++lump)
        bytes.U32(lumpOffsets[lump]).U32(static_cast<std::uint32_t>(lumps[lump].Size()));
    for (int area = 0; area < kAreas; ++area)
        bytes.U32(static_cast<std::uint32_t>(kHeader + 8 * area));
    bytes.Append(records.Build()).Append(coverage.Build());
    for (int lump = 6; lump >= 0; --lump)
        bytes.Append(lumps[lump].Build());
    return bytes;
}

TEST_F(Land, ReadsTheMaskAndLightMapFilesOfATerrainInOnePieceAsLaidOut)
{
    for (const std::uint32_t version : {0u, 3u}) {
        SCOPED_TRACE(version);
        m_rig->Write(FourAreas(false));
        std::vector<std::uint32_t> coverageOffsets;
        m_folder.Write("Maps\\land.t2mk", LumpedMaskFile(version, coverageOffsets));
        // The file claims a single light map, but there is one for every mask area.
        m_folder.Write("Maps\\land.t2lm", LightMapFile(0, 2, false, 1));
        const auto pTerrain = m_rig->Load();
        ASSERT_TRUE(pTerrain) << EngineRig::Log();

        for (int area = 0; area < kAreas; ++area) {
            const V3DTerrain2Mask* pMask = pTerrain->GetMask(area);
            ASSERT_NE(pMask, nullptr) << area << EngineRig::Log();
            const auto [count, first] = kLumpedAreas[area];
            ASSERT_EQ(pMask->GetLayers().size(), count) << area;
            // This format stores no size for a layer's coverage, so 0 is expected.
            for (std::uint32_t k = 0; k < count; ++k)
                ExpectLayer(*pMask, k, kLumpedLayers[first + k], {coverageOffsets[first + k], 0});
            ExpectLightMap(pMask->GetLightMap(0), 0, area);
            EXPECT_EQ(pMask->GetLightMap(1), nullptr);
        }
        // Area 1 has a single layer, and area 3 shares coverage made with the values of area 0, so
        // the values of Coverage fit just areas 0 and 2.
        ExpectMaskTextures(*pTerrain->GetMask(0), 0, 3);
        ExpectMaskTextures(*pTerrain->GetMask(2), 2, 2);
    }
}

TEST(TerrainWriter, LaysOutMaskAndLightMapFilesAsTheReadersTakeThem)
{
    TerrainDesc desc;
    desc.iBlocks = desc.iBlocksPerMask = desc.iBlocksPerSubTerrain = 1;
    desc.iMaskSize = 2;
    // After the coverage come scale, level and axis: 0.5, 3 and 2. The files hold them in another
    // order, with the axis ahead of the scale and the level last.
    desc.aLayers = {{"red.dds"}, {"green.dds", [](float, float) { return 200; }, 0.5f, 3, 2}};
    desc.aLightMaps[0] = Everywhere(0xFF102030);
    ByteBuilder lightMaps;
    // The header and the single offset take 28 bytes, which is where the 768 bytes of texels
    // begin.
    lightMaps.Text("ML2T").U32(2).U32(1).U32(16).U32(0).U32(16 * 16 * 3).U32(28);
    for (int texel = 0; texel < 16 * 16; ++texel)
        lightMaps.U8(0x30).U8(0x20).U8(0x10);

    ByteBuilder subTerrain;
    // Coverage comes ahead of the area record here: 24 bytes of header and offset and two
    // definitions of 28 put it at 80, and its four bytes put the record at 84.
    subTerrain.Text("BKMT").U32(2).U32(1).U32(2).U32(0).U32(84);
    subTerrain.U32(0).U32(0).U32(2).U32(1).F32(0.125f).F32(0.125f).U32(0);
    subTerrain.U32(1).U32(0).U32(2).U32(2).F32(0.5f).F32(0.5f).U32(3);
    // Both layers point to 80, but the first has size 0 since it stores no coverage.
    subTerrain.U8(200).U8(200).U8(200).U8(200).U32(2).U32(0).U32(80).U32(0).U32(1).U32(80).U32(4);

    ByteBuilder onePiece;
    onePiece.Text("KM2T").U32(3).U32(0);
    // The seven lumps follow one another from 84: textures, spare words, mask sizes, coverage
    // offsets, axes, scales and levels. They end at 136, the length of the file.
    for (const auto& [offset, size] : {std::pair{84, 8}, {92, 8}, {100, 8}, {108, 8}, {116, 2}, {118, 16}, {134, 2}})
        onePiece.U32(offset).U32(size);
    onePiece.U32(72).U32(2).U32(0).U8(200).U8(200).U8(200).U8(200);
    onePiece.U32(0).U32(1).U32(0).U32(0).U32(0).U32(2).U32(80).U32(80).U8(1).U8(2);
    onePiece.Floats({0.125f, 0.125f, 0.5f, 0.5f}).U8(0).U8(3);

    const std::map<std::string, Bytes> split = EncodeTerrain(desc, "land");
    EXPECT_EQ(ToHex(split.at("land_0.t2mk")), ToHex(subTerrain.Build()));
    EXPECT_EQ(ToHex(split.at("land_0.t2lm")), ToHex(lightMaps.Build()));
    desc.iBlocksPerSubTerrain = 0;
    const std::map<std::string, Bytes> whole = EncodeTerrain(desc, "land");
    EXPECT_EQ(ToHex(whole.at("land.t2mk")), ToHex(onePiece.Build()));
    EXPECT_EQ(ToHex(whole.at("land.t2lm")), ToHex(lightMaps.Build()));
}

TEST(TerrainHeader, ReadsTheDescriptionAsLaidOut)
{
    // From the width on, every field differs from its neighbours.
    ByteBuilder bytes;
    // The word after the mask count matches no field compared below; a reader that failed to pass
    // over it would shift all that follows.
    bytes.Floats({512, 384, 32}).I32(16).I32(12).I32(3).I32(4).I32(5).I32(6).U32(0xDEADBEEF);
    // 76 bytes of fields and 56 reserved ones make 132. The last word lies beyond the header and
    // must stay unread.
    bytes.I32(64).I32(2).I32(1).I32(2).I32(128).F32(2).U32(1000).U32(1).U32(2000).Zeros(56).U32(0x77777777);
    MemoryFile file(bytes.Build());
    BinaryReader record(file);
    TerrainHeader header;
    header.Fields(record);
    ASSERT_TRUE(record.Ok());
    EXPECT_EQ(file.GetPos(), 132u) << "the reserved bytes are passed over";
    EXPECT_EQ(std::tuple(header.fWidth, header.fLength, header.fBlockSize, header.iBlockGrid, header.iTotalBlocks),
              std::tuple(512.0f, 384.0f, 32.0f, 16, 12));
    EXPECT_EQ(std::tuple(header.iRows, header.iColumns, header.iTextureCount, header.iMaskCount),
              std::tuple(3, 4, 5, 6));
    EXPECT_EQ(std::tuple(header.iMaskCells, header.iSubTerrainNameCount, header.iSubTerrainRows,
                         header.iSubTerrainColumns, header.iSubTerrainCells, header.fCellSize),
              std::tuple(64, 2, 1, 2, 128, 2.0f));
    EXPECT_EQ(std::tuple(header.uTextureTableOffset, header.uLoaderID, header.uLoaderSectionOffset),
              std::tuple(1000u, 1u, 2000u));
}

} // namespace

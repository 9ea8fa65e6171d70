#include "formats/engine/DdsWriter.h"
#include "platform/gpu/ScopedFault.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/platform/Picture.h"
#include "support/terrain/TerrainRig.h"
#include "terrain/land/TerrainTexels.h"
#include "terrain/loaders/V3DTerrain2LoaderB.h"

namespace {

using testing::HasSubstr;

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
    const auto from = [](float edge, int coverage) { return [=](float x, float) { return x > edge ? coverage : 0; }; };
    TerrainDesc desc;
    desc.aLayers = {{"red.dds"},
                    {"green.dds", from(-12, 255)},
                    {"blue.dds", from(-4, 255)},
                    {"yellow.dds", from(4, 255), 1, 2},
                    {"blue.dds", from(12, 128)}};
    desc.aVertexColors = {Everywhere(0x818181), Everywhere(0x404040)};
    return desc;
}

class Land : public FileLayerTest {
protected:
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
        for (int i = 0; i < 5; ++i)
            EXPECT_THAT(m_rig->ColorAt(picture, {i * 8.0f - 16, 0, 5}), IsColor(colors[i], 4)) << i;
    }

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
    desc.aLightMaps[0] = [](float, float z) { return z > 0 ? 0xFFFFFFFF : 0xFF84FF84; };
    desc.iBlocksPerSubTerrain = 0;
    const image::Picture expected = m_rig->Show(*Load(desc));
    EXPECT_EQ(CountPixels(expected, IsColor(EngineRig::kBackground)), 0);

    for (int form = 0; form < 4; ++form) {
        desc.iBlocksPerSubTerrain = form == 0 ? 4 : 2;
        desc.bCompressed = form & 1;
        desc.bQuantised = desc.bDdsLightMaps = form & 2;
        const auto pTerrain = Load(desc);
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
        desc.iMaskVersion = desc.iLightMapVersion = std::min(version, 2);
        desc.bCompressed = compressed;
        EXPECT_EQ(CountDifferences(m_rig->Show(*Load(desc)), expected, 0), 0);

        const auto pLit = Load(desc, 1000, true);
        EXPECT_EQ(pLit->GetTempBufs().aColors[0].back(), version >= 3 ? 0x818181 : kColorWhite);
        EXPECT_EQ(pLit->GetTempBufs().aColors[1].back(), version >= 4 ? 0x404040 : kColorWhite);
    }
}

TEST_F(Land, ProjectsALayerAlongItsAxis)
{
    constexpr int kSide = 16;
    constexpr V3DCOLOR kQuarters[2][2] = {{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFF00}};
    image::Picture texture(kSide, kSide);
    for (int i = 0; i < kSide * kSide; ++i)
        texture.texels[i] = kQuarters[i / kSide >= kSide / 2][i % kSide >= kSide / 2];
    m_folder.Write("quarters.dds", EncodeDds(texture, image::PixelFormat::X8R8G8B8));

    TerrainDesc desc;
    desc.height = [](float, float) { return 4.0f; };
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
    ASSERT_TRUE(terrain.Init(m_rig->Device().GetV3DEngine(), 100, 100, true, false));
    ASSERT_TRUE(terrain.Load(TerrainRig::kPath, 0, 0) && terrain.Update(0, nullptr, g_vOrigin));

    EXPECT_NEAR(terrain.GetPosHeight({4, 0, 6}), Hills(4, 6), 1e-4);
    EXPECT_FALSE(terrain.GetMask(0));
    EXPECT_THAT(m_rig->ColorAt(m_rig->Show(terrain), g_vOrigin), IsColor(EngineRig::kBackground));
}

TEST_F(Land, DecodesQuantisedHeightsAndCompactNormals)
{
    const auto pTerrain = Load(Stripes());
    ByteBuilder bytes;
    bytes.Zeros(16).U32(16 + 2 * 81).U32(8 + 2 * 81);
    bytes.U32(0).F32(10).F32(20).I32(81).I16(0).I16(32767).I16(-32767).Zeros(2 * 78);
    bytes.U32(0).I32(81).U8(0).U8(0).U8(0).U8(64).Zeros(2 * 79);
    MemoryFile file(bytes.Build());
    BinaryReader record(file, 2);

    ASSERT_TRUE(TerrainBlockReader(*pTerrain).Read(record, 0x28, 0, 0, "test"));
    const TerrainBlockData& data = pTerrain->GetTempBufs();
    EXPECT_THAT(V3DVECTOR3(data.aHeights[0], data.aHeights[1], data.aHeights[2]), IsNear(V3DVECTOR3(10, 20, 10)));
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
        ASSERT_TRUE(pTerrain->RayTrace({x, 20, z}, -g_vAxisY, 40, &hit)) << x;
        EXPECT_NEAR(hit.vPoint.y, pTerrain->GetPosHeight({x, 0, z}) + 0.01f, 0.002f) << x;
    }
    EXPECT_NEAR(pTerrain->GetPosHeight({15, 0, 15}), (Hills(16, 16) + Hills(14, 14)) / 2, 1e-4);
    EXPECT_NEAR(pTerrain->GetPosHeight({5, 0, 7}), (Hills(4, 8) + Hills(6, 6)) / 2, 1e-4);

    for (float turn = 0; turn < kTwoPi; turn += 0.1f) {
        const V3DVECTOR3 start(40 * std::cos(turn), 20, 40 * std::sin(turn));
        ASSERT_TRUE(pTerrain->RayTrace(start, -start, 2, &hit)) << turn;
        EXPECT_NEAR(hit.vPoint.y, pTerrain->GetPosHeight(hit.vPoint), 0.03f) << turn;
    }
    EXPECT_FALSE(pTerrain->RayTrace({5, pTerrain->GetPosHeight({5, 0, 7}) + 0.1f, 7}, g_vAxisY, 10, &hit));
    EXPECT_EQ(pTerrain->GetPosHeight({32.1f, 0, 0}), 0);
    EXPECT_EQ(pTerrain->GetPosHeight({NAN, 0, 0}), 0);
}

TEST_F(Land, GivesTheFacesAndLightMapsUnderAPoint)
{
    const auto pTerrain = Load(Stripes());
    std::vector<V3DVECTOR3> positions(16);
    std::vector<std::uint16_t> indices(55, 999);
    ASSERT_TRUE(pTerrain->GetFacesOfArea({1, 0, -1}, 3, 3, positions.data(), indices.data()));
    EXPECT_EQ(positions.front(), V3DVECTOR3(-2, 0, 2));
    EXPECT_EQ(positions.back(), V3DVECTOR3(4, 0, -4));
    EXPECT_EQ(std::ranges::count_if(indices, [](int index) { return index < 16; }), 54);

    VRect cells;
    ASSERT_TRUE(pTerrain->GetFacesOfArea({-31, 0, 31}, 3, 3, positions.data(), indices.data(), &cells));
    EXPECT_EQ(cells, (VRect{0, 0, 2, 2}));

    TerrainRect area;
    V3DTexture* maps[2];
    ASSERT_TRUE(pTerrain->GetPosLightMap({5, 0, -5}, &area, &maps[0], &maps[1]));
    EXPECT_THAT(area, testing::FieldsAre(0, 0, 32, -32));
    EXPECT_FALSE(pTerrain->GetPosLightMap({1e30f, 0, 0}, &area, &maps[0], &maps[1]));
}

TEST(LandLevels, UsePrefixesOfTheVertices)
{
    V3DTerrain2LOD lod;
    ASSERT_TRUE(lod.Init(32));
    for (const auto& [level, count] : {std::pair{1, 81}, {2, 289}, {3, 1089}}) {
        EXPECT_EQ(lod.GetVertexCount(level), count);
        EXPECT_EQ(std::ranges::max(lod.GetIndices(level, V3DTerrain2LOD::kBottom, 0)), count - 1);
    }
    EXPECT_EQ(lod.GetIndices(3, V3DTerrain2LOD::kInterior, 0).size(), 5400u);
    EXPECT_EQ(lod.GetIndices(3, V3DTerrain2LOD::kLeft, 1).size(), 138u);
}

TEST_F(Land, ShowsNoCrackBetweenLevels)
{
    TerrainDesc desc = Stripes();
    desc.iBlocks = 8;
    desc.height = [](float x, float z) { return std::sin(x * 1.3f) + std::cos(z * 1.7f); };
    const auto pTerrain = Load(desc);
    pTerrain->SetLODType(V3DTerrain2::LODType::Distance);
    pTerrain->SetLODDist(5, 10);
    m_rig->Look({3, 70, 2}, {3, 0, 3});

    EXPECT_EQ(CountPixels(m_rig->Show(*pTerrain), IsColor(EngineRig::kBackground)), 0);
    EXPECT_EQ(pTerrain->GetBlock(3, 4)->GetLevel(), 3);
    EXPECT_EQ(pTerrain->GetBlock(3, 5)->GetLevel(), 2) << "far, but next to the finest";
    EXPECT_EQ(pTerrain->GetBlock(3, 6)->GetLevel(), 1);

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
    EXPECT_EQ(pTerrain->GetActiveRect(), (VRect{3, 3, 6, 6}));
    const V3DTerrain2Block* pKept = pTerrain->GetBlock(4, 4);

    pTerrain->Update(0, nullptr, {17, 0, 0});
    EXPECT_EQ(pTerrain->GetBlock(4, 4), pKept);
    EXPECT_FALSE(pTerrain->GetBlock(4, 3) || pTerrain->GetMask(9));
    EXPECT_TRUE(pTerrain->GetBlock(3, 6) && pTerrain->GetBlock(4, 6));
    EXPECT_FALSE(pTerrain->GetBlock(5, 6));

    const V3DTrn2SubLoaderB& left = *static_cast<const V3DTerrain2LoaderB*>(pTerrain->GetLoader())->GetSubLoader(9);
    pTerrain->Update(9999, nullptr, {17, 0, 0});
    EXPECT_TRUE(pTerrain->GetBlock(5, 6) && left.IsActive());
    pTerrain->Update(1, nullptr, {17, 0, 0});
    EXPECT_FALSE(left.IsActive());
    pTerrain->Update(0, nullptr, g_vOrigin);
    EXPECT_TRUE(left.IsActive() && pTerrain->GetBlock(4, 3));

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
        EXPECT_EQ(device.GetFrameCounts().iDraws, 2 * 4);
    }),
                  kStripes);

    pTerrain->SetMaxLayerLevel(1);
    ExpectStripes(m_rig->Show(*pTerrain), {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF});

    pTerrain->SetMaxLayerLevel(4);
    device.SetFogEnable(true);
    device.SetFogColor(0xFF808080);
    device.SetFogStart(0);
    device.SetFogEnd(100);
    ExpectStripes(m_rig->Show(*pTerrain), {0xBF4040, 0x40BF40, 0x4040BF, 0xBFBF40, 0x808080});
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
        ExpectStripes(m_rig->Show(*pTerrain), {0x800000, 0x008000, 0x000080, 0x808000, 0x404040});
    }
}

TEST_F(Land, LesserDevicesShowTheSameLayers)
{
    m_rig.emplace(m_folder, [](gpu::Caps& caps) { caps.hardwareVertexProcessing = false; });
    ExpectStripes(m_rig->Show(*Load(Stripes())), kStripes);

    m_rig.emplace(m_folder);
    ASSERT_TRUE(os::RemoveFile("Configs\\terrain2_shaders.cfg"));
    const auto pTerrain = Load(Stripes());
    EXPECT_TRUE(pTerrain->IsVertexLit());
    ExpectStripes(m_rig->Show(*pTerrain), kStripes);
}

TEST_F(Land, RefusesAnUnsoundDescription)
{
    const std::tuple<std::size_t, std::uint32_t, const char*> cases[] = {
        {0, 0, "File format error"},
        {4, 2, "Version 1 expected but 2 is given"},
        {16, 0, "File format error"},
        {20, 4, "File format error"},
        {28, 9, "File format error"},
        {48, 256, "File format error"},
        {48, 12, "File format error"},
        {76, 2, "unknown terrain loader ID 2"},
        {36, 1 << 30, "Failed to load texture information"}};
    for (const auto& [offset, value, szMessage] : cases) {
        m_rig->Write(Stripes());
        Patch(TerrainRig::kPath, offset, value);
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
        const gpu::ScopedFault fault(gpu::Operation::CreateBuffer);
        pTerrain = m_rig->Load();
    }
    ASSERT_TRUE(pTerrain) << EngineRig::Log();
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DTerrain2Render::OnTerrainLoaded, Failed to create stream"));
    EXPECT_NEAR(pTerrain->GetPosHeight({4, 0, -6}), Hills(4, -6), 1e-3);
    EXPECT_EQ(CountPixels(m_rig->Show(*pTerrain), IsColor(EngineRig::kBackground)),
              TerrainRig::kSide * TerrainRig::kSide);
}

TEST_F(Land, ABadBlockMaskOrLightMapFailsAlone)
{
    TerrainDesc desc = Stripes();
    desc.aLightMaps[0] = Everywhere(kColorWhite);
    m_rig->Write(desc);
    Patch("Maps\\land_0.t2bk", 16, 1 << 30);
    Patch("Maps\\land_1.t2mk", 20, 1 << 30);
    Patch("Maps\\land_2.t2lm", 24, 1 << 30);
    const auto pTerrain = m_rig->Load();
    ASSERT_TRUE(pTerrain);

    EXPECT_TRUE(!pTerrain->GetBlock(0, 0) && pTerrain->GetBlock(0, 1));
    EXPECT_THAT(EngineRig::Log(), HasSubstr("V3DTrn2SubLoaderB::ReadBlockData, Failed to read block info."));
    const image::Picture picture = m_rig->Show(*pTerrain);
    EXPECT_THAT(m_rig->ColorAt(picture, {8, 0, 8}), IsColor(EngineRig::kBackground));
    // The area whose light map failed is unlit, where one without light-map files would be lit.
    EXPECT_THAT(m_rig->ColorAt(picture, {-16, 0, -8}), IsColor(0, 0, 0));
    EXPECT_THAT(m_rig->ColorAt(picture, {8, 0, -8}), IsColor(255, 255, 0));
    std::array<V3DTexture*, 2> maps{};
    ASSERT_TRUE(pTerrain->GetPosLightMap({-16, 0, -8}, nullptr, &maps[0], &maps[1]));
    EXPECT_EQ(maps[0], nullptr);
}

TEST_F(Land, SurvivesCorruptFiles)
{
    TerrainDesc desc = Stripes();
    desc.iBlocks = 2;
    desc.iMaskSize = 4;
    desc.bQuantised = true;
    desc.aLightMaps[0] = Everywhere(kColorWhite);
    for (const int subTerrainSide : {0, 2}) {
        desc.iBlocksPerSubTerrain = subTerrainSide;
        for (const auto& [name, bytes] : EncodeTerrain(desc, "land")) {
            m_rig->Write(desc);
            const std::string path = "Maps\\" + name;
            const auto use = [&] {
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
    EXPECT_THAT(MaskTexel(A4R4G4B4, 128), testing::FieldsAre(0x7777u, 2));
    EXPECT_THAT(LightMapTexel(R5G6B5, 0, 0, 255), testing::FieldsAre(0x001Fu, 2));
    EXPECT_THAT(LightMapTexel(A1R5G5B5, 255, 0, 0), testing::FieldsAre(0x7C00u, 2));
}

} // namespace

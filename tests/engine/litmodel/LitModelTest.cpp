#include "engine/litmodel/V3DLitModel.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "formats/engine/LitModelWriter.h"
#include "support/engine/MeshRig.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"
#include "support/foundation/LogCapture.h"
#include "support/foundation/MemoryFile.h"

#include <numeric>

namespace {

constexpr V3DCOLOR kNeutral = 0xFF818181;
constexpr V3DCOLOR kRed = 0xFFFF0000;

LitMeshData Square(const std::string& texture, V3DVECTOR3 center = {}, V3DCOLOR color = kNeutral)
{
    LitMeshData mesh;
    mesh.texture = texture;
    mesh.AddQuad({center + V3DVECTOR3(-1, 1, 0), center + V3DVECTOR3(1, 1, 0), center + V3DVECTOR3(1, -1, 0),
                  center + V3DVECTOR3(-1, -1, 0)},
                 color);
    return mesh;
}

LitModelData ModelOf(std::vector<LitMeshData> meshes)
{
    LitModelData data;
    data.meshes = std::move(meshes);
    return data;
}

/// A mesh record of one triangle, laid out by hand. `cut` drops that many bytes from its end.
Bytes TriangleRecord(std::uint32_t version, std::string_view texture, std::uint16_t lastIndex = 2, std::size_t cut = 0)
{
    ByteBuilder bytes;
    bytes.U32(version).FixedText(texture, 64).FixedText(texture, 256).I32(3).I32(1);
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        bytes.Floats({x, x == 0 ? 1.0f : -1.0f, 0}).U32(kNeutral);
        if (version < 0x10000004)
            bytes.U32(0);
        bytes.Floats({0, 0});
    }
    bytes.U16(0).U16(1).U16(lastIndex);
    for (int i = 0; i < 3; ++i)
        bytes.Floats({0, 0, -1});
    if (version >= 0x10000003) {
        for (int i = 0; i < 6; ++i)
            bytes.U32(kNeutral);
    }
    bytes.Floats({0, 0, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0});
    if (version >= 0x10000005) {
        // Ambient, diffuse, emissive and specular, the power and the flag of two sides.
        bytes.CString("MATERIAL: chalk").Floats({0.5f, 0.5f, 0.5f, 1, 0.25f, 0.25f, 0.25f, 1});
        bytes.Floats({0, 0, 0, 1, 0, 0, 0, 1, 8}).U8(1);
    }
    const Bytes whole = bytes;
    return Prefix(whole, whole.size() - cut);
}

/// Scale, direction, up, position, then the meshes.
Bytes LitModelFile(const std::vector<Bytes>& meshes)
{
    ByteBuilder bytes;
    bytes.U32(0x10000002).Floats({1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0}).I32(static_cast<std::int32_t>(meshes.size()));
    for (const Bytes& mesh : meshes)
        bytes.Append(mesh);
    return bytes;
}

class LitModels : public testing::Test, public MeshRig {
public:
    LitModels()
    {
        WriteTexture("white.bmp", kColorWhite);
        WriteTexture("red.bmp", kRed);
    }

    bool Load(const LitModelData& data) { return Load(EncodeLitModel(data)); }

    bool Load(const Bytes& bytes)
    {
        MemoryFile file(bytes);
        return model.Load(&Device(), &file);
    }

    V3DLitModelRender& Renderer() { return *engine.GetLitModelRender(); }

    image::Picture Show()
    {
        return Frame([&] {
            model.Render(&viewport);
            EXPECT_TRUE(Renderer().Render(&viewport, true));
        });
    }

    V3DLitModel model;
};

TEST_F(LitModels, LikeMeshesOfAnyVersionCostOneDraw)
{
    std::vector<LitMeshData> meshes;
    for (int i = 0; i < 3; ++i) {
        meshes.push_back(Square("red.bmp", {3.0f * (i - 1), 0, 0}));
        meshes.back().version = 0x10000002 + i;
    }
    // Another material keeps this one a mesh of its own, but in the same slot.
    meshes.push_back(Square("RED.bmp", {0, 3, 0}));
    ASSERT_TRUE(Load(ModelOf(meshes)));
    EXPECT_EQ(model.GetMeshes().size(), 2u);

    const image::Picture picture = Show();
    EXPECT_EQ(DrawCount(), 1);
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{8, 8, 57, 39}));
    EXPECT_THAT(Middle(picture), IsColor(kRed));
}

TEST_F(LitModels, TheBlendFactorMixesTheTwoSetsOfColours)
{
    LitMeshData mesh = Square("white.bmp");
    mesh.colorsA.assign(4, 0xFF646464);
    mesh.colorsB.assign(4, 0xFF282828);
    ASSERT_TRUE(Load(ModelOf({mesh})));
    for (const auto& [factor, level] : {std::pair{0.0f, 198}, {7.0f, 78}, {0.5f, 138}}) {
        Renderer().SetBlendFactor(factor);
        EXPECT_THAT(Middle(Show()), IsColor(level, level, level, {}, 0)) << factor;
    }
}

TEST_F(LitModels, BakingThePlacementChangesNoPixel)
{
    LitModelData data = ModelOf({Square("red.bmp"), Square("", {0, 2, 0}, 0xFF00FF00)});
    data.scale = {2, 1, 1};
    data.position = {1, -1, 0};
    ASSERT_TRUE(Load(data));
    EXPECT_EQ(model.GetAABB(), V3DAABB::FromMinsMaxs({-1, -2, 0}, {3, 2, 0}));
    const image::Picture placed = Show();
    EXPECT_EQ(BoundsOfPixels(placed, IsColor(kRed)), (gpu::Rect{26, 32, 51, 45}));
    EXPECT_EQ(BoundsOfPixels(placed, IsColor(0, 254, 0)), (gpu::Rect{26, 20, 51, 32})) << "the mesh without a texture";

    model.NormalizeTransforms();
    EXPECT_TRUE(model.IsIdentity());
    EXPECT_EQ(CountDifferences(Show(), placed), 0);

    camera.SetPos({0, 0, 10});
    Show();
    EXPECT_EQ(DrawCount(), 0);
}

TEST_F(LitModels, FadingMeshesDrawFarToNearUnderAFadingAlphaTest)
{
    // Half of 82 reaches the reference of 41; half of 80 does not.
    WriteTexture("kept.tga", 0x52FFFFFF);
    WriteTexture("cut.tga", 0x50FFFFFF);
    ASSERT_TRUE(Load(ModelOf({Square("red.bmp"), Square("white.bmp", {0, 0, 1}), Square("kept.tga", {-3, 0, 0}),
                              Square("cut.tga", {3, 0, 0})})));
    for (const auto& pMesh : model.GetMeshes())
        pMesh->SetAlpha(128);
    Device().SetAlphaFunction(gpu::Compare::GreaterEqual);
    Device().SetAlphaRef(7);

    const image::Picture picture = Show();
    EXPECT_THAT(Middle(picture), IsColor(207, 80, 80));
    EXPECT_THAT(picture.At(14, 32), IsColor(95, 95, 95));
    EXPECT_THAT(picture.At(50, 32), IsColor(kBackground));
    EXPECT_EQ(Device().GetAlphaRef(), 7);
    EXPECT_FALSE(Device().GetAlphaTestEnable());
}

TEST_F(LitModels, AShinyTextureAddsItsReflection)
{
    WriteTexture("nrf_lake.bmp", kRed);
    WriteTexture("shaders\\textures\\nrf\\rf_default.dds", 0xFF000080);
    WriteTexture("nrf_pond.bmp", kRed);
    WriteTexture("shaders\\textures\\nrf\\rf_pond.bmp", 0xFF008000);
    ASSERT_TRUE(
        Load(ModelOf({Square("nrf_lake.bmp", {-3, 0, 0}), Square("nrf_pond.bmp"), Square("red.bmp", {3, 0, 0})})));
    const image::Picture picture = Show();
    EXPECT_THAT(picture.At(14, 32), IsColor(255, 0, 128));
    EXPECT_THAT(Middle(picture), IsColor(255, 128, 0));
    EXPECT_THAT(picture.At(50, 32), IsColor(kRed));
}

TEST_F(LitModels, TheRefractionPassIsCutAtTheWorldPlaneWithAndWithoutItsShader)
{
    ASSERT_TRUE(Load(ModelOf({Square("red.bmp")})));
    const V3DVECTOR4 belowWater(0, -1, 0, 0.25f);
    const auto refracted = [&] {
        Device().SetClipPlane(belowWater);
        Device().SetDeviceRenderState(gpu::RenderState::ClipPlaneEnable, 1);
        return Frame([&] {
            model.Render(&viewport);
            EXPECT_TRUE(Renderer().RenderForRefract(&viewport, 0.25f));
        });
    };
    EXPECT_EQ(BoundsOfPixels(refracted(), IsColor(kRed)), (gpu::Rect{26, 31, 39, 39}));

    InstallContent("Shaders/vs/lm_refract_vs.txt");
    ASSERT_TRUE(Renderer().Init(&engine));
    EXPECT_EQ(BoundsOfPixels(refracted(), IsColor(kRed)), (gpu::Rect{26, 31, 39, 39}));
    EXPECT_EQ(Device().GetClipPlane(), belowWater);

    Device().SetFogEnable(true);
    const image::Picture murky = refracted();
    EXPECT_GT(V3DColorGreen(murky.At(32, 37)), V3DColorGreen(murky.At(32, 32)) + 30);
    EXPECT_TRUE(Device().GetFogTableEnable());
}

TEST_F(LitModels, NothingIsMergedOrBatchedBeyondTheStream)
{
    const auto padded = [](V3DVECTOR3 center, std::size_t vertices) {
        LitMeshData mesh = Square("red.bmp", center);
        mesh.vertices.resize(vertices, mesh.vertices[0]);
        return mesh;
    };
    ASSERT_TRUE(Load(ModelOf({padded({-3, 0, 0}, 40000), padded({3, 0, 0}, 40000), padded({0, 0, 0}, 60001)})));
    const LogCapture log;
    Show();
    const image::Picture picture = Show();
    EXPECT_EQ(DrawCount(), 2);
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{8, 26, 57, 39}));
    EXPECT_THAT(Middle(picture), IsColor(kBackground));
    EXPECT_EQ(log.Count("too large"), 1);
}

TEST_F(LitModels, DamagedFilesAreRefusedOrHarmless)
{
    const Loader load = FromMemory([&](VFile& file) {
        const bool loaded = model.Load(&Device(), &file);
        EXPECT_TRUE(loaded || model.GetMeshes().empty());
        return loaded;
    });
    const Bytes whole = EncodeLitModel(ModelOf({Square("red.bmp")}));
    // The header, the mesh's head, 4 vertices, 2 faces, normals, 2 colour sets, the box and the material.
    EXPECT_EQ(whole.size(), 56 + 332 + 4 * 24 + 12 + 48 + 32 + 48 + (19 + 69u));
    // All but the material, which keeps what the end of the file leaves it.
    std::vector<std::size_t> validLengths(19 + 69);
    std::iota(validLengths.begin(), validLengths.end(), whole.size() - validLengths.size());
    EXPECT_TRUE(RefusesEveryTruncation(whole, load, validLengths));
    EXPECT_TRUE(SurvivesCorruption(whole, load, 300));

    for (const auto& [offset, value] : {std::pair{0, 0x10000003}, {56, 0x10000001}, {56, 0x10000006}}) {
        Bytes bad = whole;
        SetU32At(bad, offset, value);
        EXPECT_FALSE(load(bad)) << offset;
    }
}

TEST_F(LitModels, KeepsTheMeshesThatLoadAndPassesOverTheOthers)
{
    const LogCapture log;
    const auto textures = [&] {
        std::vector<std::string> names;
        for (const auto& pMesh : model.GetMeshes())
            names.push_back(pMesh->GetTextureName().c_str());
        return names;
    };
    Write("Shaders\\broken.sdr", "// nothing");
    const Bytes red = TriangleRecord(0x10000004, "red.bmp");
    const Bytes white = TriangleRecord(0x10000002, "white.bmp");

    ASSERT_TRUE(Load(LitModelFile(
        {red, TriangleRecord(0x10000003, "broken.sdr.bmp"), TriangleRecord(0x10000005, "RED.bmp", 3), white})));
    EXPECT_THAT(textures(), testing::ElementsAre("red.bmp", "white.bmp"));
    EXPECT_EQ(log.Count("failed to call Create method!"), 1);
    EXPECT_EQ(log.Count("read from the file failed!"), 1);

    // A version that we do not read, or the end of the file, leaves no way on.
    const Bytes cutShort = TriangleRecord(0x10000003, "white.bmp", 2, 10);
    for (const Bytes& lost : {TriangleRecord(0x10000001, "white.bmp"), TriangleRecord(0x10000006, "white.bmp")}) {
        EXPECT_FALSE(Load(LitModelFile({red, lost, white})));
        EXPECT_TRUE(model.GetMeshes().empty());
    }
    EXPECT_FALSE(Load(LitModelFile({red, cutShort})));
}

TEST_F(LitModels, AMaterialThatTheFileCutsShortKeepsWhatItHas)
{
    // The ambient colour is whole, the diffuse one is not.
    ASSERT_TRUE(Load(LitModelFile({TriangleRecord(0x10000005, "red.bmp", 2, 1 + 36 + 8)})));
    ASSERT_EQ(model.GetMeshes().size(), 1u);
    const V3DMaterial& material = model.GetMeshes()[0]->GetMaterial();
    EXPECT_EQ(material.GetName(), "chalk");
    EXPECT_EQ(material.GetMaterialParam(),
              (V3DMATERIALPARAM{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {}, 0}));
    EXPECT_FALSE(material.Is2Sided());
}

} // namespace

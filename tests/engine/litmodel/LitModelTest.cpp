/*
 * Tests how V3DLitModel reads its mesh versions and how V3DLitModelRender merges, blends, fades,
 * reflects and clips what the model hands over. Files come either from EncodeLitModel or from
 * records laid out byte by byte, so that reader and writer are checked against an independent
 * layout. The LitModels fixture loads them into one model, which a later Load refills, and draws
 * through the renderer of the engine. Show calls the model first and the renderer second. Settings
 * of the renderer, such as the blend factor, last from one picture to the next.
 */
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

// Each channel is 129. The blend leaves 129 * 255 / 256 = 128, which a textured draw doubles and
// holds at 255, so the texture shows its own colour. With 128 the result would be 127 * 2 = 254.
constexpr V3DCOLOR kNeutral = 0xFF818181;
constexpr V3DCOLOR kRed = 0xFFFF0000;

// The quad reaches 1 to each side of its centre in x and y and faces the camera of the rig.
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
    // The name and the texture are the same text here, in fields of 64 and 256 bytes. The counts
    // of 3 vertices and 1 face follow.
    ByteBuilder bytes;
    bytes.U32(version).FixedText(texture, 64).FixedText(texture, 256).I32(3).I32(1);
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        bytes.Floats({x, x == 0 ? 1.0f : -1.0f, 0}).U32(kNeutral);
        // Versions before 0x10000004 hold one more colour between the diffuse colour and the
        // texture coordinates of a vertex; leaving it out would shift all that follows.
        if (version < 0x10000004)
            bytes.U32(0);
        bytes.Floats({0, 0});
    }
    // A last index of 3 lies just past the three vertices, which is how a test asks for a bad
    // record of the right length.
    bytes.U16(0).U16(1).U16(lastIndex);
    for (int i = 0; i < 3; ++i)
        bytes.Floats({0, 0, -1});
    // From this version on there are two sets of colours with one for each vertex, so 2 * 3 in
    // all.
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

// "纹理.bmp" in GBK.
constexpr char kGbkTexture[] = "\xCE\xC6\xC0\xED.bmp";

/// The colour of vertex `i` of a mesh in a set.
V3DCOLOR SetColor(char set, int i)
{
    // No two vertices or sets share a colour, so a value read from the wrong place is noticed.
    // Vertex 3 has 0xFF834323 in set A and 0xFF264686 in set B.
    return set == 'A' ? 0xFF804020 + 0x010101 * static_cast<V3DCOLOR>(i)
                      : 0xFF204080 + 0x020202 * static_cast<V3DCOLOR>(i);
}

/// A quad of four corners and two faces, centred at x, laid out by hand in any version. The record's own diffuse
/// colour of each vertex lies between both sets.
Bytes LaidOutQuad(std::uint32_t version, std::string_view name, std::string_view texture, float x)
{
    ByteBuilder bytes;
    bytes.U32(version).FixedText(name, 64).FixedText(texture, 256).I32(4).I32(2);
    const V3DVECTOR3 corners[] = {{x - 1, -1, 0}, {x + 1, -1, 0}, {x + 1, 1, 0}, {x - 1, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        bytes.Floats({corners[i].x, corners[i].y, corners[i].z}).U32(0xFF505050 + static_cast<V3DCOLOR>(i));
        if (version < 0x10000004)
            bytes.U32(kColorBlack); // a specular colour, which nothing uses
        // u is 1 at vertices 1 and 2, v at vertices 2 and 3, so swapped coordinates would show at
        // vertex 1.
        bytes.Floats({i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f});
    }
    bytes.U16(0).U16(1).U16(2).U16(0).U16(2).U16(3);
    // The normals stand apart from the vertices, after the indices, and all four differ so that
    // their order can be checked.
    bytes.Floats({0, 0, -1, 0, 1, 0, 1, 0, 0, 0, -1, 0});
    if (version >= 0x10000003) {
        for (const char set : {'A', 'B'}) {
            for (int i = 0; i < 4; ++i)
                bytes.U32(SetColor(set, i));
        }
    }
    // Centre, extents, least and greatest corner.
    bytes.Floats({x, 0, 0, 1, 1, 0, x - 1, -1, 0, x + 1, 1, 0});
    if (version >= 0x10000005) {
        // Ambient, diffuse, emissive and specular, the power and the flag of two sides.
        bytes.CString("MATERIAL: \xCD\xAD").Floats({0.5f, 0.5f, 0.5f, 1, 0.25f, 0.25f, 0.25f, 1});
        bytes.Floats({0, 0, 0, 1, 0, 0, 0, 1, 8}).U8(1);
    }
    return bytes;
}

/// The same quad for the writer of the tools.
LitMeshData QuadOfTheLayout(std::uint32_t version, const std::string& name, const std::string& texture, float x)
{
    LitMeshData mesh;
    mesh.version = version;
    mesh.name = name;
    mesh.texture = texture;
    const V3DVECTOR3 normals[] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    const V3DVECTOR3 corners[] = {{x - 1, -1, 0}, {x + 1, -1, 0}, {x + 1, 1, 0}, {x - 1, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back({corners[i], normals[i], 0xFF505050 + static_cast<V3DCOLOR>(i),
                                 i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f});
        mesh.colorsA.push_back(SetColor('A', i));
        mesh.colorsB.push_back(SetColor('B', i));
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    // The structure begins with diffuse and the record with ambient, so 0.25 comes before 0.5 here
    // and after it in the laid-out bytes.
    mesh.material = {
        "\xCD\xAD", {{0.25f, 0.25f, 0.25f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 8}, true};
    return mesh;
}

/// Scale, direction, up, position, then the meshes.
Bytes LitModelFile(const std::vector<Bytes>& meshes)
{
    ByteBuilder bytes;
    // The header takes 4 bytes of version, 48 of floats and 4 of the count, so the first mesh
    // begins at offset 56.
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

    // Both calls belong in one frame and in this order: the renderer draws the meshes that the
    // model has passed to it.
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
        // The centres are at x = -3, 0 and 3, and the versions run from 0x10000002 to 0x10000004.
        meshes.push_back(Square("red.bmp", {3.0f * (i - 1), 0, 0}));
        meshes.back().version = 0x10000002 + i;
    }
    // Another material keeps this one a mesh of its own, but in the same slot.
    meshes.push_back(Square("RED.bmp", {0, 3, 0}));
    ASSERT_TRUE(Load(ModelOf(meshes)));
    // The first three become one mesh in spite of their versions. "RED.bmp" and "red.bmp" must
    // count as one texture regardless of case, or the picture would cost a second draw.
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
    // For set A, 100 * 255 / 256 gives 99, doubled to 198; for set B, 40 gives 39 and 78. Halfway,
    // 70 gives 69 and 138. A factor of 7 is held at 1 and shows set B alone.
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
    // In x, -1 to 1 is doubled and moved by 1, which gives -1 to 3. In y the two squares span -1
    // to 3 together and move down by 1, to -2 to 2.
    EXPECT_EQ(model.GetAABB(), V3DAABB::FromMinsMaxs({-1, -2, 0}, {3, 2, 0}));
    const image::Picture placed = Show();
    EXPECT_EQ(BoundsOfPixels(placed, IsColor(kRed)), (gpu::Rect{26, 32, 51, 45}));
    EXPECT_EQ(BoundsOfPixels(placed, IsColor(0, 254, 0)), (gpu::Rect{26, 20, 51, 32})) << "the mesh without a texture";

    // The placement moves into the vertices and the model's own transform becomes the identity, so
    // the picture must stay the same to the pixel.
    model.NormalizeTransforms();
    EXPECT_TRUE(model.IsIdentity());
    EXPECT_EQ(CountDifferences(Show(), placed), 0);

    // From the far side the camera looks away from the model, so the baked meshes must be culled
    // before any draw.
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
    // The reference of 7 is an arbitrary mark that the draw has to put back. With GreaterEqual, an
    // alpha equal to the reference passes, as 41 does.
    Device().SetAlphaFunction(gpu::Compare::GreaterEqual);
    Device().SetAlphaRef(7);

    const image::Picture picture = Show();
    // The white square behind goes first and the red one then halves it, which leaves green and
    // blue at 80. In the order of loading, white would lie on top and both would be much higher.
    EXPECT_THAT(Middle(picture), IsColor(207, 80, 80));
    EXPECT_THAT(picture.At(14, 32), IsColor(95, 95, 95));
    EXPECT_THAT(picture.At(50, 32), IsColor(kBackground));
    EXPECT_EQ(Device().GetAlphaRef(), 7);
    EXPECT_FALSE(Device().GetAlphaTestEnable());
}

TEST_F(LitModels, AShinyTextureAddsItsReflection)
{
    WriteTexture("nrf_lake.bmp", kRed);
    // The lake has no reflection of its own name and takes the default one; the pond has
    // "rf_pond.bmp" and must prefer it.
    WriteTexture("shaders\\textures\\nrf\\rf_default.dds", 0xFF000080);
    WriteTexture("nrf_pond.bmp", kRed);
    WriteTexture("shaders\\textures\\nrf\\rf_pond.bmp", 0xFF008000);
    ASSERT_TRUE(
        Load(ModelOf({Square("nrf_lake.bmp", {-3, 0, 0}), Square("nrf_pond.bmp"), Square("red.bmp", {3, 0, 0})})));
    const image::Picture picture = Show();
    // The reflection is added to the red texture: 0x80 of blue gives 128 for the lake, 0x80 of
    // green for the pond. The plain red texture gets nothing.
    EXPECT_THAT(picture.At(14, 32), IsColor(255, 0, 128));
    EXPECT_THAT(Middle(picture), IsColor(255, 128, 0));
    EXPECT_THAT(picture.At(50, 32), IsColor(kRed));
}

TEST_F(LitModels, TheRefractionPassIsCutAtTheWorldPlaneWithAndWithoutItsShader)
{
    ASSERT_TRUE(Load(ModelOf({Square("red.bmp")})));
    // The plane keeps points where -y + 0.25 is not negative, that is y up to 0.25. The square
    // therefore starts at row 31 instead of 26.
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
    // The renderer is initialised again so that it finds the shader just installed; the first
    // picture was drawn without it.
    ASSERT_TRUE(Renderer().Init(&engine));
    EXPECT_EQ(BoundsOfPixels(refracted(), IsColor(kRed)), (gpu::Rect{26, 31, 39, 39}));
    // Whatever the shader path does with the plane during its draw, the device must hold the world
    // plane again afterwards.
    EXPECT_EQ(Device().GetClipPlane(), belowWater);

    Device().SetFogEnable(true);
    const image::Picture murky = refracted();
    // The red texture has no green, so green measures the fog, which must thicken from the middle
    // of the square towards its lower edge.
    EXPECT_GT(V3DColorGreen(murky.At(32, 37)), V3DColorGreen(murky.At(32, 32)) + 30);
    EXPECT_TRUE(Device().GetFogTableEnable());
}

TEST_F(LitModels, NothingIsMergedOrBatchedBeyondTheStream)
{
    // The extra vertices repeat the first one and no index uses them, so the count grows while the
    // shape stays the same.
    const auto padded = [](V3DVECTOR3 center, std::size_t vertices) {
        LitMeshData mesh = Square("red.bmp", center);
        mesh.vertices.resize(vertices, mesh.vertices[0]);
        return mesh;
    };
    // Two meshes of 40000 would make 80000 vertices, more than 16-bit indices can address, so they
    // stay two meshes and two draws. The one with 60001 is too large even alone and is left out.
    ASSERT_TRUE(Load(ModelOf({padded({-3, 0, 0}, 40000), padded({3, 0, 0}, 40000), padded({0, 0, 0}, 60001)})));
    const LogCapture log;
    Show();
    const image::Picture picture = Show();
    EXPECT_EQ(DrawCount(), 2);
    EXPECT_EQ(BoundsOfPixels(picture, IsColor(kRed)), (gpu::Rect{8, 26, 57, 39}));
    EXPECT_THAT(Middle(picture), IsColor(kBackground));
    // Two pictures were drawn, yet the message may appear once, not once a frame.
    EXPECT_EQ(log.Count("too large"), 1);
}

TEST_F(LitModels, EveryVersionReadsItsLayoutAndTheToolsWriteIt)
{
    WriteTexture(kGbkTexture, kColorWhite);
    // Each channel of a set, as the blend factor 0 or 1 leaves it.
    const auto blended = [](V3DCOLOR color) {
        const auto channel = [&](int shift) { return ((color >> shift & 0xFF) * 255 / 256) << shift; };
        return 0xFF000000 | channel(16) | channel(8) | channel(0);
    };
    for (const std::uint32_t modelVersion : {0x10000001u, 0x10000002u}) {
        for (std::uint32_t version = 0x10000002; version <= 0x10000005; ++version) {
            SCOPED_TRACE(testing::Message() << std::hex << modelVersion << ", " << version);
            ByteBuilder bytes;
            // Version, scale, direction, up, position, the number of meshes.
            bytes.U32(modelVersion).Floats({1, 1, 1.5f, 0, 0, 1, 0, 1, 0, 0, 0, 1}).I32(2);
            bytes.Append(LaidOutQuad(version, "\xB2\xDD", kGbkTexture, -1));
            bytes.Append(LaidOutQuad(version, "stone", "white.bmp", 1));
            // The writer's bytes are compared under this model version alone; files of 0x10000001
            // are laid out by hand and just read.
            if (modelVersion == 0x10000002) {
                LitModelData data;
                data.scale = {1, 1, 1.5f};
                data.position = {0, 0, 1};
                data.meshes = {QuadOfTheLayout(version, "\xB2\xDD", kGbkTexture, -1),
                               QuadOfTheLayout(version, "stone", "white.bmp", 1)};
                EXPECT_EQ(EncodeLitModel(data), bytes.Build());
            }

            ASSERT_TRUE(Load(bytes.Build()));
            EXPECT_EQ(model.GetPos(), V3DVECTOR3(0, 0, 1));
            EXPECT_EQ(model.GetAbsoluteTM()(2, 2), 1.5f);
            // The quads have different textures, so they are not merged and each can be checked by
            // itself.
            ASSERT_EQ(model.GetMeshes().size(), 2u);
            const V3DLitMesh& mesh = *model.GetMeshes()[0];
            EXPECT_EQ(mesh.GetName(), "\xB2\xDD");
            EXPECT_EQ(mesh.GetTextureName(), kGbkTexture);
            EXPECT_NE(mesh.GetTexture(), nullptr);
            EXPECT_EQ(model.GetMeshes()[1]->GetTextureName(), "white.bmp");
            EXPECT_THAT(mesh.GetIndices(), testing::ElementsAre(0, 1, 2, 0, 2, 3));
            EXPECT_EQ(mesh.GetAABB(), V3DAABB::FromCenterExts({-1, 0, 0}, {1, 1, 0}));
            const V3DLITVERTEX& third = mesh.GetVerts()[2];
            EXPECT_EQ(third.pos, V3DVECTOR3(0, 1, 0));
            EXPECT_EQ(third.normal, V3DVECTOR3(1, 0, 0));
            EXPECT_EQ(third.u, 1);
            EXPECT_EQ(third.v, 1);
            EXPECT_EQ(mesh.GetVerts()[1].u, 1);
            EXPECT_EQ(mesh.GetVerts()[1].v, 0);
            // Version 0x10000003 leaves the vertex's own colour at 0 although the record holds
            // one. This has to be checked before Show, which writes the blended colour into the
            // same field.
            EXPECT_EQ(third.diffuse, version == 0x10000003 ? 0 : 0xFF505052);
            const V3DMaterial& material = mesh.GetMaterial();
            if (version == 0x10000005) {
                EXPECT_EQ(material.GetName(), "\xCD\xAD");
                EXPECT_EQ(material.GetMaterialParam(), QuadOfTheLayout(version, "", "", 0).material.values);
                EXPECT_TRUE(material.Is2Sided());
            } else {
                // Records older than 0x10000005 carry no material, so these are the defaults.
                EXPECT_EQ(material.GetMaterialParam().emissive, (V3DCOLORVALUE{0, 0, 0, 1}));
                EXPECT_FALSE(material.Is2Sided());
            }

            // Drawn at either end of the blend, the vertices take one set or the other; the oldest meshes have only
            // their own colours.
            for (const auto& [factor, set] : {std::pair{0.0f, 'A'}, {1.0f, 'B'}}) {
                Renderer().SetBlendFactor(factor);
                Show();
                // The oldest version has no sets, yet its own colour is scaled too: 0xFF505053
                // becomes 0xFF4F4F52 at both ends of the blend.
                EXPECT_EQ(mesh.GetVerts()[3].diffuse, blended(version == 0x10000002 ? 0xFF505053 : SetColor(set, 3)))
                    << set;
            }
        }
    }
}

TEST_F(LitModels, DamagedFilesAreRefusedOrHarmless)
{
    const Loader load = FromMemory([&](VFile& file) {
        const bool loaded = model.Load(&Device(), &file);
        // A refused file must leave no meshes behind, neither its own nor those of the load
        // before.
        EXPECT_TRUE(loaded || model.GetMeshes().empty());
        return loaded;
    });
    const Bytes whole = LitModelFile({TriangleRecord(0x10000005, "red.bmp")});
    // All but the material, which keeps what the end of the file leaves it: its name line, 17 floats and a flag.
    std::vector<std::size_t> validLengths(sizeof "MATERIAL: chalk" + 17 * 4 + 1);
    // The lengths cover the last 85 bytes, 16 for the name with its terminator, 68 for the floats
    // and 1 for the flag. The shortest has no material at all and still loads.
    std::iota(validLengths.begin(), validLengths.end(), whole.size() - validLengths.size());
    EXPECT_TRUE(RefusesEveryTruncation(whole, load, validLengths));
    EXPECT_TRUE(SurvivesCorruption(whole, load, 300));

    // Offset 0 is the version of the model and 56 that of the first mesh. The values lie just
    // outside what is read: models end at 0x10000002, meshes run from 0x10000002 to 0x10000005.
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

    // The second mesh names a shader that cannot be created and the third has an index past its
    // vertices. Both records have their full length, so the reader still finds where the next one
    // starts and reaches the white mesh.
    ASSERT_TRUE(Load(LitModelFile(
        {red, TriangleRecord(0x10000003, "broken.sdr.bmp"), TriangleRecord(0x10000005, "RED.bmp", 3), white})));
    EXPECT_THAT(textures(), testing::ElementsAre("red.bmp", "white.bmp"));
    EXPECT_EQ(log.Count("failed to call Create method!"), 1);
    EXPECT_EQ(log.Count("read from the file failed!"), 1);

    // A version that we do not read, or the end of the file, leaves no way on.
    const Bytes cutShort = TriangleRecord(0x10000003, "white.bmp", 2, 10);
    // The length of a record depends on its version, so after an unknown one the start of the next
    // cannot be found. The whole load fails, and the red mesh already read is dropped too.
    for (const Bytes& lost : {TriangleRecord(0x10000001, "white.bmp"), TriangleRecord(0x10000006, "white.bmp")}) {
        EXPECT_FALSE(Load(LitModelFile({red, lost, white})));
        EXPECT_TRUE(model.GetMeshes().empty());
    }
    // Version 0x10000003 has no material at its end, so the 10 missing bytes come from the box,
    // which must be complete.
    EXPECT_FALSE(Load(LitModelFile({red, cutShort})));
}

TEST_F(LitModels, AMaterialThatTheFileCutsShortKeepsWhatItHas)
{
    // The ambient colour is whole, the diffuse one is not.
    ASSERT_TRUE(Load(LitModelFile({TriangleRecord(0x10000005, "red.bmp", 2, 1 + 36 + 8)})));
    ASSERT_EQ(model.GetMeshes().size(), 1u);
    const V3DMaterial& material = model.GetMeshes()[0]->GetMaterial();
    EXPECT_EQ(material.GetName(), "chalk");
    // The cut takes the flag, nine floats of emissive, specular and power, and half of diffuse.
    // Ambient is kept as read, diffuse goes back to white and the rest holds its defaults.
    EXPECT_EQ(material.GetMaterialParam(),
              (V3DMATERIALPARAM{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}, {}, 0}));
    EXPECT_FALSE(material.Is2Sided());
}

} // namespace

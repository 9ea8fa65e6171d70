/*
 * Draws small models by each of the three skinning methods and checks colours at chosen points of
 * the picture. A Stage joins a temporary program folder to a rig for one method; its Load writes
 * an ArmModel to that folder and reads it back, Pose moves the model, Show draws a frame, and At
 * turns a point of the scene into a pixel. Tests of SkinMethods run once for each method, while
 * the plain ones build their own stages to compare methods, limit the shader constants or look at
 * the vertex shaders alone.
 */
#include "formats/engine/TgaWriter.h"
#include "skin/mesh/V3DSkinMesh.h"
#include "skin/render/V3DSkinRender.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/platform/Picture.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"

namespace {

using Method = V3DSkinMethod;
using testing::Not;

constexpr int kSide = 256;
constexpr V3DCOLOR kGreen = 0xFF00FF00;
constexpr V3DCOLOR kRed = 0xFFFF0000;
constexpr V3DCOLOR kBackground = EngineRig::kBackground;
constexpr Method kMethods[] = {Method::VertexShader, Method::IndexedVertexBlend, Method::Software};

/// What shows at a point of the plane z = 0, from ten units away over 56 degrees.
V3DCOLOR At(const image::Picture& picture, float x, float y)
{
    // Half the picture, 128 pixels, spans 10 x tan 28 = 5.32 units, so a unit is about 24 pixels.
    // The point (-3, 1) falls on pixel (56, 104), as y grows downward in the picture. Points off
    // the plane z = 0 need their own correction for perspective.
    const float pixelsPerUnit = kSide / 2 / (10 * std::tan(V3DDegToRad(28)));
    return picture.At(std::lround(kSide / 2 + x * pixelsPerUnit), std::lround(kSide / 2 - y * pixelsPerUnit));
}

int CountDrawn(const image::Picture& picture)
{
    return CountPixels(picture, Not(IsColor(kBackground)));
}

/// Adds a square that faces the camera; `vertex` has all but the position.
template <class Vertex>
void AddSquare(SkinDesc::Mesh<Vertex>& mesh, const V3DVECTOR3& centre, float halfSide, Vertex vertex = {})
{
    // The indices go in before the vertices, while the size of the list is still the number of
    // this square's first corner: a second square gets 4, 5, 6, 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3})
        mesh.indices.push_back(static_cast<std::uint16_t>(mesh.vertices.size() + corner));
    vertex.normal = -g_vAxisZ;
    for (const V3DVECTOR3& corner : {V3DVECTOR3(-1, 1, 0), {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}) {
        vertex.pos = centre + corner * halfSide;
        mesh.vertices.push_back(vertex);
    }
}

/// Channels that each move the whole mesh by `shift` at full weight.
SkinDesc::Morph Shifts(std::size_t vertexCount, const V3DVECTOR3& shift, std::initializer_list<float> weights)
{
    // The channels add up, so the mesh moves by `shift` times the sum of the weights: 0.25 and
    // 0.75 give the whole shift once.
    SkinDesc::Morph morph;
    for (const float weight : weights)
        morph.channels.push_back({"shift", std::vector<V3DMORPHDELTA>(vertexCount, {shift, {}}), {weight}});
    return morph;
}

/// Fills a morph up to the four channels that the vertex shaders blend, with channels that weigh nothing.
SkinDesc::Morph FourChannels(SkinDesc::Morph morph)
{
    // Needs at least one channel, from which the added ones take their vertex count. A morph of
    // four or more comes back unchanged.
    const std::size_t vertexCount = morph.channels[0].deltas.size();
    while (morph.channels.size() < 4)
        morph.channels.push_back({"rest", std::vector<V3DMORPHDELTA>(vertexCount), {0}});
    return morph;
}

// Leaves the model at `time` counted from the start of the action; a further Update adds to that,
// so 500 and then 500 more reach 1000.
void Pose(V3DSkinModel& model, const char* szAction, int time)
{
    model.PlayActionByName(szAction, 0, 1, 0);
    model.Update(0);
    model.Update(time);
}

// The folder is the first base because the rig is given it during construction; bases are built in
// this order and destroyed in reverse, so the folder also outlasts the rig.
class Stage : public TempProgramFolder, public SkinRig {
public:
    explicit Stage(Method method, int constants = 256)
        : SkinRig(*this, method, {kSide, kSide, [=](V3DEngine&, gpu::Adapter& adapter) {
                                      // A low limit makes meshes with many bones split.
                                      adapter.caps.maxVertexShaderConstants = constants;
                                  }})
    {
        // A rig that settled on another method would let every picture test pass without touching
        // the method it names.
        EXPECT_EQ(Device().GetSkinMethod(), method);
    }

    // A model may load although its skin is missing and would then just draw nothing, so anything
    // but exactly one skin throws, with the log as the message.
    std::unique_ptr<V3DSkinModel> Load(const ArmModel& arm, std::string_view path = ArmModel::kPath)
    {
        arm.Write(*this, path);
        auto pModel = LoadModel(path);
        if (!pModel || pModel->GetSkinNum() != 1)
            throw std::runtime_error(Log());
        return pModel;
    }
};

/// An untextured square of one colour on the root bone.
ArmModel Card(const V3DCOLORVALUE& color)
{
    ArmModel arm;
    arm.skin.skinMeshes = {{}};
    AddSquare(arm.skin.skinMeshes[0], g_vOrigin, 1);
    // The tests read this ambient colour straight from the picture, as long as the light is left
    // as the rig sets it.
    arm.skin.materials[0].values.ambient = color;
    return arm;
}

class SkinMethods : public testing::TestWithParam<Method> {
protected:
    Stage m_stage{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(All, SkinMethods, testing::ValuesIn(kMethods));

TEST_P(SkinMethods, DrawsAVertexWhereItsActionPutsIt)
{
    ArmModel arm;
    AddSquare(arm.skin.skinMeshes[0], {0, 4, 0}, 0.1f, {.bones = {ArmModel::kHand}});
    const auto pModel = m_stage.Load(arm);

    // The mark is three units from the elbow, which has turned by 45 and then by 90 degrees.
    Pose(*pModel, "bend", 500);
    const image::Picture halfway = m_stage.Show({pModel.get()});
    // Three units at 45 degrees are 2.121 each way from the elbow at (0, 1), hence (-2.121,
    // 3.121); at 90 degrees the mark is at (-3, 1).
    EXPECT_THAT(At(halfway, -2.121f, 3.121f), IsColor(kGreen));
    EXPECT_THAT(At(halfway, -3, 1), IsColor(kBackground));

    pModel->Update(500);
    const image::Picture bent = m_stage.Show({pModel.get()});
    EXPECT_THAT(At(bent, -2.121f, 3.121f), IsColor(kBackground));
    EXPECT_THAT(At(bent, -3, 1), IsColor(kGreen));
}

TEST_P(SkinMethods, FindsItsBonesByNameAndMorphsBeforeTheyMove)
{
    ArmModel arm;
    // The order differs from the skeleton's, so an index used without looking up its name would
    // pick the wrong bone. Here 0 is the hand, 1 the root and 2 the elbow; 3, one past the list,
    // stands for the model's own matrix.
    arm.skin.bones = {"Hand", "Root", "Elbow"};
    arm.skin.skinMeshes.assign(5, {.texture = 0});
    arm.skin.rigidMeshes.assign(4, {{.texture = 0}, ArmModel::kElbow});
    auto& skins = arm.skin.skinMeshes;
    auto& rigids = arm.skin.rigidMeshes;

    // Only the first bone has weight; the other indices lie far outside the list and must have no
    // effect.
    AddSquare(skins[0], {1, 2, 0}, 0.1f, {.bones = {0, 200, 201, 202}});
    AddSquare(skins[1], {2, -3, 0}, 0.1f, {.bones = {3}});
    // The fourth weight is what the three leave over, 0.1. Root and model matrix together hold 0.6
    // of the point at (4, 1), while hand and elbow take 0.4 of it to (0, 5), which makes (2.4,
    // 2.6).
    AddSquare(skins[2], {4, 1, 0}, 0.2f, {.weights = {0.4f, 0.3f, 0.2f}, .bones = {1, 0, 3, 2}});
    AddSquare(skins[3], {0, 2, 0}, 0.1f, {.bones = {0}});
    // Morphed first, (0, 2) becomes (0, 4) and the bend takes it to (-3, 1). Moved first, it would
    // end at (-1, 3).
    skins[3].morph = Shifts(4, {0, 2, 0}, {0.25f, 0.75f});
    AddSquare(skins[4], {3, 4, 0}, 0.1f, {.bones = {2}});
    // A morph that exists but has no channels must draw like a plain mesh.
    skins[4].morph.emplace();
    AddSquare(rigids[0], {-1, 2, 0}, 0.1f);
    AddSquare(rigids[1], {-2, 1, 0}, 0.1f);
    // The four weights add up to 1, so (-2, 1) rises to (-2, 5) before the elbow turns it to (-4,
    // -1).
    rigids[1].morph = Shifts(4, {0, 4, 0}, {0.1f, 0.2f, 0.3f, 0.4f});
    AddSquare(rigids[2], {-4, 3, 0}, 0.1f);
    rigids[2].morph.emplace();
    AddSquare(rigids[3], {-3, 3, 0}, 0.1f);
    rigids[3].morph = Shifts(4, {0, 0, 0}, {0.5f, 0.5f, 0.5f});

    // Above the elbow, (x, y) goes to (1 - y, 1 + x).
    const auto pModel = m_stage.Load(arm);
    Pose(*pModel, "bend", 1000);
    const image::Picture picture = m_stage.Show({pModel.get()});
    EXPECT_THAT(At(picture, -1, 2), IsColor(kGreen)) << "one bone, and rubbish beside the weights of zero";
    EXPECT_THAT(At(picture, 2, -3), IsColor(kGreen)) << "the model's own matrix";
    EXPECT_THAT(At(picture, 0.6f * 4, 0.6f * 1 + 0.4f * 5), IsColor(kGreen)) << "four bones";
    // The vertex shaders of the list blend four channels or none.
    const V3DCOLOR fewChannels = GetParam() == Method::VertexShader ? kBackground : kGreen;
    EXPECT_THAT(At(picture, -3, 1), IsColor(fewChannels)) << "a morph skin mesh of two channels";
    EXPECT_THAT(At(picture, -2, -2), IsColor(fewChannels)) << "a morph rigid mesh of three channels";
    EXPECT_THAT(At(picture, -3, 4), IsColor(kGreen)) << "one of none";
    EXPECT_THAT(At(picture, -1, 0), IsColor(kGreen)) << "a rigid mesh";
    EXPECT_THAT(At(picture, -4, -1), IsColor(kGreen)) << "a morph rigid mesh of four channels";
    EXPECT_THAT(At(picture, -2, -3), IsColor(kGreen)) << "one of none";
}

TEST_P(SkinMethods, BlendsTheStrongestMorphChannelsOnly)
{
    ArmModel arm = Card({0, 1, 0, 1});
    arm.skin.skinMeshes = {{}};
    AddSquare(arm.skin.skinMeshes[0], g_vOrigin, 0.1f);
    // The four strongest weights add up to 3, the six strongest to 4 and all eight to 4.7. They
    // are listed in rising order so that taking the first four or six instead would show at 1.7 or
    // 3.
    arm.skin.skinMeshes[0].morph = Shifts(4, g_vAxisX, {0.3f, 0.4f, 0.5f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f});

    const auto pModel = m_stage.Load(arm);
    EXPECT_THAT(At(m_stage.Show({pModel.get()}), GetParam() == Method::VertexShader ? 3 : 4, 0), IsColor(kGreen));
}

TEST_P(SkinMethods, DrawsTransparentModelsFromFarToNear)
{
    // The two cards lie in separate folders because models of one path would share a skin, and
    // with it the colour.
    const auto pNear = m_stage.Load(Card({1, 0, 0, 1}), "Near\\card.smd");
    const auto pFar = m_stage.Load(Card({0, 0, 1, 1}), "Far\\card.smd");
    pFar->SetPos({0, 0, 1});
    pFar->Update(0);
    pNear->SetTransparent(0.5f);
    pFar->SetTransparent(0.5f);

    // Half of the red, over half of the blue over the grey of 64.
    EXPECT_THAT(At(m_stage.Show({pNear.get(), pFar.get()}), 0, 0), IsColor(144, 16, 80));
    // Handing the models over in the other order must change nothing; blue over red would give
    // (80, 16, 144).
    EXPECT_THAT(At(m_stage.Show({pFar.get(), pNear.get()}), 0, 0), IsColor(144, 16, 80));

    pNear->SetTransparent(1);
    EXPECT_EQ(CountDrawn(m_stage.Show({pNear.get()})), 0);
}

TEST_P(SkinMethods, LeavesTheDeviceAsItFoundIt)
{
    const auto pOpaque = m_stage.Load(ArmModel());
    const auto pGlowing = m_stage.Load(ArmModel());
    pGlowing->SetBlend(gpu::Blend::One, gpu::Blend::One);
    pGlowing->SetAlphaTest(true);

    V3DDevice& device = m_stage.Device();
    V3DSkinRender& renderer = *m_stage.SkinMan().GetCurSkinRender();
    const auto state = [&] {
        const V3DLIGHTPARAM& light = m_stage.light->GetLightParam();
        const auto raw = [&](gpu::RenderState which) { return device.GetDeviceRenderState(which).As<int>(); };
        return std::tuple(device.GetAmbientColor(), light.diffuse, light.direction, device.GetFaceCull(),
                          device.GetAlphaTestEnable(), raw(gpu::RenderState::CullMode),
                          raw(gpu::RenderState::DestBlend), raw(gpu::RenderState::VertexBlend));
    };
    m_stage.Frame([&] {
        // The culling is set by hand before the snapshot, so the renderer has to bring back what
        // it found and not some fixed value.
        device.SetFaceCull(gpu::Cull::Clockwise);
        const auto before = state();
        pOpaque->Render(&m_stage.viewport);
        pGlowing->Render(&m_stage.viewport);
        // Render only queues the models: the blended one waits in the alpha list for RenderAlpha,
        // the opaque one is drawn by the renderer's Render.
        EXPECT_EQ(renderer.GetAlphaList().size(), 1u);

        renderer.Render(&m_stage.viewport, false);
        EXPECT_EQ(state(), before);
        renderer.RenderAlpha(&m_stage.viewport);
        EXPECT_EQ(state(), before);
        // Drawing at once goes past the queues but has to restore the same states.
        pGlowing->RenderAtOnce(&m_stage.viewport, 0);
        EXPECT_EQ(state(), before);
    });
    // The end of the frame leaves no model queued for the next one.
    EXPECT_TRUE(renderer.GetUsedSlots().empty() && renderer.GetAlphaList().empty());
}

TEST(SkinVertexPrograms, LeaveStagesZeroToTwoReadingTheirOwnCoordinateSets)
{
    Stage stage(Method::VertexShader);
    const auto pModel = stage.Load(ArmModel());
    V3DDevice& device = stage.Device();
    stage.Frame([&] {
        // No stage starts with its own number, so 0, 1 and 2 at the end can only come from the
        // draw. Unlike the states of the test above, these are not restored.
        for (const auto& [stageIndex, coordinates] : {std::pair{0, 1u}, {1, 2u}, {2, 0u}})
            device.SetTextureCoordIndex(stageIndex, coordinates);
        pModel->Render(&stage.viewport);
        stage.SkinMan().GetCurSkinRender()->Render(&stage.viewport, false);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(device.GetTextureCoordIndex(i), static_cast<std::uint32_t>(i)) << i;
    });
}

TEST_P(SkinMethods, ColoursAModelByItsMode)
{
    const auto pModel = m_stage.Load(Card({1, 1, 0, 1}));
    pModel->SetColor({0.5f, 1, 1, 1});
    pModel->GetMaterial().SetMaterialParam(
        {.diffuse = {0, 0, 0, 1}, .ambient = {0, 0, 1, 0}, .specular = {}, .emissive = {}});
    const auto colorIn = [&](V3DSkinModel::ColorMode mode) {
        pModel->SetColorMode(mode);
        return At(m_stage.Show({pModel.get()}), 0, 0);
    };
    EXPECT_THAT(colorIn(V3DSkinModel::ColorMode::MeshMaterial), IsColor(255, 255, 0));
    // The tint multiplies the mesh's own colour: (1, 1, 0) by (0.5, 1, 1) gives (128, 255, 0).
    EXPECT_THAT(colorIn(V3DSkinModel::ColorMode::Tinted), IsColor(128, 255, 0));
    pModel->SetExtraEmissive({0.25f, 0, 0, 0});
    // The model's material replaces the mesh's, and the extra emissive is added on top: 0.25 x 255
    // is 64 of red beside the full blue.
    EXPECT_THAT(colorIn(V3DSkinModel::ColorMode::ModelMaterial), IsColor(64, 0, 255));
}

TEST_P(SkinMethods, DrawsAtOnceAsItsFlagsSay)
{
    ArmModel arm = Card({1, 0.5f, 1, 1});
    arm.skin.skinMeshes[0].texture = 0;
    const auto pModel = m_stage.Load(arm);
    const auto colorWith = [&](std::uint32_t flags) {
        m_stage.Device().SetAlphaBlendEnable(true);
        return At(m_stage.Frame([&] { pModel->RenderAtOnce(&m_stage.viewport, flags); }), 0, 0);
    };
    // The green texture times the material (1, 0.5, 1) leaves (0, 128, 0); each flag below takes
    // one factor away.
    EXPECT_THAT(colorWith(0), IsColor(0, 128, 0));
    EXPECT_THAT(colorWith(V3DSkinRender::kNoTexture), IsColor(255, 128, 255));
    EXPECT_THAT(colorWith(V3DSkinRender::kDefaultMaterial), IsColor(kGreen));

    pModel->SetTransparent(1);
    EXPECT_THAT(colorWith(V3DSkinRender::kNoTexture), IsColor(kBackground));
    EXPECT_THAT(colorWith(V3DSkinRender::kNoTransparency), IsColor(0, 128, 0));
}

TEST_P(SkinMethods, ClipsPlainAndMorphMeshesByTheWorldPlane)
{
    ArmModel arm = Card({0, 1, 0, 1});
    auto& morphed = arm.skin.rigidMeshes.emplace_back();
    AddSquare(morphed, g_vOrigin, 1);
    // Filled up to four channels, or the vertex shaders would not draw this mesh at all.
    morphed.morph = FourChannels(Shifts(4, {0, 3, 0}, {1}));
    const auto pModel = m_stage.Load(arm);

    // Keeps the points where x - 0.5 is not negative: 0.3 gives -0.2 and is cut, 0.7 gives 0.2 and
    // stays. Both lie within each square, the plain one at y = 0 and the morphed one at y = 3.
    const V3DVECTOR4 rightOfAHalf(1, 0, 0, -0.5f);
    m_stage.Device().SetClipPlane(rightOfAHalf);
    m_stage.Device().SetDeviceRenderState(gpu::RenderState::ClipPlaneEnable, 1);
    const image::Picture picture = m_stage.Show({pModel.get()});
    for (const float y : {0.0f, 3.0f}) {
        EXPECT_THAT(At(picture, 0.3f, y), IsColor(kBackground));
        EXPECT_THAT(At(picture, 0.7f, y), IsColor(kGreen));
    }
    // However the renderer converts the plane for its own drawing, the caller has to read back the
    // one it set.
    EXPECT_EQ(m_stage.Device().GetClipPlane(), rightOfAHalf);
}

TEST_P(SkinMethods, DrawsAgainAfterADeviceReset)
{
    ArmModel arm;
    arm.skin.skinMeshes.push_back(arm.skin.skinMeshes[0]);
    // The arm's own mesh has six vertices, and the deltas have to match that count.
    arm.skin.skinMeshes[1].morph = FourChannels(Shifts(6, g_vAxisX, {1}));
    const auto pModel = m_stage.Load(arm);

    const image::Picture before = m_stage.Show({pModel.get()});
    ASSERT_TRUE(m_stage.Device().Reset());
    // Keeps two empty pictures from passing as equal.
    EXPECT_THAT(At(before, 1, 1), IsColor(kGreen));
    EXPECT_EQ(CountDifferences(before, m_stage.Show({pModel.get()})), 0);
}

/// A tube along the arm whose rings pass smoothly from the root to the elbow.
ArmModel Sleeve()
{
    constexpr int kRings = 17;
    constexpr int kAround = 24;
    ArmModel arm;
    auto& mesh = arm.skin.skinMeshes[0] = {};
    for (int ring = 0; ring < kRings; ++ring) {
        // The 17 rings run from y = -2 to y = 4 in steps of 0.375.
        const float y = -2 + ring * 6.0f / (kRings - 1);
        // The elbow's share is 0 up to y = -0.5, a half at the elbow's own height of 1, and 1 from
        // y = 2.5.
        const float share = std::clamp((y + 0.5f) / 3, 0.0f, 1.0f);
        for (int i = 0; i < kAround; ++i) {
            const V3DVECTOR3 normal(std::cos(2 * kPi * i / kAround), 0, std::sin(2 * kPi * i / kAround));
            mesh.vertices.push_back({normal * 0.8f + g_vAxisY * y, {1 - share, share, 0}, {0, 1}, normal});
            const int next = (i + 1) % kAround;
            for (const int corner : {i, i + kAround, next + kAround, i, next + kAround, next}) {
                // The last ring has none above it; joining it would give indices past the last
                // vertex.
                if (ring + 1 < kRings)
                    mesh.indices.push_back(static_cast<std::uint16_t>(ring * kAround + corner));
            }
        }
    }
    return arm;
}

TEST(SkinRender, LightsAlikeByAllThreeMethods)
{
    std::vector<image::Picture> pictures;
    for (const Method method : kMethods) {
        Stage stage(method);
        const auto pModel = stage.Load(Sleeve());
        pModel->SetLightInfo({.vLightDir = {2, -1, 2}, .colDirDiff = {0.7f, 0.5f, 0.3f, 1}});
        // The tube's axis now stands at x = 1 and its front at z = -0.8, nearer to the camera, so
        // that it shows at 10 / 9.2 = 1.09 on the plane that At measures.
        pModel->SetPos({1, -1, 0});
        Pose(*pModel, "bend", 700);
        pictures.push_back(stage.Show({pModel.get()}));
        SavePng(pictures.back(), "skin-method-" + std::to_string(static_cast<int>(method)));
    }

    // The side that faces the camera, well below the bend: 0.3 + 0.7 x 2/3 of red.
    EXPECT_THAT(At(pictures[0], 1.09f, -2.5f), IsColor(195, 161, 127, {}, 4));
    EXPECT_LE(CountDifferences(pictures[0], pictures[1], 4), 10);
    EXPECT_LE(CountDifferences(pictures[0], pictures[2], 4), 10);
}

TEST(SkinRender, AddsTheHighlightAndThePointLightInItsPrograms)
{
    Stage stage(Method::VertexShader);
    ArmModel arm = Card({1, 1, 1, 1});
    arm.skin.skinMeshes = {{}};
    AddSquare(arm.skin.skinMeshes[0], g_vOrigin, 0.1f);
    arm.skin.materials[0].values.specular = {1, 1, 1, 1};
    arm.skin.materials[0].values.power = 10;
    const auto pModel = stage.Load(arm);
    const auto color = [&] { return At(stage.Show({pModel.get()}), 0, 0); };

    // Ambient and diffuse light are black, so the square stays dark until the highlight is
    // enabled. Light, view and normal lie on one line, which gives the highlight its full 0.5 of
    // red.
    V3DSkinModel::LIGHTINFO light{
        .colAmbient = {}, .vLightDir = g_vAxisZ, .colDirDiff = {0, 0, 0, 1}, .colDirSpec = {0.5f, 0, 0, 1}};
    pModel->SetLightInfo(light);
    EXPECT_THAT(color(), IsColor(0, 0, 0));
    pModel->EnableSpecular(true);
    EXPECT_THAT(color(), IsColor(128, 0, 0));

    light.bPtLight = true;
    light.vPtLightPos = {0, 0, -4};
    light.colPtDiff = {0, 1, 0, 1};
    light.colPtAmb = {0, 0, 0.5f, 1};
    pModel->SetLightInfo(light);
    EXPECT_THAT(color(), IsColor(128, 255, 128)) << "no attenuation";

    // The light is 4 units away, so it is divided by 1 + 0.25 x 4 + 0.125 x 16 = 4: green falls
    // from 255 to 64 and blue from 128 to 32.
    light.vPtAtten = {1, 0.25f, 0.125f};
    pModel->SetLightInfo(light);
    pModel->EnableSpecular(false);
    EXPECT_THAT(color(), IsColor(0, 64, 32));
}

/// A square on each of that many bones, which an action moves apart; the odd ones also morph upward.
ArmModel Comb(int boneCount)
{
    ArmModel arm;
    arm.skeleton = {};
    arm.skin.bones.clear();
    TrackSetDesc& tracks = arm.trackSets["bend.stck"] = {};
    auto& mesh = arm.skin.skinMeshes[0] = {.texture = 0};
    std::vector<V3DMORPHDELTA> deltas;
    for (int bone = 0; bone < boneCount; ++bone) {
        arm.skeleton.AddBone(arm.skin.bones.emplace_back("Tooth" + std::to_string(bone)), -1, g_matIdentity);
        // Eight bones to a row by whole-number division: bone 25 goes to (-3, 1) and bone 39 to
        // (3, 2), at any time of the action.
        tracks.Animate(bone, [=](int) { return V3DPose{V3DVECTOR3(bone % 8 - 4, bone / 8 - 2, 0), {}}; });
        AddSquare(mesh, g_vOrigin, 0.1f, {.bones = {static_cast<std::uint8_t>(bone)}});
        // Four deltas for each bone, one for each corner of its square.
        deltas.insert(deltas.end(), 4, {{0, bone % 2 * 0.5f, 0}, {}});
    }
    // The triangles now begin with the highest bones, so a split cannot count on meeting the bones
    // in rising order.
    std::ranges::reverse(mesh.indices);
    arm.skin.skinMeshes.push_back(arm.skin.skinMeshes[0]);
    arm.skin.skinMeshes[1].morph = FourChannels({{{"lift", deltas}}});
    return arm;
}

TEST(SkinRender, SplitsAMeshWhoseBonesExceedTheConstantsAndLooksTheSame)
{
    struct Result {
        std::size_t subMeshes;
        image::Picture picture;
    };
    const auto draw = [](int boneCount, int constants) {
        Stage stage(Method::VertexShader, constants);
        const auto pModel = stage.Load(Comb(boneCount));
        Pose(*pModel, "bend", 0);
        const auto* pMesh = pModel->GetSkins()[0].pSkin->GetMeshes(V3DClassID::SkinMesh)[0].pMesh;
        return Result{static_cast<const V3DSkinMesh*>(pMesh)->GetSubMeshes().size(), stage.Show({pModel.get()})};
    };

    // With 96 constants, 26 bones still fit in one draw, which leaves the list of sub-meshes
    // empty; 27 are the first that do not.
    const Result whole = draw(26, 96);
    EXPECT_EQ(whole.subMeshes, 0u);
    EXPECT_THAT(At(whole.picture, -3, 1), IsColor(kGreen));
    EXPECT_EQ(draw(27, 96).subMeshes, 1u);

    const Result split = draw(40, 96);
    const Result roomy = draw(40, 256);
    EXPECT_EQ(split.subMeshes, 2u);
    EXPECT_EQ(roomy.subMeshes, 0u);
    // Bone 39 is the last of the 40, so it shows whether the final part of the split is drawn;
    // being odd, it appears in the morphed copy half a unit higher.
    EXPECT_THAT(At(split.picture, 3, 2), IsColor(kGreen));
    EXPECT_THAT(At(split.picture, 3, 2.5f), IsColor(kGreen));
    EXPECT_EQ(CountDifferences(split.picture, roomy.picture), 0);
}

TEST(SkinRender, KeepsMeshesOfDifferentShaderScriptsApart)
{
    Stage stage(Method::VertexShader);
    ArmModel arm;
    arm.skin.textures = {"red.sdr.tga", "blue.sdr.tga"};
    // The third mesh has no texture and must come out white, not in the colour of a script drawn
    // before it.
    arm.skin.skinMeshes = {{.texture = 0}, {.texture = 1}, {}};
    for (int i = 0; i < 3; ++i)
        AddSquare(arm.skin.skinMeshes[i], {i * 2.0f, 0, 0}, 0.5f);
    for (const auto& [name, color] : {std::pair<std::string, V3DCOLOR>("red", kRed), {"blue", 0xFF0000FF}}) {
        stage.Write("Shaders\\Textures\\" + name + ".tga", EncodeTga(image::Picture(4, 4, color)));
        stage.Write("Shaders\\" + name + ".sdr",
                    name + "\r\n{\r\n{\r\ntexture TEX_NORMAL " + name + ".tga\r\n}\r\n}\r\n");
    }
    const auto pModel = stage.Load(arm);

    for (const float transparency : {-1.0f, 0.0f}) {
        pModel->SetTransparent(transparency);
        const image::Picture picture = stage.Show({pModel.get()});
        EXPECT_THAT(At(picture, 0, 0), IsColor(kRed));
        EXPECT_THAT(At(picture, 2, 0), IsColor(0, 0, 255));
        EXPECT_THAT(At(picture, 4, 0), IsColor(255, 255, 255));
    }
}

TEST(SkinRender, KeepsDrawingAModelWhoseTwinGoesOrFailsToLoad)
{
    Stage stage(Method::VertexShader);
    auto pFirst = stage.Load(ArmModel());
    const auto pSecond = stage.LoadModel(ArmModel::kPath);
    Pose(*pFirst, "bend", 1000);
    // The first model is bent and the second is not, though both come from one path: the point at
    // (0, 1.8) is covered only while the arm is straight.
    const image::Picture straight = stage.Show({pSecond.get()});
    EXPECT_THAT(At(straight, 0, 1.8f), IsColor(kGreen));

    pFirst.reset();
    Bytes cut = EncodeSkin(ArmModel().skin);
    cut.resize(cut.size() - 1);
    stage.Write("Models\\Arm\\arm.ski", cut);
    // The cut file has the path of the skin that the second model still uses, so the failed load
    // must leave the meshes already shared alone.
    EXPECT_EQ(stage.SkinMan().CreateNewSkin("Models\\Arm\\arm.ski"), nullptr);
    EXPECT_EQ(CountDifferences(straight, stage.Show({pSecond.get()})), 0);
}

} // namespace

/*
 * Lets the shadow pass project a model with a movable arm onto a flat ground or a platform, and
 * reads the result from a picture taken from above. A caster is queued for one frame, the draw
 * uses up the queue, and world points are turned into pixels to see whether they are dark. The
 * light falls at 45 degrees, so a point at height h throws its shadow h units further along z,
 * which explains most of the expected places.
 */
#include "formats/engine/TgaWriter.h"
#include "game/passes/CHCShadowReceivers.h"
#include "game/passes/CHCShadowRender.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/platform/Picture.h"
#include "support/skin/ArmModel.h"
#include "support/skin/SkinRig.h"

namespace {

constexpr int kGround = 0x40;
constexpr V3DVECTOR3 kSunlight{0, -1, 1};

/// The plane y = 0, in cells of one unit. It is not drawn: the frame's background stands for it.
struct FlatGround final : CHCShadowTerrain {
    // Solves for the part of the way at which the height is 0: from height 2 with a step of -4 it
    // is 0.5. A level ray divides by zero, and the infinity or NaN that results fails the range
    // check, so it counts as a miss.
    std::optional<Hit> RayTrace(const V3DVECTOR3& start, const V3DVECTOR3& delta) override
    {
        const float fraction = -start.y / delta.y;
        return fraction >= 0 && fraction <= 1 ? std::optional<Hit>({start + delta * fraction, fraction}) : std::nullopt;
    }

    // Fills a square grid around the centre. The caller's spans need room for (side + 1) x (side +
    // 1) corners and six indices per cell.
    std::optional<Cells> GetFacesOfArea(const V3DVECTOR3& center, int side, std::span<V3DVECTOR3> corners,
                                        std::span<std::uint16_t> indices) override
    {
        sides.push_back(side);
        const int stride = side + 1;
        // Rows run from far to near and columns from left to right. With a side of 2 the corner 4
        // is the centre: 4 % 3 - 1 and 1 - 4 / 3 are both 0.
        for (int i = 0; i < stride * stride; ++i)
            corners[i] = center + V3DVECTOR3(i % stride - side / 2, 0, side / 2 - i / stride);
        auto index = indices.begin();
        for (int cell = 0; cell < side * side; ++cell) {
            // Two triangles per cell. With a side of 2, cell 3 starts at corner 3 / 2 x 3 + 3 % 2
            // = 4 and uses 4, 5, 7 and 7, 5, 8.
            for (const int corner : {0, 1, stride, stride, 1, stride + 1})
                *index++ = cell / side * stride + cell % side + corner;
        }
        return Cells{side, side};
    }

    std::vector<int> sides;
};

/// A platform at a height of 0.5, behind the origin.
struct Platform final : CHCSceneMeshCollector {
    // Answers with the same two triangles whatever the sweep is, so clipping the shadow to the
    // caster is left to the pass.
    void GetReceivers(const Sweep&, const V3DCameraBase&, std::vector<V3DVECTOR3>& positions,
                      std::vector<std::uint16_t>& indices) override
    {
        positions = {{-2, 0.5f, 3}, {2, 0.5f, 3}, {-2, 0.5f, 1}, {2, 0.5f, 1}};
        indices = {0, 1, 2, 2, 1, 3};
    }
};

class ShadowTest : public FileLayerTest {
protected:
    ShadowTest()
    {
        m_folder.InstallContent("Shaders");
        // The image is transparent except for the middle 8 by 8 pixels, so its border adds no
        // shadow and no light.
        image::Picture dot(16, 16, 0);
        for (int i = 0; i < 64; ++i)
            dot.At(4 + i % 8, 4 + i / 8) = kColorWhite;
        m_folder.Write("Surfaces\\ingame\\simpleshadow.tga", EncodeTga(dot));
        m_folder.Write("spot.tga", EncodeTga(dot));
        ArmModel().Write(m_folder);
        m_arm = m_rig.LoadModel(ArmModel::kPath);

        m_shadows.Create(&m_rig.Device(), 512);
        m_shadows.SetReceivers(&m_ground, nullptr);
        m_rig.camera.SetPos({0, 8, 0});
        m_rig.camera.SetDirAndUp(-g_vAxisY, g_vAxisZ);
    }

    // Takes the bounding box as it is now, so a caster has to be made anew after the pose or place
    // of the model has changed. It holds a plain pointer to the model.
    CHCShadowCaster Arm() const
    {
        const V3DAABB& box = m_arm->GetModelAABB();
        return {.vCenter = box.Center, .box = box, .pfnDraw = CHCShadowRender::DrawSolidParts, .pModel = m_arm.get()};
    }

    void Draw(const V3DVECTOR3& light = kSunlight)
    {
        m_picture = m_rig.Frame([&] { m_shadows.Render(&m_rig.viewport, light); });
    }

    // Depends on the camera and viewport of the last draw, since the point is projected with them
    // and rounded to the nearest pixel.
    V3DCOLOR Seen(const V3DVECTOR3& point) const
    {
        V3DVECTOR3 pixel;
        m_rig.viewport.Transform(point, pixel);
        return m_picture.At(std::lround(pixel.x), std::lround(pixel.y));
    }

    bool IsDark(const V3DVECTOR3& point) const { return V3DColorRed(Seen(point)) < kGround / 4; }

    // The rig comes first and so is destroyed last, after the model and the shadow pass that use
    // its device. The ground likewise outlives the pass that points to it.
    SkinRig m_rig{m_folder, V3DSkinMethod::VertexShader, {.width = 400, .height = 300}};
    std::unique_ptr<V3DSkinModel> m_arm;
    FlatGround m_ground;
    CHCShadowRender m_shadows;
    image::Picture m_picture;
};

TEST_F(ShadowTest, LiesAwayFromTheLightAndFollowsThePose)
{
    m_shadows.AddShadowCaster(Arm());
    Draw();
    // The arm is about 2 units high, so its shadow reaches from its foot to about z = 2, and the
    // point at 2.3 is lit.
    EXPECT_TRUE(IsDark({0, 0, 0.3f}) && IsDark({0, 0, 1.8f}));
    for (const V3DVECTOR3 lit : {V3DVECTOR3(0, 0, -0.3f), {0, 0, 2.3f}, {-0.8f, 0, 1}})
        EXPECT_THAT(Seen(lit), IsColor(EngineRig::kBackground));

    m_arm->PlayActionByName("bend", 0, 1, 0);
    m_arm->Update(1000);
    m_shadows.AddShadowCaster(Arm());
    Draw();
    SavePng(m_picture, "shadow");
    // The bent arm reaches sideways at a height of about 1, which puts its shadow at x = -0.8 and
    // z = 1.
    EXPECT_TRUE(IsDark({-0.8f, 0, 1}));
    EXPECT_FALSE(IsDark({0, 0, 1.8f}));

    Draw();
    EXPECT_FALSE(IsDark({-0.8f, 0, 1})) << "the queue was emptied";
}

TEST_F(ShadowTest, FallsOnSceneMeshesAndNotFromBelowTheGround)
{
    Platform platform;
    m_shadows.SetReceivers(nullptr, &platform);
    m_shadows.AddShadowCaster(Arm());
    Draw();
    // On the platform the shadow is shorter by its height: z = 1.2 comes from a height of 1.7 on
    // the arm, while z = 1.8 would need 2.3, above its top.
    EXPECT_TRUE(IsDark({0, 0.5f, 1.2f}));
    EXPECT_FALSE(IsDark({0, 0.5f, 1.8f}) || IsDark({0, 0, 0.3f}));

    m_shadows.SetReceivers(&m_ground, nullptr);
    // Half of the arm is now under the ground. The part above still darkens z = 0.5, but the part
    // below must not throw a shadow back to z = -0.5.
    m_arm->SetPos({0, -1, 0});
    m_arm->Update(0);
    m_shadows.AddShadowCaster(Arm());
    Draw();
    EXPECT_TRUE(IsDark({0, 0, 0.5f}));
    EXPECT_FALSE(IsDark({0, 0, -0.5f}));
}

TEST_F(ShadowTest, SizesItsGridByTheCasterUpToALimit)
{
    // Sizes are cut to whole cells, and 3 is raised to 6. At 46 the ground is not asked at all, so
    // the list has three entries for four casters.
    for (const float size : {3.0f, 10.5f, 45.9f, 46.0f}) {
        CHCShadowCaster caster = Arm();
        caster.box = V3DAABB::FromCenterExts(caster.vCenter, {size, 0, 0});
        m_shadows.AddShadowCaster(caster);
    }
    Draw();
    EXPECT_THAT(m_ground.sides, testing::ElementsAre(6, 10, 45));
}

TEST_F(ShadowTest, ProjectsABlotEvenFromStraightAbove)
{
    CHCShadowCaster caster = Arm();
    caster.bSimple = true;
    m_shadows.AddShadowCaster(caster);
    // The light is parallel to the usual up axis here, so the projection has to find another one
    // to stay valid.
    Draw(-g_vAxisY);
    EXPECT_TRUE(IsDark({1, 0, 1}));
    EXPECT_FALSE(IsDark({2, 0, 0}));
}

TEST_F(ShadowTest, ASpotAddsItsColourCastsAShadowAndLightsItsModel)
{
    CHCSpotCtrl spot;
    const CHCShadowCaster arm = Arm();
    ASSERT_TRUE(spot.Init(*m_rig.engine.GetTextureMan(), {0, 11, -10}, arm.vCenter, arm.box, 0xFF800020, "spot.tga",
                          CHCSpotCtrl::kNoRoute, arm.pModel, arm.pfnDraw));
    ASSERT_TRUE(spot.Render(&m_shadows));
    // The sunlight comes from the side, so a shadow at z = 1 can come from the spot alone.
    Draw({1, -1, 0});

    // The spot's colour is added to the ground at 0.97 of its strength: red is 64 + 124, blue 64 +
    // 31, and green gets nothing.
    EXPECT_THAT(Seen({0.5f, 0, 1}), IsColor(kGround + 0x80 * 0.97, kGround, kGround + 0x20 * 0.97));
    EXPECT_THAT(Seen({1.5f, 0, 1}), IsColor(EngineRig::kBackground));
    // The line from the spot at (0, 11, -10) through the middle of the arm at height 1 meets the
    // ground here.
    EXPECT_TRUE(IsDark({0, 0, 1}));
    EXPECT_TRUE(m_arm->GetLightInfo().bPtLight);
    // The model's light is placed 10 units from its middle towards the spot, not at the spot
    // itself: 10 x 0.7071 is 7.0711, and the height of 1 is added to y.
    EXPECT_THAT(m_arm->GetLightInfo().vPtLightPos, IsNear(V3DVECTOR3(0, 8.0711f, -7.0711f)));
}

TEST_F(ShadowTest, QueuesNothingWithoutItsPrograms)
{
    m_folder.Write("Shaders\\ps\\spotshader_14.txt", "nonsense");
    // Creation returns true even though a program can't be built, and from then on casters are
    // dropped instead of being queued, for plain shadows and spots alike.
    EXPECT_TRUE(m_shadows.Create(&m_rig.Device(), 512));
    m_shadows.AddShadowCaster(Arm());
    m_shadows.AddSpotShadowCaster(Arm(), {});
    EXPECT_EQ(m_shadows.GetCasterCount(), 0);
}

} // namespace

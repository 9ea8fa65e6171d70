/*
 * Checks CHCSpotCtrl, which casts a pool of light on a target and can let a route carry that
 * target along. A spot is set up by Init, is given the scene that holds its route, advances with
 * Tick and hands one caster and one beam to a projector in Render. The fixture writes a small
 * world with a single route to disk and loads it, so the route is found by ID as in a real scene.
 * A projector that only takes notes lets the tests read what was queued and refuse it on demand.
 */
#include "engine/core/V3DEngine.h"
#include "formats/engine/TgaWriter.h"
#include "formats/scene/routes/RouteWriter.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "scene/world/CHCWorld.h"
#include "skin/model/V3DSkinModel.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/MathMatchers.h"
#include "support/scene/world/SceneHostRig.h"
#include "support/scene/world/SmallWorld.h"
#include "support/terrain/TerrainRig.h"

#include <optional>

namespace {

constexpr const char* kTexture = "textures\\spot.tga";
// The ID under which the world lists its only route; no route is listed under 4, which a test uses
// for a missing one.
constexpr int kRouteID = 3;

/// Notes what is queued, and takes it unless told to refuse.
struct Projector final : CHCSpotProjector {
    bool AddSpotShadowCaster(const CHCShadowCaster& caster, const CHCSpotBeam& beam) override
    {
        // Both are copied before the answer is given, so the tests can read them after Render has
        // returned, even when it was refused.
        casters.push_back(caster);
        beams.push_back(beam);
        return bTakes;
    }

    bool bTakes = true;
    std::vector<CHCShadowCaster> casters;
    std::vector<CHCSpotBeam> beams;
};

// Serves by its address: a test checks that the function given to Init arrives in the caster.
bool DrawNothing(V3DViewport*, V3DSkinModel*)
{
    return true;
}

/// A world whose one block holds the route that the spot may follow.
class SpotCtrlTest : public FileLayerTest {
protected:
    SpotCtrlTest() : m_rig(m_folder), m_host(m_rig)
    {
        m_folder.Write(kTexture, EncodeTga(image::Picture(4, 4, kColorWhite)));
        m_files.global.aPlaces = {{{0, 5, -20}, {0, 0, 1}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}};
    }

    /// 10 along x at speed 2, the size going from 1 to 3; the route says how the spots play it.
    void LoadWorld(BezierRouteDesc route = Widening())
    {
        // The files must be complete before the world loads them, so the route is encoded, listed
        // in the block and written ahead of LoadWorld.
        m_files.scene.aObjects = {EncodeBezierRoute(route, 15)};
        m_files.scene.aBlocks = {{}};
        m_files.scene.aBlocks[0].List(SceneList::Routes) = {{kRouteID, 0}};
        m_files.Write(m_folder);
        m_world.emplace(m_host);
        ASSERT_TRUE(m_world->Init() && m_world->LoadWorld(SmallWorld::kPath)) << m_log.Text();
    }

    static BezierRouteDesc Widening()
    {
        BezierRouteDesc route = StraightRoute({0, 0, 0}, {10, 0, 0}, 2, 2);
        route.aPoints[0].fSize = 1;
        route.aPoints[1].fSize = 3;
        route.uLoopMode = CHCRouteWalker::kLoop;
        return route;
    }

    bool Init(CHCSpotCtrl& spot, int iRouteID, const V3DVECTOR3& vPos = {0, 10, 0},
              const V3DVECTOR3& vTarget = {4, 0, 4}, V3DSkinModel* pModel = nullptr)
    {
        // The box is centred on the target with half sizes 0.5, 1 and 0.5, which a spot without a
        // walkable route has to keep.
        const V3DAABB box = V3DAABB::FromCenterExts(vTarget, {0.5f, 1, 0.5f});
        return spot.Init(*m_rig.engine.GetTextureMan(), vPos, vTarget, box, 0xFF804020, kTexture, iRouteID, pModel,
                         DrawNothing);
    }

    // The order matters: the host is built on the rig and the world on the host, so the world,
    // declared last, is destroyed first.
    TerrainRig m_rig;
    SceneHostRig m_host;
    SmallWorld m_files;
    std::optional<CHCWorld> m_world;
};

TEST_F(SpotCtrlTest, FollowsItsRouteAndTakesItsSizeFromIt)
{
    LoadWorld();
    CHCSpotCtrl spot;
    ASSERT_TRUE(Init(spot, kRouteID));
    EXPECT_EQ(spot.GetType(), CHCSceneObject::Type::SpotCtrl);
    spot.SetScene(m_world->GetScene());

    // At speed 2 this is x = 2.5, a quarter of the route, where the size is 1 + 0.25 x 2 = 1.5.
    spot.Tick(1250);
    ASSERT_TRUE(spot.GetWalker());
    EXPECT_TRUE(spot.GetWalker()->IsPlaying());
    EXPECT_THAT(spot.GetTarget(), IsNear({2.5f, 0, 0}));
    // The half size follows the route across and stays 1 upright; the box keeps its centre until it is drawn.
    EXPECT_THAT(spot.GetBox().Extents, IsNear({1.5f, 1, 1.5f}));
    // The centre is still the original target: (4, 0, 4) - (1.5, 1, 1.5) = (2.5, -1, 2.5).
    EXPECT_THAT(spot.GetBox().Mins, IsNear({2.5f, -1, 2.5f}));

    Projector projector;
    ASSERT_TRUE(spot.Render(&projector));
    EXPECT_THAT(projector.casters[0].vCenter, IsNear({2.5f, 0, 0}));
    // Drawing has moved the box to the current target: (2.5, 0, 0) - (1.5, 1, 1.5) = (1, -1,
    // -1.5).
    EXPECT_THAT(projector.casters[0].box.Mins, IsNear({1, -1, -1.5f}));
    // The beam runs from the light at (0, 10, 0) to the target and has length 1.
    EXPECT_THAT(projector.beams[0].vDir, IsNear(V3DNormalize({2.5f, -10, 0})));

    // The route loops, as it says.
    spot.Tick(5000);
    EXPECT_THAT(spot.GetTarget(), IsNear({2.5f, 0, 0}));
    // The 5000 ms before were one whole round and led back to the same place. Now the time in the
    // round is 3750 ms, so x = 7.5 and the size is 1 + 0.75 x 2 = 2.5.
    spot.Tick(2500);
    EXPECT_THAT(spot.GetTarget(), IsNear({7.5f, 0, 0}));
    EXPECT_THAT(spot.GetBox().Extents, IsNear({2.5f, 1, 2.5f}));
}

TEST_F(SpotCtrlTest, StaysWhereItWasPutWithoutARouteToWalk)
{
    BezierRouteDesc still = Widening();
    still.aPoints[0].fSpeed = still.aPoints[1].fSpeed = 0;
    LoadWorld(still);

    // Three reasons to stand still: no route wanted, an ID that the scene does not have, and a
    // route that loads but cannot be walked for lack of speed.
    for (const int iRouteID : {CHCSpotCtrl::kNoRoute, 4, kRouteID}) {
        CHCSpotCtrl spot;
        ASSERT_TRUE(Init(spot, iRouteID));
        spot.SetScene(m_world->GetScene());
        spot.Tick(1000);
        EXPECT_THAT(spot.GetTarget(), IsNear({4, 0, 4})) << iRouteID;
        EXPECT_THAT(spot.GetBox().Extents, IsNear({0.5f, 1, 0.5f})) << iRouteID;
    }

    // The ID is valid, but without a scene there is nowhere to look it up, so no walker is made.
    CHCSpotCtrl sceneless;
    ASSERT_TRUE(Init(sceneless, kRouteID));
    sceneless.Tick(1000);
    EXPECT_EQ(sceneless.GetWalker(), nullptr);
}

TEST_F(SpotCtrlTest, LightsItsModelFromAboveTheTarget)
{
    V3DSkinModel model;
    V3DSkinModel::LIGHTINFO info = model.GetLightInfo();
    // A recognisable ambient colour, to show that Render changes the point light and leaves this
    // part of the model's light alone.
    info.colAmbient = {0.1f, 0.2f, 0.3f, 1};
    model.SetLightInfo(info);

    // Straight under the light: the light's point is ten units up from the target, and it tints without shading.
    CHCSpotCtrl spot;
    ASSERT_TRUE(Init(spot, CHCSpotCtrl::kNoRoute, {4, 10, 4}, {4, 0, 4}, &model));
    Projector projector;
    ASSERT_TRUE(spot.Render(&projector));
    ASSERT_EQ(projector.casters.size(), 1u);
    EXPECT_EQ(projector.casters[0].pModel, &model);
    EXPECT_EQ(projector.casters[0].pfnDraw, &DrawNothing);
    EXPECT_EQ(projector.casters[0].iReceivers, CHCShadowCaster::kOnEverything);
    EXPECT_EQ(projector.beams[0].color, 0xFF804020u);
    EXPECT_EQ(projector.beams[0].pTexture, spot.GetTexture());

    const V3DSkinModel::LIGHTINFO& lit = model.GetLightInfo();
    EXPECT_TRUE(lit.bPtLight);
    EXPECT_THAT(lit.vPtLightPos, IsNear({4, 10, 4}));
    EXPECT_EQ(lit.fPtRange, 50);
    EXPECT_EQ(lit.vPtAtten, g_vOrigin);
    // The spot's colour goes into the ambient part of the point light and the diffuse part is
    // black, so surfaces are tinted alike whichever way they face.
    EXPECT_THAT(lit.colPtAmb, IsNear(V3DCOLORVALUE(0xFF804020)));
    EXPECT_THAT(lit.colPtDiff, IsNear(V3DCOLORVALUE(0, 0, 0, 1)));
    EXPECT_THAT(lit.colAmbient, IsNear(V3DCOLORVALUE(0.1f, 0.2f, 0.3f, 1))) << "the rest of the light stays";
}

TEST_F(SpotCtrlTest, PointsNowhereFromItsOwnTarget)
{
    V3DSkinModel model;
    CHCSpotCtrl spot;
    ASSERT_TRUE(Init(spot, CHCSpotCtrl::kNoRoute, {4, 0, 4}, {4, 0, 4}, &model));
    Projector projector;
    ASSERT_TRUE(spot.Render(&projector));
    // Light and target coincide, so there is no direction to normalise. The result must be a zero
    // vector and not NaN from a division by a length of 0.
    EXPECT_EQ(projector.beams[0].vDir, g_vOrigin);
    EXPECT_THAT(model.GetLightInfo().vPtLightPos, IsNear({4, 0, 4}));
}

TEST_F(SpotCtrlTest, FailsWithoutItsTextureOrItsProjector)
{
    V3DSkinModel model;
    CHCSpotCtrl spot;
    ASSERT_TRUE(Init(spot, CHCSpotCtrl::kNoRoute, {0, 10, 0}, {4, 0, 4}, &model));
    EXPECT_FALSE(spot.Render(nullptr));
    Projector refusing;
    refusing.bTakes = false;
    EXPECT_FALSE(spot.Render(&refusing));
    // The model is lit only once the projector has taken the spot, so neither a missing nor a
    // refusing projector may leave it with a point light.
    EXPECT_FALSE(model.GetLightInfo().bPtLight) << "a pool that was not queued lights nothing";

    CHCSpotCtrl untextured;
    const V3DAABB box;
    EXPECT_FALSE(
        untextured.Init(*m_rig.engine.GetTextureMan(), {}, {}, box, 0, "", CHCSpotCtrl::kNoRoute, nullptr, nullptr));
    spot.Release();
    // The second call must cope with a spot that has already given up its texture.
    spot.Release();
    EXPECT_EQ(spot.GetTexture(), nullptr);
}

} // namespace

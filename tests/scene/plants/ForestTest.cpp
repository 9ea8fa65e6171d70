#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/log/VLogFile.h"
#include "platform/gpu/ScopedFault.h"
#include "scene/collision/BrushTraceInfo.h"
#include "scene/plants/CHLForest.h"
#include "scene/plants/CHLTree.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"
#include "support/platform/trees/TestTreeKit.h"

#include <ranges>

namespace {

constexpr V3DCOLOR kCardColor = 0xFFFF0000;

/// A cube of side 1 that stands on the tree's foot.
std::unique_ptr<ConvexBrush> Trunk()
{
    auto pBrush = std::make_unique<ConvexBrush>();
    pBrush->SetPlanes({{{{1, 0, 0}, 0.5f}},
                       {{{-1, 0, 0}, 0.5f}},
                       {{{0, 1, 0}, 1}},
                       {{{0, -1, 0}, 0}},
                       {{{0, 0, 1}, 0.5f}},
                       {{{0, 0, -1}, 0.5f}}});
    return pBrush;
}

class Forest : public FileLayerTest {
protected:
    Forest()
    {
        m_logFile.Open("forest.log", "forest");
        m_forest.Init(&m_rig.Device(), m_rig.light.get(), &m_logFile, &m_kit);
        m_rig.camera.SetPos({0, 2, -10});
    }

    ~Forest() override
    {
        m_forest.ReleaseTrees();
        m_logFile.Close();
    }

    /// A kind whose trees are 2 wide and 4 high, with a red billboard and the trunk as their brush.
    CHLTree& Plant(const TestTreeLook& look = {}, std::vector<V3DVECTOR3> feet = {g_vOrigin})
    {
        V3DTextureMan& textures = *m_rig.engine.GetTextureMan();
        CHLTreeParts parts;
        parts.pMaster = std::make_unique<TestTree>(std::make_shared<TestTreeLook>(look));
        parts.aBoundBox = {-1, -1, 0, 1, 1, 4};
        parts.pBillboardTex = textures.Hold(V3DTexture::CreateColorTexture(&m_rig.Device(), 4, 4, kCardColor));
        // A square strip at the foot, of 2 triangles, wound for the forest's turned culling.
        parts.branches.aVerts = {{{0.5f, 0, 0}, -g_vAxisZ, 1, 1},
                                 {{0.5f, 1, 0}, -g_vAxisZ, 1, 0},
                                 {{-0.5f, 0, 0}, -g_vAxisZ, 0, 1},
                                 {{-0.5f, 1, 0}, -g_vAxisZ, 0, 0}};
        parts.branches.aStrips = {{0, 1, 2, 3}};
        // Fronds of the same square, wound the other way, and higher.
        for (const V3DVERTEX& vertex : std::views::reverse(parts.branches.aVerts))
            parts.fronds.aVerts.push_back({vertex.pos + V3DVECTOR3(0, 2, 0), vertex.normal, vertex.u, vertex.v});
        parts.fronds.aStrips = {{0, 1, 2, 3}};
        parts.aBrushes.push_back(Trunk());

        auto pTree = std::make_unique<CHLTree>();
        EXPECT_TRUE(pTree->Init(&m_rig.Device(), &m_forest, &m_logFile, std::move(parts)));
        for (const V3DVECTOR3& foot : feet) {
            int id = -1;
            EXPECT_TRUE(pTree->AddTree(foot, &id));
        }
        CHLTree& tree = *pTree;
        m_forest.AddTreeKind(std::move(pTree));
        return tree;
    }

    EngineRig m_rig{{128, 128}};
    VLogFile m_logFile;
    TestTreeKit m_kit;
    CHLForest m_forest;
};

TEST_F(Forest, CountsItsTimeInSeconds)
{
    m_forest.Tick(500);
    m_forest.Tick(500);
    EXPECT_FLOAT_EQ(m_kit.fTime, 1.0f);
    EXPECT_FLOAT_EQ(m_forest.GetTime(), 1.0f);
}

TEST_F(Forest, HandsTheCameraToTheKitWithYAndZExchanged)
{
    m_rig.camera.SetPos({1, 2, 3});
    m_rig.camera.SetDirAndUp({0, 0.6f, 0.8f}, {0, 0.8f, -0.6f});
    ASSERT_TRUE(m_forest.Render(&m_rig.viewport));
    EXPECT_EQ(m_kit.cameraPosition, (trees::Vector{1, 3, 2}));
    EXPECT_NEAR(m_kit.cameraDirection[1], 0.8f, 1e-6f);
    EXPECT_NEAR(m_kit.cameraDirection[2], 0.6f, 1e-6f);
}

TEST_F(Forest, LeavesTheStatesAsItFoundThemWithoutTrees)
{
    V3DDevice& device = m_rig.Device();
    device.SetFaceCull(gpu::Cull::Clockwise);
    device.SetAmbient(0xFF204060);
    device.SetAlphaBlendEnable(true);
    device.SetSpecularEnable(true);
    device.SetAlphaTestEnable(false);
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate);
    const V3DLIGHTPARAM light = m_rig.light->GetLightParam();

    ASSERT_TRUE(m_forest.Render(&m_rig.viewport));
    EXPECT_EQ(device.GetFaceCull(), gpu::Cull::Clockwise);
    EXPECT_EQ(device.GetAmbientColor(), 0xFF204060u);
    EXPECT_EQ(m_rig.light->GetLightParam().diffuse, light.diffuse);
    EXPECT_TRUE(device.GetDeviceRenderState(gpu::RenderState::AlphaBlendEnable).As<bool>());
    EXPECT_TRUE(device.GetDeviceRenderState(gpu::RenderState::SpecularEnable).As<bool>());
    EXPECT_FALSE(device.GetAlphaTestEnable());
    EXPECT_EQ(device.GetTextureColorOP(0), gpu::TextureOp::Modulate);
    EXPECT_EQ(m_forest.GetFaceCount(), 0);
}

TEST_F(Forest, TracesNothingWithoutTrees)
{
    BrushTraceInfo trace = BrushTraceInfo::Ray({-10, 0.5f, 0}, {20, 0, 0});
    EXPECT_FALSE(m_forest.Trace(trace));
    EXPECT_EQ(trace.fFraction, 100.0f);
}

TEST_F(Forest, TracesTheNearestTrunkOfAllKinds)
{
    Plant({}, {{5, 0, 0}});
    Plant({}, {{0, 0, 0}, {8, 0, 0}});
    BrushTraceInfo trace = BrushTraceInfo::Ray({-10, 0.5f, 0}, {20, 0, 0});
    ASSERT_TRUE(m_forest.Trace(trace));
    // The trunk at the origin begins at x = -0.5.
    EXPECT_NEAR(trace.fFraction, 9.5f / 20, 1e-4f);
    EXPECT_EQ(trace.plane.vNormal, V3DVECTOR3(-1, 0, 0));
    EXPECT_EQ(trace.vStart, V3DVECTOR3(-10, 0.5f, 0));

    BrushTraceInfo over = BrushTraceInfo::Ray({-10, 3, 0}, {20, 0, 0});
    EXPECT_FALSE(m_forest.Trace(over)) << "above the trunks, within the trees' boxes";
    EXPECT_EQ(over.fFraction, 100.0f);

    // A box that sweeps from x = 3 to x = 7 meets the trunk at 5 when its half side, 0.5, touches x = 4.5.
    BrushTraceInfo box = BrushTraceInfo::Ray({3, 0.5f, 0}, {4, 0, 0});
    box.bRay = false;
    box.vExtents = {0.5f, 0.25f, 0.25f};
    box.boxSweep = V3DAABB::FromMinsMaxs({2.5f, 0.25f, -0.25f}, {7.5f, 0.75f, 0.25f});
    ASSERT_TRUE(m_forest.Trace(box));
    EXPECT_NEAR(box.fFraction, 1.0f / 4, 1e-4f);
}

TEST_F(Forest, NumbersItsTreesAndBoxesThemFromTheKitsBounds)
{
    CHLTree& tree = Plant({}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    ASSERT_EQ(tree.GetInstanceCount(), 3);
    const CHLTree::Instance& first = tree.GetInstances().front();
    EXPECT_EQ(first.iID, 0);
    EXPECT_EQ(first.box.Mins, V3DVECTOR3(0, 2, 2));
    EXPECT_EQ(first.box.Maxs, V3DVECTOR3(2, 6, 4));
    EXPECT_EQ(static_cast<const TestTree&>(*first.pTree).position, (trees::Vector{1, 3, 2}));

    // The last record takes the place of the one that goes.
    EXPECT_TRUE(tree.RemoveTree(0));
    EXPECT_TRUE(tree.RemoveTree(0));
    ASSERT_EQ(tree.GetInstanceCount(), 2);
    EXPECT_EQ(tree.GetInstances()[0].iID, 2);
    EXPECT_EQ(tree.GetInstances()[1].iID, 1);
    int id = -1;
    ASSERT_TRUE(tree.AddTree(g_vOrigin, &id));
    EXPECT_EQ(id, 3);
}

TEST_F(Forest, LogsATreeThatTheKitCannotMake)
{
    TestTreeLook look;
    look.bRefuseInstances = true;
    CHLTree& tree = Plant(look, {});
    int id = -1;
    EXPECT_FALSE(tree.AddTree(g_vOrigin, &id));
    EXPECT_TRUE(m_log.Contains("CHLTree::AddTree(), failed to create a new instance of tree!")) << m_log.Text();
}

TEST_F(Forest, DrawsTheCardsOfVisibleTreesInBatchesOfItsStream)
{
    ASSERT_TRUE(m_forest.CreateStream(2));
    TestTreeLook look;
    look.iLeaves = 2;
    // Three trees before the camera and one behind it.
    CHLTree& tree = Plant(look, {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}, {0, 0, -20}});

    V3DDevice::FrameCounts counts;
    const image::Picture picture = m_rig.Frame([&] {
        ASSERT_TRUE(m_forest.Render(&m_rig.viewport));
        counts = m_rig.Device().GetFrameCounts();
    });
    SavePng(picture, "forest_cards");
    EXPECT_EQ(tree.GetNumBillboards(), 3);
    EXPECT_EQ(tree.GetNumLeafCards(), 6);
    EXPECT_FALSE(tree.GetInstances()[3].bVisible);
    // A billboard and two leaves do not fit a stream of two quads, so no card is drawn.
    EXPECT_EQ(counts.iDraws, 3) << "one strip of branches for each visible tree";
    EXPECT_EQ(m_forest.GetFaceCount(), 3 * 2);

    ASSERT_TRUE(m_forest.CreateStream(6));
    const image::Picture drawn = m_rig.Frame([&] {
        ASSERT_TRUE(m_forest.Render(&m_rig.viewport));
        counts = m_rig.Device().GetFrameCounts();
    });
    SavePng(drawn, "forest_cards_drawn");
    // Two trees' cards to a batch: three strips and two batches.
    EXPECT_EQ(counts.iDraws, 3 + 2);
    EXPECT_EQ(m_forest.GetFaceCount(), 3 * 2 + 3 * 3 * 2);
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        V3DVECTOR3 pixel;
        ASSERT_FALSE(m_rig.viewport.Transform({x, 1.8f, 0}, pixel));
        EXPECT_THAT(drawn.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), IsColor(kCardColor, 8)) << x;
    }
}

TEST_F(Forest, DrawsFrondsFromBothSidesWithTheBillboardTexture)
{
    TestTreeLook look;
    look.iBillboards = 0;
    look.iFrondLevel = 0;
    look.fFrondAlphaTest = 84;
    Plant(look);
    m_rig.Device().SetFaceCull(gpu::Cull::CounterClockwise);
    const image::Picture picture = m_rig.Frame([&] { ASSERT_TRUE(m_forest.Render(&m_rig.viewport)); });
    V3DVECTOR3 pixel;
    ASSERT_FALSE(m_rig.viewport.Transform({0, 2.5f, 0}, pixel));
    EXPECT_THAT(picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)), IsColor(kCardColor, 8));
    EXPECT_EQ(m_forest.GetFaceCount(), 2 + 2);
    EXPECT_EQ(m_rig.Device().GetFaceCull(), gpu::Cull::CounterClockwise);
}

TEST_F(Forest, FillsItsIndicesOnceAndRefusesAStreamOfNoQuads)
{
    ASSERT_TRUE(m_forest.CreateStream(2));
    std::uint16_t* pIndices = nullptr;
    ASSERT_TRUE(m_forest.GetStream()->LockIndexBuffer(0, 0, &pIndices));
    EXPECT_THAT(std::vector(pIndices, pIndices + 12), testing::ElementsAre(1, 0, 3, 1, 3, 2, 5, 4, 7, 5, 7, 6));
    m_forest.GetStream()->UnlockIndexBuffer();

    EXPECT_FALSE(m_forest.CreateStream(0));
    EXPECT_TRUE(m_log.Contains("CHLForest::CreateStream(), failed to initialize stream!")) << m_log.Text();
    m_log.Clear();
    {
        const gpu::ScopedFault fault(gpu::Operation::CreateBuffer, gpu::Error::OutOfVideoMemory);
        EXPECT_FALSE(m_forest.CreateStream(4));
    }
    EXPECT_TRUE(m_log.Contains("CHLForest::CreateStream(), failed to initialize stream!")) << m_log.Text();
}

TEST_F(Forest, FailsToDrawCardsIntoAStreamThatWillNotLock)
{
    ASSERT_TRUE(m_forest.CreateStream(4));
    Plant();
    m_rig.Frame([&] {
        const gpu::ScopedFault fault(gpu::Operation::Lock);
        EXPECT_FALSE(m_forest.Render(&m_rig.viewport));
    });
}

} // namespace

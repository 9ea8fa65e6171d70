/*
 * Checks what a grass type makes of a model file, which parameters it overrides and how it keeps
 * its list of bit maps. A test typically writes the model it wants into the folder, adds a type
 * through the rig's land and inspects the result, which is null when the land refuses. Log
 * messages tell a model that is missing from one that is there but cannot be used.
 */
#include "formats/scene/plants/GrassBlade.h"
#include "foundation/log/VLogFile.h"
#include "support/foundation/FileLayerTest.h"
#include "support/scene/plants/GrassRig.h"

namespace {

class GrassType : public FileLayerTest {
protected:
    GrassType() { m_logFile.Open("grass.log", "grass"); }
    ~GrassType() override { m_logFile.Close(); }

    // Declared ahead of the rig, which is handed its address, so that it is constructed first and
    // destroyed last. The constructor's body opens it only once the rig stands.
    VLogFile m_logFile;
    GrassRig m_rig{m_folder, false, &m_logFile};
};

TEST_F(GrassType, SwaysWithTheSquareOfTheHeight)
{
    m_rig.WriteModel("grasses\\tall.mox", GrassBladeFrame(1, 4, 4, "green.dds"));
    CHLGrassType* pType = m_rig.AddType({}, "grasses\\tall.mox");
    ASSERT_NE(pType, nullptr);
    // Four segments have five rows of two vertices and two triangles between neighbouring rows,
    // hence 10 and 8.
    ASSERT_EQ(pType->GetVertCount(), 10);
    EXPECT_EQ(pType->GetFaceCount(), 8);
    for (const GrassVertex& vertex : pType->GetVerts()) {
        // The height is taken as a share of the model's 4 units: a vertex at 1 sways by 0.25 x
        // 0.25 = 0.0625, one at 2 by 0.25, the root by 0 and the tip by 1.
        const float rise = vertex.pos.y / 4;
        EXPECT_FLOAT_EQ(vertex.fSway, rise * rise) << vertex.pos.y;
        EXPECT_EQ(vertex.fWave, 0);
    }
    EXPECT_EQ(pType->GetVerts().front().fSway, 0);
    EXPECT_EQ(pType->GetVerts().back().fSway, 1);
    // The model gives only the bare texture name; the type places it in the Textures folder beside
    // the model.
    EXPECT_EQ(pType->GetTextureFile(), "grasses\\Textures\\green.dds");
}

TEST_F(GrassType, AFlatBladeDoesNotSway)
{
    m_rig.WriteModel("grasses\\flat.mox", GrassBladeFrame(1, 0, 1));
    const CHLGrassType* pType = m_rig.AddType({}, "grasses\\flat.mox");
    ASSERT_NE(pType, nullptr);
    // A model of height 0 would make the share 0 / 0. The sway must come out as a plain 0, since
    // NaN would fail this comparison.
    for (const GrassVertex& vertex : pType->GetVerts())
        EXPECT_EQ(vertex.fSway, 0);
}

TEST_F(GrassType, AlwaysEndsUnflaggedWithReference84)
{
    CHLGrassTypeParams given;
    given.bAlphaBlend = true;
    given.iAlphaRef = 10;
    given.fSize = 2;
    given.fVisibleDist = 7;
    const CHLGrassType* pType = m_rig.AddType(given);
    ASSERT_NE(pType, nullptr);
    // The flag and the reference given are overridden, true and 10 becoming false and 84, while
    // size and visible distance are kept.
    EXPECT_FALSE(pType->GetParams().bAlphaBlend);
    EXPECT_EQ(pType->GetParams().iAlphaRef, 84);
    EXPECT_EQ(pType->GetParams().fSize, 2);
    EXPECT_EQ(pType->GetParams().fVisibleDist, 7);

    CHLGrassType* pDefault = nullptr;
    ASSERT_TRUE(m_rig.land.AddGrassType(5, nullptr, 10000, GrassRig::kBlade, &pDefault));
    const CHLGrassTypeParams& params = pDefault->GetParams();
    EXPECT_EQ(std::tuple(params.bAlphaBlend, params.iAlphaRef, params.fSize, params.fSizeVariation, params.fSwayScale,
                         params.fVisibleDist),
              std::tuple(false, 84, 1.0f, 0.2f, 1.0f, 50.0f));
}

TEST_F(GrassType, FallsBackOnTheBadGrassModel)
{
    // The size of 2 by 3 marks the substitute: with one segment it has 4 vertices, the last at
    // half the width and full height, (1, 3, 0). GetFile still names the file that was asked for.
    m_rig.WriteModel("grasses\\badgrass.mox", GrassBladeFrame(2, 3, 1));
    const CHLGrassType* pType = m_rig.AddType({}, "grasses\\lost.mox");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->GetVertCount(), 4);
    EXPECT_EQ(pType->GetVerts().back().pos, V3DVECTOR3(1, 3, 0));
    EXPECT_STREQ(pType->GetFile(), "grasses\\lost.mox");
    EXPECT_TRUE(m_log.Contains("CHLGrassType::Init(), can not found grass file [grasses\\lost.mox]!")) << m_log.Text();
}

TEST_F(GrassType, IsNotMadeWithoutAModelItCanUse)
{
    FrameData twoMeshes = GrassBladeFrame(1, 1, 1);
    twoMeshes.meshes.push_back(twoMeshes.meshes.front());
    FrameData withChild = GrassBladeFrame(1, 1, 1);
    withChild.children.push_back(GrassBladeFrame(1, 1, 1));
    // One blade must fit the land's streams.
    const FrameData huge = GrassBladeFrame(1, 1, CHLGrassLand::kMaxVerts / 2);
    // A blade of kMaxVerts / 2 segments has one row more than segments, at two vertices a row,
    // which exceeds kMaxVerts.
    const std::pair<const char*, FrameData> models[] = {
        {"two meshes", twoMeshes}, {"a child", withChild}, {"too many vertices", huge}};
    for (const auto& [szWhat, frame] : models) {
        m_rig.WriteModel("grasses\\odd.mox", frame);
        EXPECT_EQ(m_rig.AddType({}, "grasses\\odd.mox"), nullptr) << szWhat;
    }
    m_folder.Write("grasses\\odd.mox", "MOXBbroken");
    EXPECT_EQ(m_rig.AddType({}, "grasses\\odd.mox"), nullptr);
    // The substitute model is tried for a missing file only. These files exist, so Init logs no
    // message of its own and the land simply gets no type.
    EXPECT_FALSE(m_log.Contains("CHLGrassType::Init()")) << m_log.Text();

    m_log.Clear();
    // Neither lost.mox nor badgrass.mox is in the folder now, so the substitute fails as well; the
    // type and the land each log their part.
    EXPECT_EQ(m_rig.AddType({}, "grasses\\lost.mox"), nullptr);
    EXPECT_TRUE(m_log.Contains("can not found bad grass file, so grass type will not be loaded")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("CHLGrassLand::AddGrassType(), failed to init CHLGrassType!")) << m_log.Text();
}

TEST_F(GrassType, RemovesABitMapOnceAndKeepsTheOrderOfTheRest)
{
    CHLGrassType& type = *m_rig.AddType({});
    for (int map = 0; map < 3; ++map)
        ASSERT_NE(m_rig.AddMap(type, 16, 16, 1, [](int, int) { return true; }), nullptr);
    const auto ids = [&] {
        std::vector<int> result;
        for (const auto& pMap : type.GetBitsMaps())
            result.push_back(pMap->GetID());
        return result;
    };
    ASSERT_EQ(ids(), (std::vector{0, 1, 2}));
    EXPECT_TRUE(type.RemoveGrassBitsMap(1));
    // The maps left keep their IDs, so an ID is not a position in the list once one has been
    // removed.
    EXPECT_EQ(ids(), (std::vector{0, 2}));
    // Removing an ID that is already gone also returns true, so the result does not tell whether a
    // map was dropped.
    EXPECT_TRUE(type.RemoveGrassBitsMap(1));
    EXPECT_EQ(ids(), (std::vector{0, 2}));
}

TEST_F(GrassType, RefusesAMapWhoseCellsHaveNoSize)
{
    CHLGrassType& type = *m_rig.AddType({});
    // NaN is listed because any ordered comparison with it is false: a check for size <= 0 alone
    // would let it through.
    for (const float size : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        m_log.Clear();
        EXPECT_EQ(m_rig.AddMap(type, 16, 16, size, [](int, int) { return true; }), nullptr) << size;
        EXPECT_TRUE(m_log.Contains("CHLGrassType::AddGrassBitsMap(), failed to initialize new grass bits map!"))
            << m_log.Text();
    }
    // The refused maps must not remain in the type's list.
    EXPECT_TRUE(type.GetBitsMaps().empty());
}

} // namespace

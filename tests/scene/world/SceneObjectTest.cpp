#include "scene/world/CHCManagerBase.h"
#include "scene/world/CHCSceneObject.h"
#include "scene/world/SceneLog.h"
#include "support/foundation/FileLayerTest.h"
#include "support/scene/world/SceneHostRig.h"

namespace {

TEST(SceneObject, IsSharedUntilItsLastReference)
{
    CHCSceneObject object(CHCSceneObject::Type::CritterGroup);
    EXPECT_EQ(static_cast<int>(object.GetType()), 3);
    EXPECT_EQ(object.GetRefCount(), 1);
    EXPECT_EQ(object.GetPos(), g_vOrigin);

    object.AddRef();
    object.AddRef();
    EXPECT_FALSE(object.DropRef());
    EXPECT_FALSE(object.DropRef());
    EXPECT_EQ(object.GetRefCount(), 1);
    EXPECT_TRUE(object.DropRef());
    EXPECT_TRUE(object.DropRef()) << "the last stays the last";
}

TEST(SceneObject, KindsKeepTheNumbersOfTheFiles)
{
    using enum CHCSceneObject::Type;
    const CHCSceneObject::Type kinds[] = {WaterArea, GrassArea, BoxArea, CritterGroup, Ornament, BezierRoute, SpotCtrl};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<int>(kinds[i]), i);
}

TEST(ManagerBase, DrawsNothingAndHitsNothing)
{
    CHCManagerBase manager;
    EXPECT_TRUE(manager.Tick(30));
    EXPECT_TRUE(manager.Render(nullptr));
    EXPECT_TRUE(manager.RenderForReflect(nullptr));
    EXPECT_TRUE(manager.RenderForRefract(nullptr));
    EXPECT_FALSE(manager.TraceQuery(nullptr));
}

class SceneHost : public FileLayerTest {};

TEST_F(SceneHost, TheStageLogsThroughItsHostOrNotAtAll)
{
    EngineRig rig;
    SceneHostRig host(rig);
    SceneLog(host.GetLog(), "CHCWorld::Init, %s", "Failed to create managers");
    host.bLogs = false;
    SceneLog(host.GetLog(), "CHCWorld::Init, %s", "Failed to initialize scene lights");
    EXPECT_EQ(m_log.Count("CHCWorld::Init, Failed to create managers"), 1) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("scene lights")) << m_log.Text();
}

} // namespace

/*
 * Checks how a scene object counts its references, which number each kind of object reports, and
 * that stage messages reach the log through the host. The first two tests need no engine; the last
 * one builds a rig and a host on top of the file fixture, whose m_log collects the text.
 */
#include "scene/critters/CHCCritterGroup.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLFlockBehaviour.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "scene/world/CHCBoxArea.h"
#include "scene/world/CHCGrassArea.h"
#include "scene/world/CHCSceneObject.h"
#include "scene/world/CHCWaterArea.h"
#include "scene/world/SceneLog.h"
#include "support/foundation/FileLayerTest.h"
#include "support/scene/world/SceneHostRig.h"

#include <memory>
#include <utility>

namespace {

TEST(SceneObject, IsSharedUntilItsLastReference)
{
    CHCSceneObject object(CHCSceneObject::Type::CritterGroup);
    EXPECT_EQ(static_cast<int>(object.GetType()), 3);
    EXPECT_EQ(object.GetRefCount(), 1);
    EXPECT_EQ(object.GetPos(), g_vOrigin);

    // Two more references on top of the first make 3. DropRef answers false while others remain,
    // from 3 to 2 and from 2 to 1, and true once it is called on the last one.
    object.AddRef();
    object.AddRef();
    EXPECT_FALSE(object.DropRef());
    EXPECT_FALSE(object.DropRef());
    EXPECT_EQ(object.GetRefCount(), 1);
    EXPECT_TRUE(object.DropRef());
    EXPECT_TRUE(object.DropRef()) << "the last stays the last";
}

TEST(SceneObject, EachKindAnswersWithItsNumber)
{
    // The scene releases an object by this number; the ornament's is checked where ornaments load.
    const std::pair<std::unique_ptr<CHCSceneObject>, int> kinds[] = {
        {std::make_unique<CHCWaterArea>(-1), 0}, {std::make_unique<CHCGrassArea>(0, 0, -1), 1},
        {std::make_unique<CHCBoxArea>(), 2},     {std::make_unique<CHCCritterGroup>(), 3},
        {std::make_unique<CHCBezierRoute>(), 5}, {std::make_unique<CHCSpotCtrl>(), 6},
    };
    for (const auto& [pObject, number] : kinds)
        EXPECT_EQ(static_cast<int>(pObject->GetType()), number);
}

class SceneHost : public FileLayerTest {};

TEST_F(SceneHost, TheStageLogsThroughItsHostOrNotAtAll)
{
    EngineRig rig;
    SceneHostRig host(rig);
    // The log is asked of the host anew for each message, so the change of bLogs between the two
    // calls decides the second one alone.
    SceneLog(host.GetLog(), "CHCWorld::Init, %s", "Failed to create managers");
    host.bLogs = false;
    SceneLog(host.GetLog(), "CHCWorld::Init, %s", "Failed to initialize scene lights");
    EXPECT_EQ(m_log.Count("CHCWorld::Init, Failed to create managers"), 1) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("scene lights")) << m_log.Text();
}

} // namespace

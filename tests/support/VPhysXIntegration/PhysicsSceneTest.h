#pragma once

#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/NxScene.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/FileLayerTest.h"

#include <ostream>

namespace physics {

inline void PrintTo(const NxVec3& v, std::ostream* pOut)
{
    *pOut << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace physics

/// The physics engine with its log and one scene of 40 channels. A test fails when the engine's release leaves
/// anything in the SDK.
class PhysicsSceneTest : public FileLayerTest {
protected:
    PhysicsSceneTest()
    {
        g_PhysXEngine.Init("Physics.log");
        m_pScene = g_PhysXEngine.CreateScene({.channelCount = 40});
        m_log.Clear();
    }

    ~PhysicsSceneTest() override
    {
        g_PhysXEngine.Release();
        EXPECT_EQ(physics::NxLedger::abandonedCount(), m_nAbandonedBefore);
        EXPECT_EQ(physics::NxLedger::liveCount(), 0u);
    }

    /// Creates from `m_instance`; null also when the object is of another class.
    template <class Object = VPhysXObject, class Desc>
    Object* Create(Desc&& desc)
    {
        VPhysXObjectInstanceDesc instance = m_instance;
        instance.m_pObjectDesc = &desc;
        return dynamic_cast<Object*>(m_pScene->CreatePhysXObject(instance));
    }

    void Dispose(VPhysXObject* pObject)
    {
        m_pScene->ReleasePhysXObject(pObject);
        m_pScene->Step(0.0f);
    }

    static std::size_t Live(physics::NxObjectKind kind) { return physics::NxLedger::liveCount(kind); }

    VPhysXScene* m_pScene = nullptr;
    VPhysXObjectInstanceDesc m_instance;

private:
    std::size_t m_nAbandonedBefore = physics::NxLedger::abandonedCount();
};

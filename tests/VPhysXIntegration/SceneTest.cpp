/*
 * Drives a physics scene through its public calls and checks what is left in the SDK underneath,
 * mostly by counting live actors, joints and meshes. Objects come from the fixture's Create and go
 * through its Dispose or through the scene's own release calls. Tests that queue a release step or
 * reset the scene before they count. The mesh and error tests work on the shared g_PhysXEngine,
 * while the timer test needs no scene and runs on a clock that it advances by hand.
 */
#include "VPhysXIntegration/objects/VPhysXObjectListener.h"
#include "VPhysXIntegration/objects/VPhysXRBObject.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "support/VPhysXIntegration/PhysicsSceneTest.h"
#include "support/foundation/TestClock.h"

#include <gmock/gmock.h>

using namespace physics;
using testing::ElementsAre;

namespace {

using PhysicsScene = PhysicsSceneTest;

struct MockListener : VPhysXObjectListener {
    MOCK_METHOD(void, OnNotification1, (VPhysXObject&), (override));
    MOCK_METHOD(void, OnSelfRelease, (), (override));
};

TEST_F(PhysicsScene, AChannelsMaskGoesOnEveryShape)
{
    auto* pBody = Create<VPhysXRBObject>(PhysicsBody({"First", "Second"}));
    // The default mask has bits 0 to 39 set: 32 in the first word and 8 in the second.
    for (NxActor* pActor : pBody->GetNxActors())
        EXPECT_THAT(pActor->getShapes()[0].getGroupsMask(), ElementsAre(0xffffffff, 0xff, 0, 0));
    // Channel 37 is bit 5 of the second word, since 37 - 32 = 5 and 1 << 5 = 0x20. Choosing a
    // channel replaces the default bits instead of adding to them.
    pBody->SetCollisionChannel(37, true);
    for (NxActor* pActor : pBody->GetNxActors())
        EXPECT_THAT(pActor->getShapes()[0].getGroupsMask(), ElementsAre(0, 0x20, 0, 0));

    // 130 yields a full mask although 128 and 131 yield none, so a plain upper bound on the number
    // would not do.
    EXPECT_THAT(m_pScene->GetChannelManager().GetGroupMask(130), testing::Each(0xffffffff));
    for (const int channel : {-1, 128, 131})
        EXPECT_THAT(m_pScene->GetChannelManager().GetGroupMask(channel), testing::Each(0));
}

TEST_F(PhysicsScene, AChannelIsTakenForAsLongAsItsObjectLives)
{
    VPhysXCollisionChannelManager& channels = m_pScene->GetChannelManager();
    channels.SetChannelCount(1);
    channels.ReleaseRef(0);
    VPhysXObject* pBody = Create(PhysicsBody());
    pBody->SetCollisionChannel(0, true);
    pBody->SetCollisionChannel(0, true);
    // With a single channel in play, 128 is the answer for none free. Setting channel 0 twice must
    // not leave a reference that outlives the body.
    EXPECT_EQ(channels.GetFreeChannel(), 128);
    Dispose(pBody);
    EXPECT_EQ(channels.GetFreeChannel(), 0);
}

TEST_F(PhysicsScene, EqualMaterialsShareAnIndexUntilReset)
{
    VPhysXMaterialDesc ice, rubber;
    // A descriptor with its default values matches the material at index 0, so new materials start
    // at 1.
    EXPECT_EQ(m_pScene->GetMaterialIndex(ice), 0);
    ice.m_fDynamicFriction = 0.1f;
    rubber.m_fRestitution = 0.9f;
    EXPECT_EQ(m_pScene->GetMaterialIndex(ice), 1);
    EXPECT_EQ(m_pScene->GetMaterialIndex(rubber), 2);
    // The name takes no part in the comparison: a renamed descriptor with equal values keeps index
    // 1.
    ice.SetName("Glass");
    EXPECT_EQ(m_pScene->GetMaterialIndex(ice), 1);

    m_pScene->Reset(false);
    // The reset forgets ice and rubber, so rubber, which had index 2, is now the first to be added
    // and gets 1.
    EXPECT_EQ(m_pScene->GetMaterialIndex(rubber), 1);
    EXPECT_EQ(m_pScene->GetNxScene()->getMaterialFromIndex(1)->getDesc().restitution, 0.9f);
}

TEST_F(PhysicsScene, AnObjectGoesOnceWhenItsLifeEndsAndItsOwnerReleasesIt)
{
    // A strict mock fails the test on a call that no expectation covers, so an end of life
    // reported during the first three steps would show up here.
    testing::StrictMock<MockListener> listener;
    m_instance.m_pListener = &listener;
    auto desc = PhysicsBody();
    Create(desc);
    desc.m_fLifeSpan = 2.0f;
    VPhysXObject* pBody = Create(desc);
    // Three steps of 0.5 make 1.5, still short of the life span of 2.0; the fourth step below
    // reaches it.
    for (int step = 0; step < 3; ++step)
        m_pScene->Step(0.5f);
    EXPECT_EQ(Live(NxObjectKind::Actor), 2u);

    // The owner releases the body from within the notice that its life has ended, so two releases
    // meet in one step and the actor must still go once.
    EXPECT_CALL(listener, OnSelfRelease).WillOnce([&] { m_pScene->ReleasePhysXObject(pBody); });
    m_pScene->Step(0.5f);
    // A long step shows that the notice does not come again and that the first body, made before a
    // life span was set, stays.
    m_pScene->Step(1000.0f);
    EXPECT_EQ(Live(NxObjectKind::Actor), 1u);
    EXPECT_EQ(m_pScene->GetLiveObjectCount(), 1u);

    // Two objects notify but one call is expected, so one of the two kinds must not reach the
    // listener.
    EXPECT_CALL(listener, OnNotification1).Times(1);
    Create(desc)->NotifyListener1();
    Create(VPhysXStaticRBObjectDesc())->NotifyListener1();
}

TEST_F(PhysicsScene, ResetReachesNewAndQueuedThingsAndSparesTerrainUnlessTold)
{
    struct Auxiliary : VPhysXScene::Auxiliary {
        MOCK_METHOD(void, Shutdown, (), (override));
    };
    auto pAuxiliary = std::make_unique<Auxiliary>();
    // The expectation is set before the move, because the pointer is null afterwards.
    EXPECT_CALL(*pAuxiliary, Shutdown);
    m_pScene->AddAuxiliary(std::move(pAuxiliary));

    Create(PhysicsTerrainBody());
    Create(PhysicsBody());
    m_pScene->ReleasePhysXObject(Create(PhysicsBody()));
    NxActor* pLoose = m_pScene->GetNxScene()->createActor({});
    m_pScene->QueueNxRelease(pLoose);
    // The same actor is queued twice on purpose; the queue must release it a single time.
    m_pScene->QueueNxRelease(pLoose);
    m_pScene->Reset(false);
    // The one survivor is the terrain's actor. The plain body, the queued body and the loose actor
    // are gone.
    EXPECT_EQ(Live(NxObjectKind::Actor), 1u);

    m_pScene->Reset(true);
    EXPECT_EQ(Live(NxObjectKind::Actor) + Live(NxObjectKind::HeightField), 0u);
    Create(PhysicsBody());
    // An empty step gives any release left over from before the reset a chance to strike, and the
    // new body must survive it.
    m_pScene->Step(0.0f);
    EXPECT_EQ(Live(NxObjectKind::Actor), 1u) << "no stale release may hit a newcomer";
    EXPECT_EQ(m_pScene->CreatePhysXObject({}), nullptr);
}

TEST_F(PhysicsScene, TheDragLetsGoOfWhatIsReleased)
{
    auto* pHeld = Create<VPhysXRBObject>(PhysicsBody());
    VPhysXDragRecord& drag = m_pScene->GetDragRecord();
    drag.m_pHeldActor = pHeld->GetNxActor();
    drag.m_pAuxiliaryActor = m_pScene->GetNxScene()->createActor({});
    drag.m_pAuxiliaryJoint = m_pScene->GetNxScene()->createJoint({});

    // Releasing some other body must leave the drag alone.
    Dispose(Create(PhysicsBody()));
    EXPECT_NE(drag.m_pHeldActor, nullptr);
    Dispose(pHeld);
    EXPECT_EQ(drag.m_pHeldActor, nullptr);
    // Releasing the held body also takes the drag's auxiliary actor and joint with it.
    EXPECT_EQ(Live(NxObjectKind::Actor) + Live(NxObjectKind::Joint), 0u);
}

TEST_F(PhysicsScene, ThreadsCreateAndReleaseWhileItSteps)
{
    {
        const auto churn = [this] {
            for (int i = 0; i < 100; ++i)
                m_pScene->ReleasePhysXObject(Create(PhysicsBody()));
        };
        // Both threads are joined at the end of the block, so the 200 bodies have been created and
        // queued before the last step clears what remains.
        const std::jthread first(churn), second(churn);
        for (int step = 0; step < 100; ++step)
            m_pScene->Step(0.01f);
    }
    m_pScene->Step(0.0f);
    EXPECT_EQ(Live(NxObjectKind::Actor), 0u);
    EXPECT_FALSE(m_pScene->GetCreateLock().IsHeldByThisThread());
}

TEST_F(PhysicsScene, ConvexMeshesAreSharedByNameAndScaleToOneDecimal)
{
    // The byte buffer dies when the lambda returns, so a mesh whose bytes are read later cannot
    // depend on it.
    const auto get = [](const char* szName, float fScale, std::string_view cooked = "cooked") {
        const Bytes bytes = ToBytes(cooked);
        VPhysXMemoryReadBuffer stream(bytes);
        return g_PhysXEngine.GetMeshManager().GetConvexMesh(stream, szName, fScale);
    };
    // Names are matched together with the scale at one decimal: 1.04 counts as 1.0 and 1.06 as
    // 1.1.
    const NxConvexMesh* pUnscaled = get("rock", 1.04f);
    const NxConvexMesh* pScaled = get("rock", 1.06f);
    EXPECT_NE(pScaled, pUnscaled);
    EXPECT_EQ(get("rock", 1.0f), pUnscaled);
    EXPECT_EQ(get("rock", 1.1f), pScaled);
    EXPECT_EQ(ToText(pScaled->getBytes()), "cooked");
    // Meshes without a name are not shared, even at the same scale.
    EXPECT_NE(get(nullptr, 3.0f), get(nullptr, 3.0f));
    // The cooking step gets the caller's 1.06 and not the rounded 1.1. Neither 1.04 nor the
    // nameless 3.0 leads to a scaling.
    EXPECT_THAT(g_PhysXEngine.GetSDK()->getCooking().getAppliedScales(), ElementsAre(1.06f));

    EXPECT_EQ(get("empty", 1.0f, ""), nullptr);
    EXPECT_TRUE(m_log.Contains("create a NULL NxConvexMesh from buffer stream."));
    g_PhysXEngine.Release();
    EXPECT_EQ(get("rock", 1.0f), nullptr);
}

TEST_F(PhysicsScene, AClothMeshOutlastsItsDescriptorUntilItsClothGoes)
{
    // The descriptor is a temporary that is gone before the scene steps, so the mesh must be kept
    // alive by the cloth.
    VPhysXObject* pCloth = Create(PhysicsCloth());
    m_pScene->Step(0.0f);
    EXPECT_EQ(Live(NxObjectKind::ClothMesh), 1u);
    Dispose(pCloth);
    EXPECT_EQ(Live(NxObjectKind::ClothMesh), 0u);
}

TEST_F(PhysicsScene, ReportsOfTheSDKGoToTheLog)
{
    VPhysXErrorStream& errors = g_PhysXEngine.GetErrorStream();
    errors.reportError(NxErrorCode::Warning, "slow", "a.cpp", 3);
    // A code without a text of its own is logged as an unknown error.
    errors.reportError(NxErrorCode::Assertion, "odd", "a.cpp", 4);
    EXPECT_EQ(errors.reportAssertViolation("broken", "a.cpp", 5), NxAssertResponse::Continue);
    // The line is cut at 1023 characters before the line break: the prefix takes 17, which leaves
    // 1006 of the 2000.
    errors.print(std::string(2000, 'x').c_str());
    EXPECT_EQ(m_log.Text(), "NxErrorStream => a.cpp (3) : warning : slow\n"
                            "NxErrorStream => a.cpp (4) : unknown error : odd\n"
                            "NxErrorStream => access violation : broken (a.cpp line 5)\n"
                            "NxErrorStream => "
                                + std::string(1006, 'x') + '\n');
}

TEST(PhysicsTimers, SumTheirLastTwentyRuns)
{
    TestClock clock;
    VPhysXTimerList timers;
    timers.Start("all");
    for (int duration = 1; duration <= 22; ++duration) {
        timers.Start("each");
        clock.Advance(duration);
        // Stop takes no name and ends the timer started last, so "all" keeps running around the
        // inner runs.
        timers.Stop();
    }
    timers.Stop();
    EXPECT_EQ(timers.Find("each")->shortest, 1u);
    EXPECT_EQ(timers.Find("each")->longest, 22u);
    // The sum covers the last twenty runs, 3 to 22, which is 20 * 25 / 2 = 250, while shortest and
    // longest still know of all 22. The outer run lasted 1 + 2 + ... + 22 = 253.
    EXPECT_EQ(timers.Find("each")->sum, 250u);
    EXPECT_EQ(timers.Find("all")->last, 253u);
}

} // namespace

/*
 * Creates physics objects from descriptors inside a test scene and compares the resulting SDK
 * objects with hand-computed values. Most tests fill a descriptor, set scale, pose or name on the
 * shared m_instance, call Create and then inspect the actors, cloths, fluids, fields or connectors
 * behind the returned object. Since Create reads m_instance at the time of the call, the instance
 * has to be set up first. A null result means that creation was refused, and the failure tests
 * also read m_log and the count of live SDK objects in NxLedger.
 */
#include "VPhysXIntegration/connectors/VPhysXFluidEmitter.h"
#include "VPhysXIntegration/connectors/VPhysXJoint.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXClothAttachDesc.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXJointKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldKindDesc.h"
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeKindDesc.h"
#include "VPhysXIntegration/objects/VPhysXClothObject.h"
#include "VPhysXIntegration/objects/VPhysXCompoundObject.h"
#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "VPhysXIntegration/objects/VPhysXForceFieldObject.h"
#include "VPhysXIntegration/objects/VPhysXTerrainRBObject.h"
#include "support/VPhysXIntegration/PhysicsSceneTest.h"
#include "support/foundation/DamagedFiles.h"

#include <gmock/gmock.h>

using namespace physics;
using testing::ElementsAre;

namespace {

using PhysicsObjects = PhysicsSceneTest;

/// Takes x to y.
constexpr NxMat33 kQuarterTurn{{NxVec3{0, -1, 0}, kAxisX, kAxisZ}};

// Connectors keep the order in which their joint descriptors were added, so the index is the
// position among those calls. The cast is to a reference and throws std::bad_cast if the connector
// is not a joint, which fails the test at once.
const NxJointDesc& JointOf(const VPhysXObject& object, std::size_t index)
{
    return dynamic_cast<VPhysXJoint&>(*object.GetConnectors()[index]).GetNxJoint()->getDesc();
}

TEST_F(PhysicsObjects, TheInstanceScaleMovesActorsAndSizesShapes)
{
    VPhysXSphereShapeDesc sphere({0.5f});
    sphere.m_matLocalPose.t = {1, 1, 1};
    auto desc = PhysicsBody({"Ball"}, &sphere);
    desc.GetActorDesc(0).m_matPose.t = {1, 0, 0};
    desc.m_nCollisionGroup = 6;

    m_instance.m_vScale = {2, 2, 2};
    EXPECT_EQ(Create(desc)->GetPose().t, (NxVec3{2, 0, 0}));

    m_instance.m_vScale = {2, 3, 4};
    m_instance.m_matPose = {kQuarterTurn, {0, 0, 5}};
    auto* pBody = Create<VPhysXRBObject>(desc);
    // The actor's offset (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by the
    // instance to (0, 2, 5).
    EXPECT_EQ(pBody->GetPose(), (NxMat34{kQuarterTurn, {0, 2, 5}}));
    const NxShapeDesc& shape = pBody->GetNxActor("Ball")->getShapes()[0].getDesc();
    // A sphere has one radius, so an uneven scale cannot apply fully: 0.5 grows by the factor 2
    // out of (2, 3, 4). The local position below takes all three factors but not the instance's
    // turn, as it is relative to the actor.
    EXPECT_EQ(std::get<NxSphereGeometry>(shape.geometry).radius, 1.0f);
    EXPECT_EQ(shape.localPose.t, (NxVec3{2, 3, 4}));
    EXPECT_EQ(shape.group, 6);
    EXPECT_EQ(pBody->GetNxActor()->userData, pBody);
    EXPECT_EQ(pBody->GetNxActor("ball"), nullptr);
}

TEST_F(PhysicsObjects, OnlyDynamicActorsTakeAPoseAndKinematicOnesMoveThere)
{
    auto desc = PhysicsBody({"Free", "Fixed"});
    // An actor without a body is static, so neither pose set below may shift it.
    desc.GetActorDesc(1).m_bHasBody = false;
    auto* pBody = Create<VPhysXRBObject>(desc);
    pBody->SetPose({{}, {1, 0, 0}});
    EXPECT_EQ(pBody->GetPose().t, (NxVec3{1, 0, 0}));
    pBody->SetKinematic(true);
    pBody->SetPose({{}, {2, 0, 0}});
    // The count is 1 after two calls to SetPose: the first placed the dynamic actor directly, and
    // only the second, made while it was kinematic, went through a move.
    EXPECT_EQ(pBody->GetNxActor("Free")->getMoveCount(), 1u);
    EXPECT_EQ(pBody->GetNxActor("Fixed")->getGlobalPose(), NxMat34{});
}

TEST_F(PhysicsObjects, EveryKindSleepsAndWakes)
{
    VPhysXCompoundObjectDesc desc;
    desc.AddComponent(PhysicsBody(), "Body");
    desc.AddComponent(PhysicsCloth(), "Cloth");
    desc.AddComponent(VPhysXFluidObjectDesc(), "Fluid");
    desc.AddComponent(VPhysXUpForceFieldDesc(), "Field");
    auto* pCompound = Create<VPhysXCompoundObject>(desc);

    pCompound->PutToSleep();
    EXPECT_TRUE(pCompound->IsSleeping());
    pCompound->WakeUp();
    // The components are asked one by one, so that a kind which stays asleep is reported by name.
    for (const auto& component : pCompound->GetComponents())
        EXPECT_FALSE(component.object->IsSleeping()) << component.name;
}

TEST_F(PhysicsObjects, AFailedCreationIsLoggedAndLeavesNothing)
{
    const VPhysXConvexShapeDesc convex({0, ToBytes("cooked")});
    auto jointed = PhysicsBody({"First", "Second"}, &convex);
    jointed.AddJointDesc(VPhysXFixedJointDesc());
    jointed.AddJointDesc(VPhysXFixedJointDesc());
    VPhysXCompoundObjectDesc desc;
    desc.AddComponent(jointed, "Body");
    desc.AddComponent(PhysicsTerrainBody(), "Ground");
    desc.AddComponent(PhysicsCloth(), "Cloth");
    desc.AddComponent(VPhysXFluidObjectDesc(), "Fluid");
    desc.AddComponent(VPhysXExplosionForceFieldDesc(), "Field");

    // The number is how many creations of that kind succeed before one fails. With 1, the first
    // actor, mesh or joint already exists when the second fails, so the cleanup of a half-built
    // object is covered too.
    const std::tuple<NxObjectKind, std::size_t, const char*> cases[] = {
        {NxObjectKind::Actor, 1, "creating NxActor: create a NUll NxActor."},
        {NxObjectKind::ConvexMesh, 1, "a shape lacks its mesh"},
        {NxObjectKind::HeightField, 0, "creating NxActor"},
        {NxObjectKind::Joint, 1, "creating NxJoint: create a NULL NxJoint."},
        {NxObjectKind::ClothMesh, 0, "getting NxClothDesc."},
        {NxObjectKind::Cloth, 0, "creating NxCloth: create a NULL NxCloth."},
        {NxObjectKind::Fluid, 0, "creating NxFluid: create a NULL NxFluid."},
        {NxObjectKind::ForceFieldKernel, 0, "create a NULL NxForceFieldLinearKernel."},
        {NxObjectKind::ForceField, 0, "create a NULL NxForceField."},
    };
    // The scene and engine may own SDK objects already, so the rounds compare against this count
    // and not against zero.
    const std::size_t liveBefore = NxLedger::liveCount();
    for (const auto& [kind, successes, szWarning] : cases) {
        m_log.Clear();
        NxLedger::failCreation(kind, successes);
        // Builds from a temporary copy, because a descriptor can hold on to the mesh made from it.
        // The copy is gone at the end of this statement, before the live objects are counted, and
        // the original stays unused for the next round.
        EXPECT_EQ(Create(VPhysXCompoundObjectDesc(desc)), nullptr) << szWarning;
        EXPECT_TRUE(m_log.Contains(szWarning) && m_log.Contains("Failed on creating Component Object")) << m_log.Text();
        EXPECT_EQ(NxLedger::liveCount(), liveBefore) << szWarning;
    }
    // The same description works once no failure is pending, so the refusals above came from the
    // injected failures alone.
    EXPECT_NE(Create(desc), nullptr);
}

TEST_F(PhysicsObjects, WhateverLoadsCanBeHandedToAScene)
{
    EXPECT_TRUE(SurvivesCorruption(
        EveryKindOfPhysicsDesc(),
        [this](ByteView bytes) {
            VPhysXObjectDescArray descs;
            const bool bLoaded = LoadPhysics(descs, bytes);
            // The load result is not checked first, so descriptors read before a failed load ended
            // are handed over as well. Create may refuse them; its result is ignored on purpose
            // here, since the round only has to get through.
            for (const auto& pDesc : descs)
                Create(*pDesc);
            m_pScene->Step(1.0f);
            m_pScene->Reset(true);
            return bLoaded;
        },
        300));
}

TEST_F(PhysicsObjects, TerrainPaintsItsMaterialIntoHeightFieldsAlone)
{
    VPhysXShapeDescArray shapes;
    shapes.Add(VPhysXHeightFieldShapeDesc({1, 1, {{7, {0x80, 0x05}}}}).Clone());
    shapes.Add(CreateShapeDesc(VPhysXShapeType::Box));
    VPhysXMaterialDesc grass;
    grass.m_fStaticFriction = 0.5f;
    VPhysXModelRBObjectDesc source; // Stored like terrain, but lets its shapes keep a material.
    // The terrain descriptor is filled by loading what this model body saved, which lets the
    // height field arrive with a material index still set.
    source.AddActorComponent({}, grass, shapes);
    VPhysXTerrainRBObjectDesc desc;
    ASSERT_TRUE(LoadPhysics(desc, SavedPhysics(source)));

    const NxHeightFieldSample cell = Create<VPhysXTerrainRBObject>(desc)->GetNxHeightField()->getCells()[0];
    EXPECT_EQ(cell.height, 7);
    // The material index, here 1, replaces the low bits of both triangles while the top bit is
    // kept: 0x80 becomes 0x81 and 0x05 becomes 0x01.
    EXPECT_THAT(cell.triangles, ElementsAre(0x81, 0x01));
}

TEST_F(PhysicsObjects, AClothAttacherPinsItsClothToKinematicParts)
{
    VPhysXClothAttacherDesc desc;
    desc.SetName("Door");
    desc.AddComponent(PhysicsCloth(), "Curtain");
    desc.AddAttacherComponent(PhysicsBody(), "Hinge");
    desc.AddAttacher(PhysicsBody());
    // Creates once and drops the result, so the checks below look at a second creation from the
    // same descriptor. Names and connectors must not pile up: the prefix appears once and there
    // are still two connectors, one for each attached part.
    Create(desc);
    auto* pDoor = Create<VPhysXCompoundObject>(desc);

    EXPECT_STREQ(desc.GetComponents()[1].objectDesc->GetName(), "Door_Hinge");
    EXPECT_EQ(pDoor->GetConnectors().size(), 2u);
    EXPECT_EQ(dynamic_cast<VPhysXClothObject&>(*pDoor->GetComponent("Curtain")).GetNxCloth()->getAttachments().size(),
              2u);
    // The second name is the one AddAttacher gives a part that was added without a name.
    for (const char* szPart : {"Hinge", "VPhysXAttacher_Attacher"}) {
        NxActor* pActor = dynamic_cast<VPhysXRBObject&>(*pDoor->GetComponent(szPart)).GetNxActor();
        EXPECT_TRUE(pActor->readBodyFlag(128));
        EXPECT_EQ(pActor->getShapes()[0].getDesc().group, 11);
    }

    desc.SetName(nullptr);
    // Naming again replaces the old prefix instead of adding to it, and a null name falls back to
    // a fixed one.
    desc.NameComponents();
    EXPECT_STREQ(desc.GetComponents()[1].objectDesc->GetName(), "CommonCompoundObjectDescName_Hinge");
    g_PhysXEngine.Release(); // While the descriptor still holds its mesh.
    // The descriptor is destroyed only at the end of the test, after the engine has been released,
    // so its destructor must cope with a mesh that no longer exists.
    EXPECT_EQ(NxLedger::liveCount(), 0u);
}

TEST_F(PhysicsObjects, JointsReachTheSDKInEachActorsFrame)
{
    auto desc = PhysicsBody({"Upper", "Lower"});
    desc.GetActorDesc(1).m_matPose = {kQuarterTurn, {1, 0, 0}};
    VPhysXD6JointDesc d6;
    d6.m_aActorNames = {"Upper", "Lower"};
    d6.m_vGlobalAnchor = {2, 0, 0};
    d6.m_vGlobalAxis = kAxisX;
    d6.m_Parameters.drives[2].spring = 9.0f;
    desc.AddJointDesc(d6);
    VPhysXDistanceJointDesc distance;
    distance.m_vGlobalAnchor = {2, 0, 0};
    distance.m_Parameters.maxDistance = 3.0f;
    desc.AddJointDesc(distance);
    desc.AddJointDesc(VPhysXPulleyJointDesc());
    desc.AddJointDesc(*CreateJointDesc(VPhysXJointType{15}));

    m_instance.m_vScale = {2, 2, 2};
    m_instance.m_matPose.t = {0, 0, 7};
    // The first result is dropped to show that creation leaves the descriptor as it was. If the
    // scaled anchor were written back, the second body would have 8 where 4 is expected.
    Create(desc);
    const VPhysXObject& body = *Create(desc);
    // The anchor lies at (4, 0, 7) in the world. Upper sits at (0, 0, 7) and sees (4, 0, 0); Lower
    // sits at (2, 0, 7) with a quarter turn, so the remaining (2, 0, 0) turned back gives (0, -2,
    // 0).
    EXPECT_THAT(JointOf(body, 0).localAnchors, ElementsAre(NxVec3{4, 0, 0}, NxVec3{0, -2, 0}));
    EXPECT_THAT(JointOf(body, 0).localAxes, ElementsAre(kAxisX, NxVec3{0, -1, 0}));
    EXPECT_EQ(std::get<NxD6JointParameters>(JointOf(body, 0).parameters).drives[2].spring, 9.0f);
    // Lengths follow the instance scale, 3 becoming 6, while the spring value of 9 above passes
    // through unchanged.
    EXPECT_EQ(std::get<NxDistanceJointParameters>(JointOf(body, 1).parameters).maxDistance, 6.0f);
    EXPECT_EQ(JointOf(body, 1).localAnchors[0], NxVec3{});
    EXPECT_EQ(JointOf(body, 1).localAxes[0], kAxisZ);
    EXPECT_EQ(JointOf(body, 2).type, NxJointType::Pulley);
    EXPECT_EQ(JointOf(body, 3).type, NxJointType::PointInPlane);
}

TEST_F(PhysicsObjects, ConnectorsRefuseEndsOfTheWrongKind)
{
    const auto connects = [this](std::uint32_t type, const char* szFirst, const char* szSecond) {
        VPhysXCompoundObjectDesc desc;
        desc.AddComponent(PhysicsBody(), "Body");
        desc.AddComponent(PhysicsCloth(), "Cloth");
        desc.AddComponent(VPhysXFluidObjectDesc(), "Fluid");
        desc.m_aJointDescs.Add(CreateJointDesc(VPhysXJointType{type}));
        desc.m_aJointDescs[0].m_aObjectNames = {szFirst, szSecond};
        return Create(desc) != nullptr;
    };
    // A joint of type 13 accepts an end that cannot be found, but not one of the wrong kind. Types
    // 30 and 31 are stricter: the cases below are refused when an end they need is missing.
    EXPECT_TRUE(connects(13, "Body", "Missing"));
    EXPECT_FALSE(connects(13, "Cloth", "Fluid"));
    EXPECT_TRUE(connects(30, "Body", "Cloth"));
    EXPECT_FALSE(connects(30, "Cloth", "Fluid"));
    EXPECT_FALSE(connects(30, "Cloth", "Missing"));
    EXPECT_FALSE(connects(31, "Missing", "Body"));

    NxLedger::failCreation(NxObjectKind::FluidEmitter);
    // An emitter that the SDK fails to create is only logged and the compound survives, unlike a
    // failed joint, which makes the whole creation fail.
    EXPECT_TRUE(connects(31, "Fluid", "Body"));
    EXPECT_TRUE(m_log.Contains("create a NULL NxFluidEmitter."));
}

TEST_F(PhysicsObjects, AConnectorInTheSceneUnbindsWhenEitherEndGoes)
{
    // The object takes its name from the instance when it is created, so the name is changed
    // before each Create. The connector later finds its ends by these names.
    m_instance.SetName("Pole");
    VPhysXObject* pPole = Create(PhysicsBody());
    m_instance.SetName("Flag");
    NxCloth* pFlag = Create<VPhysXClothObject>(PhysicsCloth())->GetNxCloth();
    m_pScene->Step(0.0f);

    VPhysXClothAttachDesc desc;
    desc.m_aObjectNames = {"Flag", "Pole"};
    desc.m_szActorName = "Missing";
    const auto pConnector = CreateConnector(desc.GetType());
    // A failed attempt must leave the connector reusable, as the same one is bound again below
    // with a valid actor name.
    EXPECT_FALSE(pConnector->BindInScene(*m_pScene, {desc}));
    desc.m_szActorName = "Actor";
    ASSERT_TRUE(pConnector->BindInScene(*m_pScene, {desc}));
    EXPECT_TRUE(pFlag->isVertexAttached(3));

    // The pole goes while the cloth stays, so pFlag remains valid and can show that its attachment
    // was removed.
    Dispose(pPole);
    EXPECT_FALSE(pConnector->IsBound());
    EXPECT_TRUE(pFlag->getAttachments().empty());
    EXPECT_EQ(m_pScene->FindName("Pole"), nullptr);
}

TEST_F(PhysicsObjects, AClothSizesItsBuffersAndFollowsTheHardwareChoice)
{
    VPhysXClothObjectDesc desc = PhysicsCloth();
    desc.m_Parameters.flags = kClothHardware;
    const NxClothDesc plain = Create<VPhysXClothObject>(desc)->GetNxCloth()->getDesc();
    EXPECT_EQ(plain.parameters.flags, 16u);
    EXPECT_EQ(plain.meshData.positions.size(), 4u);
    EXPECT_EQ(plain.meshData.indices.size(), 6u);
    EXPECT_TRUE(plain.meshData.parentIndices.empty());

    g_PhysXEngine.SetHardware(true, true);
    desc.m_Parameters.flags = kClothTearable;
    const NxClothDesc tearable = Create<VPhysXClothObject>(desc)->GetNxCloth()->getDesc();
    // The engine is global and outlives this test, so the setting is put back right after the
    // creation that needed it. The description was copied by value and can still be checked.
    g_PhysXEngine.SetHardware(false, false);
    EXPECT_EQ(tearable.parameters.flags, 16u + 4096 + 8192);
    // A tearable cloth gets two parent entries for each of its four vertices, whereas the plain
    // one above gets none.
    EXPECT_EQ(tearable.meshData.parentIndices.size(), 8u);
    EXPECT_EQ(tearable.clothMesh, plain.clothMesh);

    // Buffer sizes derive from this count, and doubling it would not fit into 32 bits, so creation
    // has to refuse it.
    desc.m_nVertexCount = 0xffffffff;
    EXPECT_EQ(Create(desc), nullptr);
}

TEST_F(PhysicsObjects, AFluidReceivesWhatItsFlagsAskFor)
{
    VPhysXFluidObjectDesc fluid;
    fluid.m_uParticleDataFlags = 17;
    VPhysXFluidAttacherDesc desc;
    desc.AddComponent(fluid, VPhysXAttacherDesc::kAttachedFluidName);
    desc.AddAttachedFluid(PhysicsBody(), {}, "Spout");
    auto* pCompound = Create<VPhysXCompoundObject>(desc);
    const NxFluidEmitter* pEmitter = dynamic_cast<VPhysXFluidEmitter&>(*pCompound->GetConnectors()[0]).GetNxEmitter();
    EXPECT_EQ(pEmitter->getDesc().frameShape,
              &dynamic_cast<VPhysXRBObject&>(*pCompound->GetComponent("Spout")).GetNxActor()->getShapes()[0]);

    auto& object = dynamic_cast<VPhysXFluidObject&>(*pCompound->GetComponent(VPhysXAttacherDesc::kAttachedFluidName));
    // The two lists passed on the next line are the created and the deleted ids. Lives stay empty
    // although both particles carry one, because the flags do not ask for them, and the pose is
    // the midpoint of (0, 0, 0) and (2, 4, 6).
    const NxParticle particles[] = {{4, {0, 0, 0}, 1.0f}, {9, {2, 4, 6}, 1.0f}};
    object.GetNxFluid()->deliverParticles(particles, std::array{9u}, std::array{1u, 2u});
    EXPECT_THAT(object.GetIds(), ElementsAre(4, 9));
    EXPECT_THAT(object.GetCreatedIds(), ElementsAre(9));
    EXPECT_THAT(object.GetDeletedIds(), ElementsAre(1, 2));
    EXPECT_EQ(object.GetPositions()[1], (NxVec3{2, 4, 6}));
    EXPECT_TRUE(object.GetLives().empty());
    EXPECT_EQ(object.GetPose().t, (NxVec3{1, 2, 3}));
}

TEST_F(PhysicsObjects, AFieldGetsAVarietyOnlyForUnequalScales)
{
    EXPECT_EQ(Create<VPhysXForceFieldObject>(VPhysXForceFieldDesc())->GetNxForceField()->getForceFieldVariety(), 0);

    VPhysXExplosionForceFieldDesc desc;
    // The plane does not reach the SDK field: only the explosion's own sphere is left, with its
    // default radius of 5 doubled by the scale.
    desc.m_aShapeDescs.Add(CreateShapeDesc(VPhysXShapeType::Plane));
    m_instance.m_vScale = {2, 2, 2};
    const NxForceField& field = *Create<VPhysXForceFieldObject>(desc)->GetNxForceField();
    ASSERT_EQ(field.getDesc().shapes.size(), 1u);
    EXPECT_EQ(std::get<NxSphereGeometry>(field.getDesc().shapes[0].geometry).radius, 10.0f);
    const NxForceFieldMaterial cloth = Create<VPhysXClothObject>(PhysicsCloth())->GetNxCloth()->getForceFieldMaterial();
    EXPECT_EQ(m_pScene->GetNxScene()->getForceFieldScale(field.getForceFieldVariety(), cloth), 0.01f);
}

TEST_F(PhysicsObjects, APulseFieldBlowsRestsAndBlowsAgain)
{
    VPhysXPulseForceFieldDesc desc;
    // This refers to the live kernel description, so the checks after each step see what that step
    // wrote. Time adds up over the steps, to 1.5, 11 and 12.5 seconds.
    const NxForceFieldLinearKernelDesc& kernel = Create<VPhysXForceFieldObject>(desc)->GetNxKernel()->getDesc();
    m_pScene->Step(1.5f);
    EXPECT_EQ(kernel.constant, (NxVec3{10, 0, 0}));
    EXPECT_EQ(kernel.noise, (NxVec3{5, 0, 0}));
    m_pScene->Step(9.5f);
    EXPECT_EQ(kernel.constant, NxVec3{});
    m_pScene->Step(1.5f);
    EXPECT_NEAR(kernel.constant.x, 5.0f, 1e-3f);

    // A negative first time, zero for both of the first two and a zero last one are each refused.
    // SetParameters takes them without complaint; the refusal comes from Create.
    for (const VPhysXPulseField& bad :
         {VPhysXPulseField{{}, -1, 2, 3}, VPhysXPulseField{{}, 0, 0, 3}, VPhysXPulseField{{}, 1, 2, 0}}) {
        desc.SetParameters(bad);
        EXPECT_EQ(Create(desc), nullptr);
    }
}

} // namespace

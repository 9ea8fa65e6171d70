/*
 * Checks physics descriptors on their own, with no scene and no SDK object involved. The tests get
 * descriptors from the factories, from constructors or from helper bodies, change them through
 * their public calls and read back fields, indices and force kernels. Several tests feed in
 * distinct numbers, so a value that lands in the wrong field or takes the wrong scale factor shows
 * in the result.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXJointKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldKindDesc.h"
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeKindDesc.h"
#include "support/VPhysXIntegration/PhysicsSceneTest.h"

#include <gmock/gmock.h>

using namespace physics;
using testing::ElementsAre;

namespace {

TEST(PhysicsDescriptors, FactoriesKnowOnlyTheirOwnTypes)
{
    EXPECT_EQ(CreateObjectDesc(VPhysXObjectType{6}), nullptr);
    EXPECT_EQ(CreateObjectDesc(VPhysXObjectType::RigidBody), nullptr);
    EXPECT_EQ(CreateJointDesc(VPhysXJointType{20}), nullptr);
    EXPECT_EQ(CreateShapeDesc(VPhysXShapeType{6}), nullptr);
    EXPECT_EQ(CreateObjectDesc(VPhysXObjectType::Cloth)->m_nCollisionGroup, 10u);
    EXPECT_EQ(CreateObjectDesc(VPhysXObjectType::Fluid)->m_nCollisionGroup, 20u);
}

TEST(PhysicsDescriptors, TheFirstShapeDecidesOnTheMaterialAndTheKindOnTheBody)
{
    VPhysXShapeDescArray shapes;
    shapes.Add(CreateShapeDesc(VPhysXShapeType::Box));
    shapes.Add(CreateShapeDesc(VPhysXShapeType::Sphere));
    VPhysXStaticRBObjectDesc body;
    // The first shape's material choice is applied to the whole call. Indices (0, 0) store
    // material 0, (0, none) store material 1 and override the second shape's none, and (none, 0)
    // leave both shapes at 255 without storing a material. That is why two materials remain after
    // four calls.
    body.AddActorComponent({}, {}, shapes);
    shapes[1].SetMaterialNone();
    body.AddActorComponent({}, {}, shapes);
    std::swap(shapes[0].m_nMaterialIndex, shapes[1].m_nMaterialIndex);
    body.AddActorComponent({}, {}, shapes);
    body.AddActorComponent({}, {}, {});

    std::vector<std::uint32_t> materials;
    for (const auto& pShape : body.GetShapeDescs())
        materials.push_back(pShape->m_nMaterialIndex);
    EXPECT_THAT(materials, ElementsAre(0, 0, 1, 1, 255, 255));
    EXPECT_EQ(body.GetMaterialDescs().size(), 2u);
    EXPECT_THAT(body.GetBindings()[2].shapeIndices, ElementsAre(4, 5));
    // The fourth call passed no shapes but still made an actor, and this static kind gives it no
    // body.
    EXPECT_FALSE(body.GetActorDesc(3).m_bHasBody);
    EXPECT_TRUE(PhysicsTerrainBody().GetShapeDescs()[0].IsMaterialNone());
}

TEST(PhysicsDescriptors, AnAttacherTakesOnlyNamedRigidPartsThatCanBeCloned)
{
    VPhysXFluidAttacherDesc attacher;
    EXPECT_FALSE(attacher.AddComponent(VPhysXRBObjectDesc(), "Plain"));
    EXPECT_FALSE(attacher.AddAttacherComponent(VPhysXRBObjectDesc(), "Plain"));
    EXPECT_FALSE(attacher.AddAttacherComponent(PhysicsBody(), nullptr));
    EXPECT_FALSE(attacher.AddAttacherComponent(PhysicsTerrainBody(), "Ground"));
    EXPECT_FALSE(attacher.AddAttachedFluid(VPhysXFluidObjectDesc(), {}, "Water"));
    // A refused call must leave no trace, neither a component nor a joint descriptor.
    EXPECT_TRUE(attacher.GetComponents().empty() && attacher.m_aJointDescs.empty());

    attacher.AddComponent(VPhysXFluidObjectDesc(), VPhysXAttacherDesc::kAttachedFluidName);
    EXPECT_FALSE(attacher.IsReadyToCreate());
    NxFluidEmitterParameters emitter;
    // The emitter settings belong to one attachment, so changing the lifetime afterwards affects
    // "b" alone. The fluid was added first, which puts "a" at component 1 and "b" at component 2.
    attacher.AddAttachedFluid(PhysicsBody(), emitter, "a");
    emitter.particleLifetime = 10.0f;
    attacher.AddAttachedFluid(PhysicsBody(), emitter, "b");
    EXPECT_TRUE(attacher.IsReadyToCreate());
    EXPECT_EQ(attacher.GetComponents()[2].objectDesc->m_nCollisionGroup, 25u);
    EXPECT_EQ(attacher.GetAttachConnectorDesc("b")->particleLifetime, 10.0f);
    EXPECT_EQ(attacher.GetAttachConnectorDesc(VPhysXAttacherDesc::kAttachedFluidName), nullptr);
}

TEST(PhysicsDescriptors, AJointCopiesOnlyIntoItsOwnKindAndTransformsItsLengths)
{
    VPhysXPulleyJointDesc pulley;
    pulley.m_vGlobalAnchor = pulley.m_Parameters.pulleys[1] = {1, 1, 1};
    pulley.m_vGlobalAxis = kAxisX;
    pulley.m_Parameters.distance = 3.0f;
    // Points are scaled, then rotated, then moved: (1, 1, 1) becomes (2, 3, 4), then (-3, 2, 4),
    // then (7, 2, 4). The axis is only rotated, from x to y, and the distance takes the factor 2
    // out of (2, 3, 4).
    pulley.TransformBy({{{NxVec3{0, -1, 0}, kAxisX, kAxisZ}}, {10, 0, 0}}, {2, 3, 4});
    EXPECT_EQ(pulley.m_vGlobalAnchor, (NxVec3{7, 2, 4}));
    EXPECT_EQ(pulley.m_Parameters.pulleys[1], (NxVec3{7, 2, 4}));
    EXPECT_EQ(pulley.m_vGlobalAxis, kAxisY);
    EXPECT_EQ(pulley.m_Parameters.distance, 6.0f);

    VPhysXD6JointDesc other;
    pulley.CopyTo(other);
    EXPECT_EQ(other.m_vGlobalAnchor, NxVec3{});
    EXPECT_EQ(other.m_aLocalAxes[1], kAxisY);
}

TEST(PhysicsDescriptors, ReadyMadeFieldsDeriveTheirKernels)
{
    VPhysXWindForceFieldDesc wind;
    wind.SetParameters({{1, 0, 3}});
    EXPECT_EQ(wind.m_Kernel.constant, (NxVec3{1, 9.81f, 3}));
    EXPECT_EQ(VPhysXLiftForceFieldDesc().m_uFlags, 480u);

    VPhysXExplosionForceFieldDesc explosion;
    explosion.SetParameters({.radius = 4.0f});
    ASSERT_EQ(explosion.m_aShapeDescs.size(), 1u);
    EXPECT_EQ(dynamic_cast<VPhysXSphereShapeDesc&>(explosion.m_aShapeDescs[0]).m_Geometry.radius, 4.0f);
    EXPECT_EQ(explosion.m_fLifeSpan, 0.5f);
    EXPECT_EQ(explosion.m_Kernel.falloffQuadratic, (NxVec3{0.1f, 0, 0}));

    VPhysXVortexForceFieldDesc vortex;
    // The values 1 to 8 can be traced one by one into the kernel. The fifth and seventh arrive
    // negated, as -5 in the constant and -7 in the first position row, while the eighth fills all
    // three noise components.
    vortex.SetParameters({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(vortex.m_Kernel.constant, (NxVec3{-5, 6, 3}));
    EXPECT_THAT(vortex.m_Kernel.positionMultiplier.rows, ElementsAre(NxVec3{4, -7, 0}, NxVec3{}, NxVec3{}));
    EXPECT_EQ(vortex.m_Kernel.velocityMultiplier.rows[2], (NxVec3{0, 0, 2}));
    EXPECT_EQ(vortex.m_Kernel.velocityTarget, (NxVec3{0, 0, 1}));
    EXPECT_EQ(vortex.m_Kernel.noise, (NxVec3{8, 8, 8}));
}

} // namespace

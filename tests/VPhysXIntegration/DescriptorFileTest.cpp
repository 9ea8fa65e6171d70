/*
 * Checks how physics descriptors are read from and written to their binary files. A file is a
 * count, followed by a type number and a body for each descriptor, and the bodies are made of
 * parts led by version tags. Many tests save a descriptor or take a complete sample file, change
 * bytes at a computed offset and load the result, either straight from memory or through a manager
 * that also files the descriptors by path and name. The expected values come from bytes built by
 * hand or from sample blocks that count upwards, so a change to the order or size of a stored
 * field shows here.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXFluidEmitterDesc.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXJointKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldKindDesc.h"
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeKindDesc.h"
#include "foundation/file/VFilePackage.h"
#include "support/VPhysXIntegration/PhysicsSceneTest.h"
#include "support/foundation/ByteBuilder.h"
#include "support/foundation/DamagedFiles.h"

#include <gmock/gmock.h>

#include <bit>

using namespace physics;

namespace {

using PhysicsFile = FileLayerTest;
using PhysicsFileWithLog = PhysicsSceneTest;

// The largest finite float. It is the stored default of a joint's force and torque limits, and the
// life span of a body whose file has none.
constexpr float kMax = 3.4028235e38f;
/// An unnamed object descriptor's root and base part, and the first tag of its kind.
constexpr std::size_t kObjectHead = 32;

// Uses a new manager for each call, so nothing from an earlier load can affect the result. The
// truncation and corruption checks take this function as their loader.
bool LoadsAsFile(ByteView bytes)
{
    VPhysXMemoryReadBuffer stream(bytes);
    return VPhysXObjectDescManager().LoadFromStream(&stream, "a.phy");
}

// Drops the leading bytes, so that a test can compare a kind's own part alone. The offset must not
// lie beyond the end.
Bytes From(const Bytes& bytes, std::size_t offset)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end()};
}

// Takes the bytes by value: the caller's copy stays whole and can be changed again for the next
// case.
Bytes WithU32(Bytes bytes, std::size_t offset, std::uint32_t value)
{
    SetU32At(bytes, offset, value);
    return bytes;
}

TEST_F(PhysicsFile, EveryKindLoadsClonesAndSavesToTheSameBytes)
{
    const Bytes file = EveryKindOfPhysicsDesc();
    VPhysXObjectDescArray clones;
    {
        // The manager and the stream end with this block, so the clones that are saved below must
        // own what they need.
        VPhysXObjectDescManager manager;
        VPhysXMemoryReadBuffer stream(file);
        ASSERT_TRUE(manager.LoadFromStream(&stream, "a.phy")) << m_log.Text();
        // A good load also uses up the whole file; bytes left over would mean that some part was
        // read too short.
        EXPECT_EQ(stream.bytesLeft(), 0u);
        clones = manager.GetObjectDescs();
    }
    // Compared as hex text, so that a failure shows readable bytes.
    EXPECT_EQ(ToHex(SavedPhysics(clones)), ToHex(file));

    // A cast to a reference throws when the descriptor is of another kind, so these casts also
    // check which kind stands at the index.
    const auto& body = dynamic_cast<const VPhysXGenericRBObjectDesc&>(clones[0]);
    EXPECT_EQ(body.m_fLifeSpan, 2.5f);
    EXPECT_STREQ(body.GetActorDesc(0).GetName(), "Pole");
    EXPECT_EQ(body.GetActorDesc(1).m_vAngularVelocity, (NxVec3{5, 6, 7}));
    EXPECT_EQ(body.GetActorDesc(1).m_matPose.t, (NxVec3{11, 12, 13}));
    EXPECT_EQ(body.GetMaterialDescs()[0].m_fDynamicFriction, 2.0f);
    EXPECT_EQ(dynamic_cast<const VPhysXCapsuleShapeDesc&>(body.GetShapeDescs()[3]).m_Geometry.height, 2.0f);
    const auto& d6 = dynamic_cast<const VPhysXD6JointDesc&>(body.m_aJointDescs[1]);
    EXPECT_EQ(d6.m_aLocalNormals[1], (NxVec3{16, 17, 18}));
    EXPECT_EQ(d6.m_Parameters.drives[5].forceLimit, 50.0f);
    EXPECT_EQ(d6.m_Parameters.gearRatio, 67.0f);
    EXPECT_EQ(dynamic_cast<const VPhysXRevoluteJointDesc&>(body.m_aJointDescs[8]).m_Parameters.spring.damper, 11.0f);
    EXPECT_EQ(dynamic_cast<const VPhysXSphericalJointDesc&>(body.m_aJointDescs[9]).m_Parameters.swingSpring.spring,
              17.0f);
    const auto& pulse = dynamic_cast<const VPhysXPulseForceFieldDesc&>(clones[12]);
    EXPECT_EQ(pulse.m_Kernel.noise, (NxVec3{35, 36, 37}));
    EXPECT_EQ(pulse.GetParameters().period, 6.0f);
}

// Saving what was read gives the same bytes even when two fields trade places, so each value is checked where the
// file puts it: the fixture's blocks count 1, 2, 3 ... from their start.
TEST_F(PhysicsFile, EveryValueLandsInTheFieldThatItsPlaceInTheFileNames)
{
    const Bytes file = EveryKindOfPhysicsDesc();
    VPhysXObjectDescManager manager;
    VPhysXMemoryReadBuffer stream(file);
    ASSERT_TRUE(manager.LoadFromStream(&stream, "a.phy")) << m_log.Text();
    const VPhysXObjectDescArray& descs = manager.GetObjectDescs();
    const auto& body = dynamic_cast<const VPhysXGenericRBObjectDesc&>(descs[0]);

    const VPhysXActorDesc& arm = body.GetActorDesc(1);
    // The block is written as floats, so an integer field gets the bits of its float and not the
    // value: the first place, 1.0f, becomes the body flags.
    EXPECT_EQ(arm.m_uBodyFlags, std::bit_cast<std::uint32_t>(1.0f));
    EXPECT_EQ(arm.m_vLinearVelocity, (NxVec3{2, 3, 4}));
    EXPECT_EQ(arm.m_fLinearDamping, 8);
    EXPECT_EQ(arm.m_fAngularDamping, 9);
    // The actor's flags, group and density are stored outside the counted block, so their numbers
    // do not continue it.
    EXPECT_EQ(arm.m_uActorFlags, 4u);
    EXPECT_EQ(arm.m_nActorGroup, 6);
    EXPECT_EQ(arm.m_fDensity, 1);
    EXPECT_EQ(arm.m_vScale, (NxVec3{14, 15, 16}));

    const VPhysXShapeDescArray& shapes = body.GetShapeDescs();
    EXPECT_EQ(shapes[0].m_uShapeFlags, 9u);
    EXPECT_EQ(shapes[0].m_matLocalPose.t, (NxVec3{10, 11, 12}));
    EXPECT_EQ(shapes[0].m_nCollisionGroup, 3u);
    EXPECT_EQ(shapes[0].m_nMaterialIndex, 0u);
    const auto& plane = dynamic_cast<const VPhysXPlaneShapeDesc&>(shapes[0]).m_Geometry;
    EXPECT_EQ(plane.normal, (NxVec3{1, 2, 3}));
    EXPECT_EQ(plane.distance, 4);
    const auto& capsule = dynamic_cast<const VPhysXCapsuleShapeDesc&>(shapes[3]).m_Geometry;
    EXPECT_EQ(capsule.radius, 1);
    EXPECT_EQ(capsule.flags, std::bit_cast<std::uint32_t>(3.0f));
    const auto& field = dynamic_cast<const VPhysXHeightFieldShapeDesc&>(shapes[5]).m_Geometry;
    EXPECT_EQ(field.rows, 2u);
    EXPECT_EQ(field.columns, 3u);
    EXPECT_EQ(std::tuple(field.heightScale, field.rowScale, field.columnScale), std::tuple(1.0f, 2.0f, 3.0f));

    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    // The six drives take four places each from 27 on: drive 0 has its type at 27, spring at 28
    // and damping at 29, and the last place of drive 5 is 27 + 23 = 50. The drive position follows
    // at 51.
    const auto& d6 = dynamic_cast<const VPhysXD6JointDesc&>(body.m_aJointDescs[1]).m_Parameters;
    EXPECT_EQ(d6.twistLimit.high.value, 23);
    EXPECT_EQ(d6.drives[0].driveType, bits(27));
    EXPECT_EQ(d6.drives[0].spring, 28);
    EXPECT_EQ(d6.drives[0].damping, 29);
    EXPECT_EQ(d6.drivePosition, (NxVec3{51, 52, 53}));
    EXPECT_EQ(d6.driveLinearVelocity, (NxVec3{58, 59, 60}));
    EXPECT_EQ(d6.driveAngularVelocity, (NxVec3{61, 62, 63}));
    EXPECT_EQ(d6.projectionMode, bits(64));
    EXPECT_EQ(d6.projectionDistance, 65);
    EXPECT_EQ(d6.projectionAngle, 66);
    EXPECT_EQ(d6.flags, bits(68));
    // The part that every joint has: anchor, axis, both local axes, both local normals, the two limits, the flags.
    const auto& joint = dynamic_cast<const VPhysXNxJointDesc&>(body.m_aJointDescs[1]);
    EXPECT_EQ(joint.m_vGlobalAnchor, (NxVec3{1, 2, 3}));
    EXPECT_EQ(joint.m_vGlobalAxis, (NxVec3{4, 5, 6}));
    EXPECT_EQ(joint.m_aLocalAxes[0], (NxVec3{7, 8, 9}));
    EXPECT_EQ(std::tuple(joint.m_fMaxForce, joint.m_fMaxTorque), std::tuple(19.0f, 20.0f));
    // Six vectors fill places 1 to 18, then come the limits at 19 and 20 and the flags at 21. For
    // the D6 joint the count runs on into its own part, while the revolute joint's own part starts
    // again at 1.
    EXPECT_EQ(joint.m_uJointFlags, bits(21));
    const auto& distance = dynamic_cast<const VPhysXDistanceJointDesc&>(body.m_aJointDescs[2]).m_Parameters;
    EXPECT_EQ(std::tuple(distance.maxDistance, distance.minDistance, distance.spring.spring),
              std::tuple(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(distance.flags, bits(6));
    const auto& pulley = dynamic_cast<const VPhysXPulleyJointDesc&>(body.m_aJointDescs[7]).m_Parameters;
    EXPECT_EQ(pulley.pulleys[1], (NxVec3{4, 5, 6}));
    EXPECT_EQ(std::tuple(pulley.distance, pulley.stiffness, pulley.ratio), std::tuple(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(pulley.flags, bits(10));
    EXPECT_EQ(std::tuple(pulley.motor.velocityTarget, pulley.motor.maxForce), std::tuple(11.0f, 12.0f));
    EXPECT_EQ(pulley.motor.freeSpin, bits(13));
    // A limit takes three places, which puts the high one at 4 and the motor at 7. The spring
    // comes next, with its damper at 11, and the projection starts at 13.
    const auto& revolute = dynamic_cast<const VPhysXRevoluteJointDesc&>(body.m_aJointDescs[8]).m_Parameters;
    EXPECT_EQ(std::tuple(revolute.limit.low.value, revolute.limit.high.value), std::tuple(1.0f, 4.0f));
    EXPECT_EQ(revolute.motor.velocityTarget, 7);
    EXPECT_EQ(std::tuple(revolute.projectionDistance, revolute.projectionAngle), std::tuple(13.0f, 14.0f));
    EXPECT_EQ(std::tuple(revolute.flags, revolute.projectionMode), std::tuple(bits(15), bits(16)));
    const auto& spherical = dynamic_cast<const VPhysXSphericalJointDesc&>(body.m_aJointDescs[9]).m_Parameters;
    EXPECT_EQ(spherical.projectionDistance, 4);
    EXPECT_EQ(spherical.jointSpring.spring, 20);
    EXPECT_EQ(std::tuple(spherical.flags, spherical.projectionMode), std::tuple(bits(23), bits(24)));

    const auto& emitter = dynamic_cast<const VPhysXFluidEmitterDesc&>(body.m_aJointDescs[11]).m_Parameters;
    // A pose is stored as nine rotation floats and then the translation, hence 10 to 12.
    EXPECT_EQ(emitter.relativePose.t, (NxVec3{10, 11, 12}));
    EXPECT_EQ(std::tuple(emitter.type, emitter.maxParticles, emitter.shape), std::tuple(bits(13), bits(14), bits(15)));
    EXPECT_EQ(std::tuple(emitter.dimensionX, emitter.dimensionY), std::tuple(16.0f, 17.0f));
    EXPECT_EQ(emitter.randomPosition, (NxVec3{18, 19, 20}));
    EXPECT_EQ(std::tuple(emitter.randomAngle, emitter.fluidVelocityMagnitude, emitter.rate),
              std::tuple(21.0f, 22.0f, 23.0f));
    EXPECT_EQ(std::tuple(emitter.particleLifetime, emitter.repulsionCoefficient), std::tuple(24.0f, 25.0f));
    EXPECT_EQ(emitter.flags, bits(26));

    const auto& fluid = dynamic_cast<const VPhysXFluidObjectDesc&>(descs[6]).m_Parameters;
    EXPECT_EQ(std::tuple(fluid.viscosity, fluid.surfaceTension, fluid.damping, fluid.fadeInTime),
              std::tuple(10.0f, 11.0f, 12.0f, 13.0f));
    EXPECT_EQ(fluid.externalAcceleration, (NxVec3{14, 15, 16}));
    EXPECT_EQ(fluid.staticShapes.restitution, 21);
    EXPECT_EQ(fluid.dynamicShapes.attraction, 28);
    EXPECT_EQ(fluid.collisionResponseCoefficient, 29);
    EXPECT_EQ(static_cast<std::uint32_t>(fluid.simulationMethod), bits(30));
    EXPECT_EQ(static_cast<std::uint32_t>(fluid.collisionMethod), bits(31));
    // The counted block ended at 31. This field and the two sets of flags are integers stored
    // after it, with values of their own.
    EXPECT_EQ(fluid.forceFieldMaterial, 3);
    EXPECT_EQ(fluid.flags, 25u);
    EXPECT_EQ(dynamic_cast<const VPhysXFluidObjectDesc&>(descs[6]).m_uParticleDataFlags, 17u);

    const auto& cloth = dynamic_cast<const VPhysXClothObjectDesc&>(descs[5]).m_Parameters;
    EXPECT_EQ(cloth.thickness, 1);
    EXPECT_EQ(cloth.tearFactor, 8);
    EXPECT_EQ(cloth.collisionResponseCoefficient, 9);
    EXPECT_EQ(cloth.attachmentResponseCoefficient, 10);
    EXPECT_EQ(cloth.attachmentTearFactor, 11);
    EXPECT_EQ(cloth.minAdhereVelocity, 14);
    EXPECT_EQ(cloth.windAcceleration, (NxVec3{19, 20, 21}));
    EXPECT_EQ(cloth.sleepLinearVelocity, 23);
    EXPECT_EQ(cloth.forceFieldMaterial, 3);
    EXPECT_EQ(std::tuple(cloth.toFluidResponseCoefficient, cloth.fromFluidResponseCoefficient),
              std::tuple(12.0f, 13.0f));
    EXPECT_EQ(cloth.externalAcceleration, (NxVec3{16, 17, 18}));
    EXPECT_EQ(dynamic_cast<const VPhysXClothObjectDesc&>(descs[5]).m_nVertexCount, 4);
    EXPECT_EQ(dynamic_cast<const VPhysXClothObjectDesc&>(descs[5]).m_nTriangleCount, 2);

    const auto& explosion = dynamic_cast<const VPhysXExplosionForceFieldDesc&>(descs[11]).GetParameters();
    EXPECT_EQ(std::tuple(explosion.strength, explosion.radius, explosion.falloff, explosion.duration),
              std::tuple(1.0f, 2.0f, 3.0f, 4.0f));
    const auto& pulse = dynamic_cast<const VPhysXPulseForceFieldDesc&>(descs[12]).GetParameters();
    EXPECT_EQ(pulse.force, (NxVec3{1, 2, 3}));
    EXPECT_EQ(std::tuple(pulse.activeDuration, pulse.restDuration), std::tuple(4.0f, 5.0f));

    // Three counted blocks meet in this kind, each starting again at 1: the kernel, the settings
    // from the coordinates to the flags, and the vortex's own parameters.
    const auto& vortex = dynamic_cast<const VPhysXVortexForceFieldDesc&>(descs[13]);
    EXPECT_EQ(vortex.m_Kernel.constant, (NxVec3{1, 2, 3}));
    EXPECT_EQ(vortex.m_Kernel.positionTarget, (NxVec3{13, 14, 15}));
    EXPECT_EQ(vortex.m_Kernel.velocityTarget, (NxVec3{25, 26, 27}));
    EXPECT_EQ(vortex.m_Kernel.torusRadius, 28);
    EXPECT_EQ(vortex.m_Kernel.falloffLinear, (NxVec3{29, 30, 31}));
    // A matrix takes nine places, so the position multiplier has 4 to 12, its target 13 to 15, the
    // velocity multiplier 16 to 24 and its target 25 to 27.
    EXPECT_EQ(vortex.m_Kernel.velocityMultiplier.rows[0], (NxVec3{16, 17, 18}));
    EXPECT_EQ(vortex.m_Kernel.positionMultiplier.rows[0], (NxVec3{4, 5, 6}));
    EXPECT_EQ(vortex.m_Kernel.falloffQuadratic, (NxVec3{32, 33, 34}));
    EXPECT_EQ(static_cast<std::uint32_t>(vortex.m_eCoordinates), bits(1));
    EXPECT_EQ(static_cast<std::uint32_t>(vortex.m_aInteractions[0]), bits(2));
    EXPECT_EQ(static_cast<std::uint32_t>(vortex.m_aInteractions[3]), bits(5));
    EXPECT_EQ(std::tuple(vortex.m_aScales[0], vortex.m_aScales[3]), std::tuple(6.0f, 9.0f));
    EXPECT_EQ(vortex.m_uFlags, bits(10));
    EXPECT_EQ(vortex.GetParameters().velocityGain, 2);
    EXPECT_EQ(vortex.GetParameters().tangentialForce, 3);
    EXPECT_EQ(vortex.GetParameters().radialGain, 4);
    EXPECT_EQ(vortex.GetParameters().upwardForce, 6);
    EXPECT_EQ(vortex.GetParameters().heightGain, 7);
    // In the file this one lies between the radial gain at 4 and the upward force at 6; the order
    // of the checks is not the order of the places.
    EXPECT_EQ(vortex.GetParameters().inwardForce, 5);
    EXPECT_EQ(vortex.GetParameters().noise, 8);
}

TEST_F(PhysicsFile, IsRefusedWhenTruncatedAndSurvivesCorruption)
{
    // Too short for its count, a file holds no descriptors.
    EXPECT_TRUE(RefusesEveryTruncation(EveryKindOfPhysicsDesc(), LoadsAsFile, {0, 1, 2, 3}));
    EXPECT_TRUE(SurvivesCorruption(EveryKindOfPhysicsDesc(), LoadsAsFile));
}

TEST_F(PhysicsFileWithLog, LoadsFromDiskOnlyFromItsFirstByteAndAMissingFileHoldsNone)
{
    m_folder.Write("loose.gphy", EveryKindOfPhysicsDesc());
    VFilePackage package;
    ASSERT_TRUE(package.Open("gfx.pck", VFilePackage::Mode::Create, false)
                && package.AddFile("gfx\\packed.gphy", EveryKindOfPhysicsDesc()) && package.Close());
    ASSERT_TRUE(g_VFilePackMan.OpenFilePackage("gfx.pck", false, false));

    VPhysXObjectDescManager manager;
    EXPECT_TRUE(manager.Load("loose.gphy"));
    const std::size_t loose = manager.GetObjectDescs().size();
    EXPECT_GT(loose, 0u);
    // A file inside a package is not read: the load succeeds just as it does for a missing file,
    // and the number of descriptors stays what the loose file gave. A caller can't tell from the
    // result alone whether descriptors were found.
    EXPECT_TRUE(manager.Load("gfx\\packed.gphy"));
    EXPECT_TRUE(manager.Load("missing.gphy"));
    EXPECT_EQ(manager.GetObjectDescs().size(), loose);
    EXPECT_EQ(manager.FindObjectDesc("missing.gphy"), nullptr);
    EXPECT_EQ(m_log.Count("Warning"), 0);

    // A tag is no tag here: its four bytes are the count, and no descriptor follows.
    m_folder.Write("tagged.gphy", ByteBuilder().Text("MOXB").U32(0).Build());
    EXPECT_FALSE(manager.Load("tagged.gphy"));
    // The refused file costs one warning and adds nothing; what was loaded before it stays.
    EXPECT_EQ(m_log.Count("Warning: Failed on loading VPhysXObjectDesc."), 1);
    EXPECT_EQ(manager.GetObjectDescs().size(), loose);
}

TEST_F(PhysicsFile, IsFiledByPathAndNameAndTheFirstLoadHolds)
{
    VPhysXObjectDescArray descs;
    for (const char* szName : {"Wheel", "Body", ""})
        descs.Add(CreateObjectDesc(VPhysXObjectType::DynamicRigidBody, szName));
    m_folder.Write("a.phy", SavedPhysics(descs));

    VPhysXObjectDescManager manager;
    // Loading twice puts the three descriptors into the array twice, but the lookup goes on
    // pointing at the first three.
    ASSERT_TRUE(manager.Load("a.phy") && manager.Load("a.phy"));
    const VPhysXObjectDescArray& loaded = manager.GetObjectDescs();
    ASSERT_EQ(loaded.size(), 6u);
    EXPECT_EQ(manager.FindObjectDesc("a.phy<Wheel>"), &loaded[0]);
    EXPECT_EQ(manager.FindObjectDesc("a.phy<Body>"), &loaded[1]);
    EXPECT_EQ(manager.FindObjectDesc("a.phy<>"), &loaded[2]);
    // The path alone finds the file's first descriptor, whatever its name. The unnamed one has a
    // key of its own, with empty brackets.
    EXPECT_EQ(manager.FindObjectDesc("a.phy"), &loaded[0]);
    manager.Release();
    // Release has to empty the lookup along with the array, or an old key would lead to a
    // descriptor that is gone.
    EXPECT_EQ(manager.FindObjectDesc("a.phy"), nullptr);
}

TEST_F(PhysicsFile, DefaultsHaveTheirStoredLayout)
{
    VPhysXActorDesc actor;
    // Without a body the motion values are left out of the file. What remains is the tag with 4
    // bytes, three integers with 12, the density with 4, the pose with 48 and the scale with 12,
    // which makes 80.
    actor.m_bHasBody = false;
    const Bytes identity = ByteBuilder().Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    const Bytes actorBytes =
        ByteBuilder().U32(0xcc000002).U32(0).U32(0).U32(0).F32(1).Append(identity).Floats({1, 1, 1});
    EXPECT_EQ(actorBytes.size(), 80u);
    EXPECT_EQ(SavedPhysics(actor), PhysicsRoot().Append(actorBytes).Build());

    ByteBuilder cloth;
    // The comparison is exact to the bit, so the literals matter: 0.39999998f is the next float
    // below 0.4f. By the places checked earlier, the first fourteen floats are 1 to 14, the
    // integer is 15, the zeros are the two accelerations at 16 to 21, and the -1 at 23 is the
    // sleep velocity.
    cloth.Floats({0.01f, 1, 1, 1, 0.5f, 0.5f, 1, 1.5f, 0.2f, 0.2f, 1.5f, 1, 1, 1})
        .U32(5)
        .Zeros(24)
        .Floats({0.39999998f, -1})
        .U32(0);
    cloth.Floats({kMax, kMax, kMax, -kMax, -kMax, -kMax, 0.25f}).U32(32).U32(1).Zeros(12);
    EXPECT_EQ(From(SavedPhysics(VPhysXClothObjectDesc()), kObjectHead), cloth.Build());

    ByteBuilder fluid;
    // Counted by the same places, the viscosity is the tenth value, 6, and the next line begins
    // with the static restitution at 21. The last three integers follow the block: force field
    // material 0, flags 25 and particle data flags 1.
    fluid.U32(32767).U32(0).Floats({50, 1000, 1.2f, 3.6f, 0.12f}).U32(16).Floats({20, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    fluid.Floats({0.5f, 0.05f, 0.05f, 0, 0.5f, 0.5f, 0.5f, 0, 0.2f}).U32(1).U32(3).U32(0).U32(25).U32(1);
    EXPECT_EQ(From(SavedPhysics(VPhysXFluidObjectDesc()), kObjectHead), fluid.Build());

    // The joint and the emitter share their bytes up to the second tag. Both expected values start
    // from a copy, so this prefix stays unchanged.
    const ByteBuilder connector = PhysicsRoot().U32(0xcc000001).Zeros(8).U32(0xcc000001);
    // After the zeros come both local axes, (0, 0, 1), both local normals, (1, 0, 0), the two
    // limits and the flags. A fixed joint then adds its own tag with nothing behind it.
    EXPECT_EQ(SavedPhysics(VPhysXFixedJointDesc()), ByteBuilder(connector)
                                                        .Zeros(32)
                                                        .Floats({0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, kMax, kMax})
                                                        .U32(2)
                                                        .U32(0xcc000001)
                                                        .Build());
    EXPECT_EQ(SavedPhysics(VPhysXFluidEmitterDesc()), ByteBuilder(connector)
                                                          .Append(identity)
                                                          .U32(1)
                                                          .U32(0)
                                                          .U32(1)
                                                          .Floats({0.25f, 0.25f, 0, 0, 0, 0, 1, 100, 0, 1})
                                                          .U32(25)
                                                          .U32(0)
                                                          .Build());
}

TEST_F(PhysicsFile, EachKindHasItsOwnRuleForAnotherVersion)
{
    // Puts another tag into a saved descriptor and loads it again. The tag in question is the last
    // one, right before the kind's own bytes: a revolute joint ends with 16 fields of 4 bytes, so
    // its tag starts 68 bytes from the end.
    const auto loadsWithTag = [](auto desc, std::size_t ownBytes, std::uint32_t tag) {
        const Bytes bytes = SavedPhysics(desc);
        const std::size_t offset = bytes.size() - ownBytes - 4;
        // Checks the size given by the caller; with a wrong one, the new tag would overwrite some
        // other field and the result would say nothing about versions.
        EXPECT_EQ(U32At(bytes, offset), 0xcc000001);
        return LoadPhysics(desc, WithU32(bytes, offset, tag));
    };
    // No kind's rule can be taken over from another. The revolute joint accepts a change in the
    // lowest byte but not in the one above it, the pulley joint refuses even a 2, and the fixed
    // joint, with no bytes of its own to read, accepts 0xff.
    EXPECT_TRUE(loadsWithTag(VPhysXRevoluteJointDesc(), 64, 0xcc000002));
    EXPECT_FALSE(loadsWithTag(VPhysXRevoluteJointDesc(), 64, 0xcc000100));
    EXPECT_FALSE(loadsWithTag(VPhysXPulleyJointDesc(), 52, 0xcc000002));
    EXPECT_TRUE(loadsWithTag(VPhysXFixedJointDesc(), 0, 0xcc0000ff));
    EXPECT_TRUE(loadsWithTag(VPhysXUpForceFieldDesc(), 0, 0xcc000002));
    EXPECT_FALSE(loadsWithTag(VPhysXWindForceFieldDesc(), 12, 0xcc000002));
    EXPECT_FALSE(loadsWithTag(VPhysXMaterialDesc(), 12, 0xcc000002));
    EXPECT_TRUE(loadsWithTag(VPhysXSphereShapeDesc(), 4, 0xcc000009));
    EXPECT_TRUE(loadsWithTag(VPhysXModelRBObjectDesc(), 0, 0xcc000007));
    // The same kind that took 7 in the lowest byte refuses a different highest byte, 0xcd for
    // 0xcc.
    EXPECT_FALSE(loadsWithTag(VPhysXModelRBObjectDesc(), 0, 0xcd000001));
}

TEST_F(PhysicsFile, OlderVersionsLeaveTheFieldsThatTheyLack)
{
    VPhysXActorDesc actor;
    // Differs from the default scale of 1, so it shows whether a load wrote to the field.
    actor.m_vScale = {2, 2, 2};
    // With this tag the actor ends at once. Reading even one more field would run past the end of
    // these bytes.
    EXPECT_TRUE(LoadPhysics(actor, PhysicsRoot("Old").U32(0xcc000000).Build()));
    // This version is 68 bytes long with its tag, 12 less than the 80 of the current layout,
    // because it has no scale. The 2 stands where the mark for a body is read.
    EXPECT_TRUE(LoadPhysics(actor, PhysicsRoot().U32(0xcc000001).U32(2).Zeros(60).Build()));
    EXPECT_FALSE(actor.m_bHasBody) << "only 1 is true";
    EXPECT_EQ(actor.m_vScale, (NxVec3{2, 2, 2}));

    VPhysXStaticRBObjectDesc body;
    // The load goes into a descriptor that already has a joint, and an empty list in the file
    // leaves it there. A caller that wants only the file's content must start with a new
    // descriptor.
    body.AddJointDesc(VPhysXFixedJointDesc());
    EXPECT_TRUE(LoadPhysics(
        body, PhysicsRoot().U32(0xcc000001).U32(5).U32(1).U32(0).U32(0xcc000001).Zeros(16).U32(0xcc000001).Build()));
    EXPECT_EQ(body.m_nCollisionGroup, 5u);
    EXPECT_EQ(body.m_fLifeSpan, kMax);
    EXPECT_EQ(body.m_aJointDescs.size(), 1u) << "a count of 0 keeps the entries";
}

TEST_F(PhysicsFile, RefusesBindingsOutOfRangeAndEndlessNesting)
{
    const Bytes whole = SavedPhysics(PhysicsBody());
    // The numbers 8 and 16 bytes before the end belong to the bindings, and 1 is out of range for
    // either of them.
    for (const std::size_t fromEnd : {8, 16}) {
        VPhysXDynamicRBObjectDesc body;
        EXPECT_FALSE(LoadPhysics(body, WithU32(whole, whole.size() - fromEnd, 1)));
        // A refused load leaves no half-read body behind: neither bindings nor shapes may remain.
        EXPECT_TRUE(body.GetBindings().empty() && body.GetShapeDescs().empty());
    }

    // Each level is a list of one descriptor whose content is again such a list. A loader that
    // went one call deeper for each of the 100,000 levels, with no limit, would run out of stack
    // before it could refuse the file.
    ByteBuilder nested;
    for (int depth = 0; depth < 100'000; ++depth)
        nested.U32(1).U32(100).Append(PhysicsRoot().Build()).U32(0xcc000000).U32(0xcc000001);
    EXPECT_FALSE(LoadsAsFile(nested.Build()));
}

TEST_F(PhysicsFileWithLog, ABadShapeEndsTheLoadWithItsWarnings)
{
    VPhysXObjectDescArray descs;
    descs.Add(CreateObjectDesc(VPhysXObjectType::Fluid));
    descs.Add(CreateObjectDesc(VPhysXObjectType::ExplosionForceField));
    // Offset of the shape's type in the second descriptor: the count and the first type number,
    // the whole fluid, the second type number, the object head, 148 bytes for the kernel's 37
    // values, and 4 more. If any of these parts changes its size, this sum must change too, or
    // another field is overwritten.
    const std::size_t shapeType = 4 + 4 + SavedPhysics(descs[0]).size() + 4 + kObjectHead + 148 + 4;
    m_folder.Write("a.phy", WithU32(SavedPhysics(descs), shapeType, 6));

    VPhysXObjectDescManager manager;
    EXPECT_FALSE(manager.Load("a.phy"));
    // The fluid was complete before the failure, so it stays in the manager although the load
    // returns false.
    EXPECT_EQ(manager.GetObjectDescs().size(), 1u);
    // The failure is logged once at each level that it passes through: for the shape, and for the
    // object that holds it.
    EXPECT_EQ(m_log.Count("Warning: Failed on loading VPhysXShapeDesc."), 1);
    EXPECT_EQ(m_log.Count("Warning: Failed on loading VPhysXObjectDesc."), 1);
}

} // namespace

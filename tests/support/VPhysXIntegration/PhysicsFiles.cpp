/*
 * Builds a physics file in memory, byte by byte, that holds one description of every kind handled
 * here, and ready description objects for tests that need no file. The small builders nest: Name
 * and PhysicsRoot make the heads, Object adds the part common to the kinds, and RigidBody,
 * ForceField and Compound add the rest. Counts are written by hand ahead of the entries, so
 * whoever adds or removes an entry has to change its count too.
 */
#include "support/VPhysXIntegration/PhysicsFiles.h"

#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeKindDesc.h"

namespace {

constexpr std::uint32_t kTag1 = 0xcc000001;
constexpr std::uint32_t kTag2 = 0xcc000002;
constexpr std::size_t kPoseBytes = 48;

/// The floats 1, 2, 3 and so on, in that many bytes.
Bytes Block(std::size_t size)
{
    ByteBuilder block;
    // The size is rounded up to whole floats: 10 would give 12 bytes. The values all differ in
    // these short blocks, so a field read from the wrong offset shows up.
    for (float value = 1.0f; block.Size() < size; value += 1.0f)
        block.F32(value);
    return block;
}

// Name("Arm") gives the length 3 and then the string; an empty name is the length 0 with nothing
// after it.
Bytes Name(std::string_view name)
{
    ByteBuilder bytes;
    bytes.U32(static_cast<std::uint32_t>(name.size()));
    return name.empty() ? bytes : bytes.CString(name);
}

ByteBuilder Typed(std::uint32_t type, std::string_view name)
{
    return ByteBuilder().U32(type).Append(PhysicsRoot(name).Build());
}

Bytes EveryShape()
{
    // The head shared by all shapes; what follows each call below is that type's own data.
    const auto shape = [](std::uint32_t type) {
        return Typed(type, "Shape").U32(kTag1).U32(9).Append(Block(kPoseBytes)).U32(3).U32(0).U32(kTag1).Build();
    };
    ByteBuilder list;
    // Counts the types 1, 2, 3, 4, 5 and 7 that follow.
    list.U32(6);
    list.Append(shape(1)).Append(Block(16)).Append(shape(2)).Append(Block(4));
    list.Append(shape(3)).Append(Block(12)).Append(shape(4)).Append(Block(12));
    list.Append(shape(5)).U32(2).String("cooked");
    return list.Append(shape(7)).U32(2).U32(3).Append(Block(24)).Append(Block(12));
}

Bytes EveryJoint()
{
    const auto connector = [](std::uint32_t type) {
        return Typed(type, "Link").U32(kTag1).Append(Name("Left")).Append(Name("Right")).U32(kTag1).Build();
    };
    // Pairs of a type and the size of its own data. A size of 0 adds nothing after the last tag.
    const std::pair<std::uint32_t, std::size_t> ownBytes[] = {{10, 0}, {11, 272}, {12, 24}, {13, 0},  {14, 0},
                                                              {15, 0}, {16, 0},   {17, 52}, {18, 64}, {19, 96}};

    ByteBuilder list;
    // The ten types of the table and the two connectors, 30 and 31, after the loop.
    list.U32(12);
    for (const auto& [type, size] : ownBytes)
        list.Append(connector(type))
            .Append(Name("Arm"))
            .Append(Name(""))
            .Append(Block(84))
            .U32(kTag1)
            .Append(Block(size));
    list.Append(connector(30)).U32(0).Append(Name("Pole")).U32(5);
    return list.Append(connector(31)).Append(Block(104)).Append(Name("Spout"));
}

/// Up to and including the first tag of the kind's own.
ByteBuilder Object(std::uint32_t type, const Bytes& joints = ByteBuilder().U32(0))
{
    // The type also makes the name, as in "Type10", which tells the entries apart. Callers that
    // pass no joints get a list with the count 0.
    return Typed(type, "Type" + std::to_string(type)).U32(kTag2).U32(7).U32(1).Append(joints).F32(2.5f).U32(kTag1);
}

Bytes RigidBody(std::uint32_t type)
{
    // Types other than 10 have four empty lists. Types from 13 on end with one tag more than 11
    // and 12.
    if (type != 10) {
        ByteBuilder body = Object(type).U32(0).U32(0).U32(0).U32(0).U32(kTag1);
        return type >= 13 ? body.U32(kTag1) : body;
    }

    const Bytes actorTail = ByteBuilder().U32(4).U32(6).Append(Block(4 + kPoseBytes + 12));
    // Only type 10 is filled in full, with joints, two actors and shapes. The joints refer to
    // "Arm" and "Pole", the names written for the two actors below.
    ByteBuilder body = Object(type, EveryJoint());
    // "Arm" has the number 1 and 36 bytes more before the common tail, while "Pole" has 0 and goes
    // straight to the tail, so both layouts occur.
    body.U32(2).Append(PhysicsRoot("Arm").Build()).U32(kTag2).U32(1).Append(Block(36)).Append(actorTail);
    body.Append(PhysicsRoot("Pole").Build()).U32(kTag2).U32(0).Append(actorTail);
    body.U32(1).Append(PhysicsRoot("Wood").Build()).U32(kTag1).Append(Block(12));
    body.Append(EveryShape());
    return body.U32(2).U32(1).U32(2).U32(5).U32(0).U32(0).U32(1).U32(3).U32(kTag1);
}

Bytes ForceField(std::uint32_t type)
{
    // Indexed by type - 50, so the type has to lie from 50 to 56: type 54 takes entry 4, which is
    // 16 bytes. The entry for 50 is not used, as that type returns without own data.
    constexpr std::size_t kOwnBytes[] = {0, 0, 12, 4, 16, 24, 32};
    ByteBuilder field = Object(type)
                            .Append(Block(148))
                            .Append(type == 50 ? EveryShape() : ByteBuilder().U32(0).Build())
                            .Append(Block(40));
    return type == 50 ? field : field.U32(kTag1).Append(Block(kOwnBytes[type - 50]));
}

// Type 110 holds a compound of type 100, which in turn holds a rigid body, so the nesting ends
// after one step.
Bytes Compound(std::uint32_t type)
{
    ByteBuilder compound =
        Object(type).U32(1).Append(type == 110 ? Compound(100) : RigidBody(11)).Append(Block(kPoseBytes));
    compound.Append(Name(type == 103 ? "" : "Part"));
    if (type != 100)
        compound.U32(kTag1);
    // Type 100 ends without a tag, 110 with one, and 101 to 103 with two.
    return type == 100 || type == 110 ? compound : compound.U32(kTag1);
}

} // namespace

ByteBuilder PhysicsRoot(std::string_view name)
{
    return ByteBuilder().U32(kTag1).Append(Name(name));
}

Bytes EveryKindOfPhysicsDesc()
{
    ByteBuilder file;
    // Five rigid bodies, one entry each of types 30 and 40, seven force fields and five compounds
    // make 19.
    file.U32(19);
    for (std::uint32_t type = 10; type <= 14; ++type)
        file.Append(RigidBody(type));
    file.Append(Object(30).Append(Block(92)).U32(3).Append(Block(32)).U32(1).U32(4).U32(2).String("cooked").Build());
    file.Append(Object(40).Append(Block(124)).U32(3).U32(25).U32(17).Build());
    for (std::uint32_t type = 50; type <= 56; ++type)
        file.Append(ForceField(type));
    for (const std::uint32_t type : {100, 101, 102, 103, 110})
        file.Append(Compound(type));
    return file;
}

VPhysXDynamicRBObjectDesc PhysicsBody(std::initializer_list<const char*> actorNames, const VPhysXShapeDesc* pShape)
{
    VPhysXShapeDescArray shapes;
    // The given shape is cloned, so the caller keeps its own; without one, a sphere stands in.
    shapes.Add(pShape ? pShape->Clone() : CreateShapeDesc(VPhysXShapeType::Sphere));

    VPhysXDynamicRBObjectDesc body;
    // Every actor gets the same list of shapes. No names give a body without actors.
    for (const char* szName : actorNames) {
        VPhysXActorDesc actor;
        actor.SetName(szName);
        body.AddActorComponent(actor, {}, shapes);
    }
    return body;
}

VPhysXTerrainRBObjectDesc PhysicsTerrainBody()
{
    VPhysXShapeDescArray shapes;
    // A field of 2 by 2 needs 2 * 2 = 4 samples, all zero here, so the terrain is flat.
    shapes.Add(VPhysXHeightFieldShapeDesc({2, 2, std::vector<physics::NxHeightFieldSample>(4)}).Clone());
    VPhysXTerrainRBObjectDesc body;
    body.AddActorComponent({}, {}, shapes);
    return body;
}

VPhysXClothObjectDesc PhysicsCloth()
{
    VPhysXClothObjectDesc cloth;
    cloth.m_nVertexCount = 4;
    cloth.m_nTriangleCount = 2;
    // Plain text instead of a cooked mesh, fit for tests that carry the bytes along but not for
    // building a cloth.
    cloth.m_aCookedMesh = ToBytes("cooked");
    return cloth;
}

#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXClothObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"
#include "VPhysXIntegration/streams/VPhysXMemoryReadBuffer.h"
#include "VPhysXIntegration/streams/VPhysXMemoryWriteBuffer.h"
#include "support/foundation/ByteBuilder.h"

/// The stored form of a descriptor or a list of them; empty when it cannot be saved.
template <class Object>
Bytes SavedPhysics(const Object& object)
{
    VPhysXMemoryWriteBuffer stream;
    return object.Save(stream) ? Bytes(stream.GetData().begin(), stream.GetData().end()) : Bytes();
}

template <class Object>
bool LoadPhysics(Object& object, ByteView bytes)
{
    VPhysXMemoryReadBuffer stream(bytes);
    return object.Load(stream);
}

/// The opening of every record: a tag and a name.
ByteBuilder PhysicsRoot(std::string_view name = {});

/// A descriptor file with every type of object, shape and joint, spelled out without the code that reads it.
/// Neighbouring fields hold different values.
Bytes EveryKindOfPhysicsDesc();

/// A dynamic body with one actor of each name, which has one shape: the given one, or a unit sphere.
VPhysXDynamicRBObjectDesc PhysicsBody(std::initializer_list<const char*> actorNames = {"Actor"},
                                      const VPhysXShapeDesc* pShape = nullptr);

/// A terrain body with a height field of 2 by 2 samples.
VPhysXTerrainRBObjectDesc PhysicsTerrainBody();

/// A cloth of four vertices and two triangles.
VPhysXClothObjectDesc PhysicsCloth();

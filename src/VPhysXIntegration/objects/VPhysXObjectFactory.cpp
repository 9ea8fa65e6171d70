/*
 * Maps a descriptor type to a new, still empty object of the class that handles it.
 */
#include "VPhysXIntegration/objects/VPhysXAttacherObject.h"
#include "VPhysXIntegration/objects/VPhysXClothObject.h"
#include "VPhysXIntegration/objects/VPhysXFluidObject.h"
#include "VPhysXIntegration/objects/VPhysXPulseFieldObject.h"
#include "VPhysXIntegration/objects/VPhysXTerrainRBObject.h"

std::unique_ptr<VPhysXObject> CreatePhysXObjectByType(VPhysXObjectType type)
{
    using enum VPhysXObjectType;
    switch (type) {
    case GenericRigidBody:
    case StaticRigidBody:
    case DynamicRigidBody:
    // These types share a class; GetType still tells them apart, because Create copies the type
    // from the descriptor.
    case ModelRigidBody: return std::make_unique<VPhysXRBObject>();
    case TerrainRigidBody: return std::make_unique<VPhysXTerrainRBObject>();
    case Cloth: return std::make_unique<VPhysXClothObject>();
    case Fluid: return std::make_unique<VPhysXFluidObject>();
    case ForceField:
    case UpForceField:
    case WindForceField:
    case LiftForceField:
    case ExplosionForceField:
    // The kinds differ only in what their descriptors fill in; the pulse has its own class because
    // it changes over time.
    case VortexForceField: return std::make_unique<VPhysXForceFieldObject>();
    case PulseForceField: return std::make_unique<VPhysXPulseFieldObject>();
    case Compound: return std::make_unique<VPhysXCompoundObject>();
    case ClothAttacher:
    case FluidAttacher:
    case RigidAttacher:
    case Attacher: return std::make_unique<VPhysXAttacherObject>();
    // Callers must test for null, as VPhysXCompoundObject::OnCreate does.
    default: return nullptr;
    }
}

/*
 * Builds the element for a type in two steps: `Construct` picks the class, and `CreateGfxElement`
 * then initialises it with the device. An element is handed out only after `Init` has succeeded,
 * so the caller has one case to check: null stands for an unknown type as well as for a failed
 * `Init`. The caller owns the result.
 */
#include "gfx/core/V3DGFXElement.h"
#include "gfx/elements/V3DGFXDecal.h"
#include "gfx/elements/V3DGFXGridDecal.h"
#include "gfx/elements/V3DGFXLight.h"
#include "gfx/elements/V3DGFXModel.h"
#include "gfx/elements/V3DGFXSound.h"
#include "gfx/elements/V3DGFXSubEffect.h"
#include "gfx/elements/arcs/V3DGFXAdvancedArc.h"
#include "gfx/elements/arcs/V3DGFXLightning.h"
#include "gfx/elements/strips/V3DGFXLightningTrail.h"
#include "gfx/elements/strips/V3DGFXParaboloid.h"
#include "gfx/elements/strips/V3DGFXRing.h"
#include "gfx/elements/strips/V3DGFXTrail.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "gfx/physics/V3DGFXPhysElement.h"

namespace {

std::unique_ptr<V3DGFXElement> Construct(V3DGFXEx* pOwner, GfxElementType type)
{
    using enum GfxElementType;
    switch (type) {
    case Decal3D:
    case Decal2D:
    // One class serves the three kinds, so it is told the type; a class with a single kind here
    // goes without it.
    case DecalCross: return std::make_unique<V3DGFXDecal>(pOwner, type);
    case Trail: return std::make_unique<V3DGFXTrail>(pOwner);
    case LightningTrail: return std::make_unique<V3DGFXLightningTrail>(pOwner);
    case Ring: return std::make_unique<V3DGFXRing>(pOwner);
    case Paraboloid: return std::make_unique<V3DGFXParaboloid>(pOwner);
    case Arc: return std::make_unique<V3DGFXArc>(pOwner);
    case AdvancedArc: return std::make_unique<V3DGFXAdvancedArc>(pOwner);
    case Lightning: return std::make_unique<V3DGFXLightning>(pOwner);
    case Light: return std::make_unique<V3DGFXLight>(pOwner);
    case Sound: return std::make_unique<V3DGFXSound>(pOwner);
    case SubEffect: return std::make_unique<V3DGFXSubEffect>(pOwner);
    case GridDecal3D:
    case GridDecal2D: return std::make_unique<V3DGFXGridDecal>(pOwner, type);
    case PointParticles:
    case BoxParticles:
    case MultiPlaneParticles:
    case EllipsoidParticles:
    case CylinderParticles:
    case CurveParticles: return std::make_unique<V3DGFXParticleSystem>(pOwner, type);
    case Model: return std::make_unique<V3DGFXModel>(pOwner);
    case PhysParticles:
    case PhysPointParticles: return CreateGfxPhysElement(pOwner, type);
    // A new element type needs a case above; without one it ends here and no element is made.
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<V3DGFXElement> CreateGfxElement(V3DDevice* pDevice, V3DGFXEx* pOwner, GfxElementType type)
{
    std::unique_ptr<V3DGFXElement> pElement = Construct(pOwner, type);
    // The test of `pElement` comes first, since `Construct` may give null. An element whose `Init`
    // fails is destroyed here.
    if (pElement && !pElement->Init(pDevice))
        pElement.reset();
    return pElement;
}

/*
 * Makes a new emitter, owned by the caller, for a given type; the multi-plane kind alone is handed
 * the device.
 */
#include "gfx/particles/emitters/V3DGFXCurveEmitter.h"
#include "gfx/particles/emitters/V3DGFXEllipsoidEmitter.h"
#include "gfx/particles/emitters/V3DGFXMultiPlaneEmitter.h"
#include "gfx/particles/emitters/V3DGFXPointEmitter.h"

std::unique_ptr<V3DGFXEmitter> CreateParticleEmitter(GfxEmitterType type, V3DDevice* pDevice)
{
    switch (type) {
    case GfxEmitterType::Point: return std::make_unique<V3DGFXPointEmitter>();
    case GfxEmitterType::Box: return std::make_unique<V3DGFXBoxEmitter>();
    case GfxEmitterType::MultiPlane: return std::make_unique<V3DGFXMultiPlaneEmitter>(pDevice);
    case GfxEmitterType::Ellipsoid: return std::make_unique<V3DGFXEllipsoidEmitter>();
    case GfxEmitterType::Cylinder: return std::make_unique<V3DGFXCylinderEmitter>();
    case GfxEmitterType::Curve: return std::make_unique<V3DGFXCurveEmitter>();
    }
    // Reached when the value matches no enumerator, for example after a cast from a number, so
    // null is a possible result.
    return nullptr;
}

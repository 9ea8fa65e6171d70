#include "gfx/core/V3DGFXElement.h"
#include "gfx/elements/V3DGFXDecal.h"

namespace {

std::unique_ptr<V3DGFXElement> Construct(V3DGFXEx* pOwner, GfxElementType type)
{
    using enum GfxElementType;
    switch (type) {
    case Decal3D:
    case Decal2D:
    case DecalCross: return std::make_unique<V3DGFXDecal>(pOwner, type);
    default: return nullptr;
    }
}

} // namespace

std::unique_ptr<V3DGFXElement> CreateGfxElement(V3DDevice* pDevice, V3DGFXEx* pOwner, GfxElementType type)
{
    std::unique_ptr<V3DGFXElement> pElement = Construct(pOwner, type);
    if (pElement && !pElement->Init(pDevice))
        pElement.reset();
    return pElement;
}

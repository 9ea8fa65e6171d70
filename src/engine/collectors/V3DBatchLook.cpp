/*
 * Keeps the texture and material of one batch, compares them with what a caller brings, and sets
 * them on the device around a draw. `Init` runs once, before the look is matched or shown.
 */
#include "engine/collectors/V3DBatchLook.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DTextureMan.h"

namespace {

/// What tells textures apart: a script is known by its object, a picture by what is on the device.
const void* IdentityOf(const V3DTexture* pTexture)
{
    // Two texture objects that share one device texture therefore count as the same and land in
    // one batch.
    if (!pTexture || pTexture->IsShaderTexture())
        return pTexture;
    return pTexture->GetD3DTexture();
}

} // namespace

bool V3DBatchLook::Init(V3DDevice& device, V3DTexture* pTexture, const V3DMaterial* pMaterial)
{
    if (pMaterial) {
        m_material.emplace().Init(&device, pMaterial->GetMaterialParam());
        // The two-sided flag is copied by a call of its own, next to the parameters.
        m_material->Set2Sided(pMaterial->Is2Sided());
    }
    if (!pTexture)
        return true;

    V3DTextureMan& manager = *device.GetV3DEngine()->GetTextureMan();
    // A texture that the manager does not return here is loaded again by its file name.
    V3DTexture* pOwn = manager.AddTextureRef(pTexture);
    if (!pOwn && !manager.LoadTextureFromFile(pTexture->GetMapFile().c_str(), &pOwn))
        return false;
    m_pTexture = manager.Hold(pOwn);
    return true;
}

bool V3DBatchLook::Matches(const V3DTexture* pTexture, const V3DMaterial* pMaterial) const
{
    // Asking without a material matches only a look that has none.
    const bool bSameMaterial = pMaterial ? m_material == *pMaterial : !m_material;
    return bSameMaterial && IdentityOf(pTexture) == IdentityOf(m_pTexture.get());
}

void V3DBatchLook::Appear(V3DDevice& device) const
{
    // Without a texture the stage is cleared, or the one from an earlier draw would show.
    m_pTexture ? m_pTexture->Appear(0) : device.ClearTexture(0);
    if (m_material)
        m_material->Appear();
}

void V3DBatchLook::Disappear() const
{
    if (m_pTexture)
        m_pTexture->Disappear(0);
}

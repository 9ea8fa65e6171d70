/*
 * Finds or creates one entry for each pair of texture and material, and appends mesh instances to
 * it until `Reset`. Register first, then add with the entry that came back.
 */
#include "engine/collectors/V3DMeshCollector.h"

bool V3DMeshCollector::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return true;
}

V3DMeshEntry* V3DMeshCollector::RegisterTexture(V3DTexture* pTexture, const V3DMaterial* pMaterial)
{
    for (const auto& pEntry : m_aEntries) {
        if (pEntry->look.Matches(pTexture, pMaterial))
            return pEntry.get();
    }

    auto pEntry = std::make_unique<V3DMeshEntry>();
    // The look is set up before the entry joins the list, so a failure leaves no half-made entry
    // behind.
    if (!m_pDevice || !pEntry->look.Init(*m_pDevice, pTexture, pMaterial))
        return nullptr;
    // The list holds pointers, so its growth does not move the entries that callers keep.
    return m_aEntries.emplace_back(std::move(pEntry)).get();
}

bool V3DMeshCollector::AddMesh(V3DMesh* pMesh, int iFrame, const V3DMATRIX4& matWorld, V3DMeshEntry* pEntry)
{
    if (!pEntry)
        return false;
    pEntry->aInstances.push_back({pMesh, iFrame, matWorld});
    return true;
}

void V3DMeshCollector::Reset()
{
    for (const auto& pEntry : m_aEntries)
        pEntry->aInstances.clear();
}

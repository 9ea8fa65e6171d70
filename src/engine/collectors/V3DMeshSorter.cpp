/*
 * Inserts each mesh at its sorted place, so the list is in order at any time and needs no sorting
 * pass. On a server the device stays null, and inserting does nothing but succeed.
 */
#include "engine/collectors/V3DMeshSorter.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/frame/V3DMesh.h"

#include <algorithm>

bool V3DMeshSorter::Init(V3DDevice* pDevice)
{
    m_pDevice = V3DIsServer() ? nullptr : pDevice;
    return true;
}

void V3DMeshSorter::Release()
{
    m_aEntries = {};
    m_pDevice = nullptr;
}

bool V3DMeshSorter::InsertMesh(const V3DMATRIX4& matWorld, const V3DSortLight& light, int iFrame, V3DMesh* pMesh)
{
    if (!m_pDevice)
        return true;
    if (!pMesh)
        return V3DFail("V3DMeshSorter::InsertMesh, NULL pointer is ignored");

    const float key = (pMesh->GetOBB(iFrame).Center * matWorld).SquaredMagnitude();
    const auto comesFirst = [&](float a, float b) { return m_bNearFirst ? a < b : a > b; };
    // With the farthest first and keys 9, 4, 1, a new 4 goes between 4 and 1. The search relies on
    // all entries having been inserted under the same direction.
    m_aEntries.insert(std::ranges::upper_bound(m_aEntries, key, comesFirst, &Entry::fSquaredDistance),
                      {{pMesh, iFrame, matWorld}, light, key});
    return true;
}

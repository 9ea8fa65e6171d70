/*
 * Turns a sweep into a request to the shadow grid and hands back the mesh that the grid puts into
 * it; the camera plays no part.
 */
#include "game/world/CHCShadowGridReceivers.h"

#include "scene/collision/CHCShadowGrid.h"

void CHCShadowGridReceivers::GetReceivers(const Sweep& sweep, const V3DCameraBase&, std::vector<V3DVECTOR3>& aPositions,
                                          std::vector<std::uint16_t>& aIndices)
{
    SHADOWRECEIVERS request;
    request.vPos = sweep.vStart;
    request.fRadius1 = sweep.fHalfWidth;
    request.fRadius2 = sweep.fHalfHeight;
    request.vDir = sweep.vDelta;
    request.bEnabled = true;
    m_grid.GetReceivers(request);
    // Replaces whatever the caller's vectors held; nothing is appended.
    aPositions = std::move(request.aVertices);
    aIndices = std::move(request.aIndices);
}

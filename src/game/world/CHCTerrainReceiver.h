#pragma once

#include "game/passes/CHCShadowReceivers.h"

class V3DTerrain2;

/// The stage's terrain as the ground that shadows and spots fall on. The terrain outlives it.
class CHCTerrainReceiver final : public CHCShadowTerrain {
public:
    explicit CHCTerrainReceiver(const V3DTerrain2& terrain) : m_terrain(terrain) {}

    std::optional<Hit> RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta) override;
    std::optional<Cells> GetFacesOfArea(const V3DVECTOR3& vCenter, int iSide, std::span<V3DVECTOR3> aCorners,
                                        std::span<std::uint16_t> aIndices) override;

private:
    const V3DTerrain2& m_terrain;
};

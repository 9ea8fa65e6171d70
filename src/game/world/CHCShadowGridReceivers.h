#pragma once

#include "game/passes/CHCShadowReceivers.h"

class CHCShadowGrid;

/// The stage's scenery as the meshes that shadows and spots fall on. The grid outlives it.
class CHCShadowGridReceivers final : public CHCSceneMeshCollector {
public:
    explicit CHCShadowGridReceivers(CHCShadowGrid& grid) : m_grid(grid) {}

    void GetReceivers(const Sweep& sweep, const V3DCameraBase& camera, std::vector<V3DVECTOR3>& aPositions,
                      std::vector<std::uint16_t>& aIndices) override;

private:
    CHCShadowGrid& m_grid;
};

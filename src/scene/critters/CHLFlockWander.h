#pragma once

#include "scene/critters/CHLFlockBehaviour.h"

/// Each creature wanders on its own, within the flock's sphere.
class CHLFlockWander : public CHLFlockBehaviour {
public:
    void Scatter(CHLCritterFlock& flock) override;
    void Restart(CHLCritterFlock& flock) override;
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) override;
};

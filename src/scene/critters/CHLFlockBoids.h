#pragma once

#include "scene/critters/CHLFlockBehaviour.h"

/// The creatures keep together as a flock within its sphere: apart from the nearest, heading as their neighbours
/// do, and towards the middle of those around them.
class CHLFlockBoids : public CHLFlockBehaviour {
public:
    static V3DVECTOR3 Steer(CHLCritter& critter, const CHLCritterFlock& flock);

    void Scatter(CHLCritterFlock& flock) override;
    void Restart(CHLCritterFlock& flock) override;
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) override;
};

#pragma once

#include "scene/critters/CHLFlockBehaviour.h"

/// The creatures make for a point, wandering a little and keeping apart.
class CHLFlockSeek : public CHLFlockBehaviour {
public:
    explicit CHLFlockSeek(const V3DVECTOR3& vTarget) : m_vTarget(vTarget) {}

    void Scatter(CHLCritterFlock& flock) override;
    void Restart(CHLCritterFlock& flock) override;
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) override;

private:
    V3DVECTOR3 m_vTarget;
};

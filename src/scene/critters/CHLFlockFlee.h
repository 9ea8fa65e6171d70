#pragma once

#include "scene/critters/CHLFlockBehaviour.h"

/// The creatures keep away from a point, within the flock's sphere.
class CHLFlockFlee : public CHLFlockBehaviour {
public:
    explicit CHLFlockFlee(const V3DVECTOR3& vPoint) : m_vPoint(vPoint) {}

    void Scatter(CHLCritterFlock& flock) override;
    void Restart(CHLCritterFlock& flock) override;
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) override;

private:
    V3DVECTOR3 m_vPoint;
};

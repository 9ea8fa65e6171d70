#pragma once

#include "scene/critters/CHLFlockBehaviour.h"

/// The creatures make for a point and stop there.
class CHLFlockArrive : public CHLFlockBehaviour {
public:
    explicit CHLFlockArrive(const V3DVECTOR3& vTarget) : m_vTarget(vTarget) {}

    /// The steering that brings the creature to the point, braking it within two body sizes of it and stopping it
    /// within one.
    static V3DVECTOR3 SteerToward(CHLCritter& critter, const V3DVECTOR3& vTarget);

    void Scatter(CHLCritterFlock& flock) override;
    void Restart(CHLCritterFlock& flock) override;
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) override;

private:
    V3DVECTOR3 m_vTarget;
};

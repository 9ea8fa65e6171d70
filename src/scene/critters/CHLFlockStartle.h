#pragma once

#include "scene/critters/CHLFlockBehaviour.h"

/// The creatures rest on the ground until the camera comes near, fly about as a flock until it has gone, and then
/// come back to land.
class CHLFlockStartle : public CHLFlockBehaviour {
public:
    enum State : int { kResting = 0, kFleeing = 1, kReturning = 2 };

    /// Nearer than this to the flock's centre, the camera startles it.
    static constexpr float kStartleDistance = 20;
    /// Farther than this, the flock comes back.
    static constexpr float kCalmDistance = 70;

    /// Without an engine, or while it has no active camera, nothing comes near.
    CHLFlockStartle(const V3DVECTOR3& vRestPoint, V3DEngine* pEngine) : m_vRestPoint(vRestPoint), m_pEngine(pEngine) {}

    void Scatter(CHLCritterFlock& flock) override;
    void Restart(CHLCritterFlock& flock) override;
    /// Without terrain the ground lies at height 0.
    void Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime) override;

    State GetState() const { return m_eState; }
    const V3DVECTOR3& GetRestPoint() const { return m_vRestPoint; }

private:
    float CameraDistance(const V3DVECTOR3& vCentre) const;
    void Rest(V3DTerrain2* pTerrain, CHLCritterFlock& flock, int iDeltaTime) const;
    void Flee(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime);
    void Return(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime);

    V3DVECTOR3 m_vRestPoint;
    V3DEngine* m_pEngine;
    State m_eState = kResting;
    bool m_bScatterPending = false;
};

/*
 * Gives each creature its own random force, with containment added to bring it back when it strays
 * outside the sphere. Neighbours play no part. Scatter leaves the least speed and the brake as the
 * creature has them.
 */
#include "scene/critters/CHLFlockWander.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"

void CHLFlockWander::Scatter(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        PlaceAtRandom(*pCritter, flock);
        SetBackwardVelocity(*pCritter, 0.5f);
    }
}

void CHLFlockWander::Restart(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters())
        pCritter->m_fBrake = 0;
}

void CHLFlockWander::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    // Seconds, because the wander rate is per second.
    const float dt = static_cast<float>(iDeltaTime) * 0.001f;
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        const V3DVECTOR3 vSteer = pCritter->Wander(dt) + pCritter->Contain(flock.GetCenter(), flock.m_fRadius);
        Fly(*pCritter, vSteer, pTerrain, pWater, iDeltaTime);
    }
}

/*
 * Steers each creature straight away from a fixed point, while containment draws it back once it
 * leaves the flock's sphere. The flight has no range limit, so it acts however far the creature is
 * from the point.
 */
#include "scene/critters/CHLFlockFlee.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"

void CHLFlockFlee::Scatter(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        PlaceAtRandom(*pCritter, flock);
        SetBackwardVelocity(*pCritter, 0.5f);
        pCritter->m_fMinSpeed = 0;
        pCritter->m_fBrake = 0;
    }
}

void CHLFlockFlee::Restart(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        pCritter->m_fMinSpeed = 0;
        pCritter->m_fBrake = 0;
    }
}

void CHLFlockFlee::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        // Containment is zero inside the sphere; outside, the 1.2 helps it outweigh a flight force
        // that is held to the maximum.
        const V3DVECTOR3 vSteer =
            pCritter->Flee(m_vPoint) + pCritter->Contain(flock.GetCenter(), flock.m_fRadius) * 1.2f;
        Fly(*pCritter, vSteer, pTerrain, pWater, iDeltaTime);
    }
}

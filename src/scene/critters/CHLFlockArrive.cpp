/*
 * Steers each creature to one fixed point and halts it there. SteerToward returns the force and
 * also writes the creature's brake, so it must run before Fly, whose Animate applies that brake in
 * the same step. It is static and keeps no state, which lets another behaviour use it for a target
 * of its own.
 */
#include "scene/critters/CHLFlockArrive.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"

#include <algorithm>

V3DVECTOR3 CHLFlockArrive::SteerToward(CHLCritter& critter, const V3DVECTOR3& vTarget)
{
    const V3DVECTOR3 vSteer = critter.Seek(vTarget);
    const float fDistance = (vTarget - critter.m_vPos).Magnitude();
    if (fDistance >= 2 * critter.m_fSize)
        return vSteer;
    if (fDistance <= critter.m_fSize) {
        // Zero steering alone would leave the creature coasting, so the full brake goes with it.
        critter.m_fBrake = 1;
        return g_vOrigin;
    }
    critter.m_fBrake = std::clamp(1 / (fDistance - 1), 0.0f, 1.0f);
    return vSteer;
}

void CHLFlockArrive::Scatter(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        PlaceAtRandom(*pCritter, flock);
        SetBackwardVelocity(*pCritter, 0.5f);
        pCritter->m_fMinSpeed = 0;
    }
}

void CHLFlockArrive::Restart(CHLCritterFlock& flock)
{
    // Positions stay as they are. Clearing the brake matters after an arrival, which leaves it at
    // 1.
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        SetBackwardVelocity(*pCritter, 0.5f);
        pCritter->m_fMinSpeed = 0;
        pCritter->m_fBrake = 0;
    }
}

void CHLFlockArrive::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters())
        Fly(*pCritter, SteerToward(*pCritter, m_vTarget), pTerrain, pWater, iDeltaTime);
}

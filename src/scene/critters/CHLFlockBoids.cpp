/*
 * Steers each creature by a weighted sum of separation, alignment, cohesion and containment, with
 * neighbour distances measured in its own body sizes. Steer is static, so another behaviour can
 * fly its creatures the same way.
 */
#include "scene/critters/CHLFlockBoids.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"

V3DVECTOR3 CHLFlockBoids::Steer(CHLCritter& critter, const CHLCritterFlock& flock)
{
    const float s = critter.m_fSize;
    // Beyond the near range the cosine limits the view: for alignment, 0.7 takes in neighbours
    // within about 45 degrees of the heading, and for cohesion, -0.15 within about 99.
    return critter.Separation(3 * s, -0.707f, flock) * 1.2f + critter.Alignment(5 * s, 0.7f, flock) * 0.8f
           + critter.Cohesion(10 * s, -0.15f, flock) + critter.Contain(flock.GetCenter(), flock.m_fRadius) * 2;
}

void CHLFlockBoids::Scatter(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        PlaceAtRandom(*pCritter, flock, true);
        SetBackwardVelocity(*pCritter, 0.5f);
        pCritter->m_fMinSpeed = 0;
    }
}

void CHLFlockBoids::Restart(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        pCritter->m_fMinSpeed = 0;
        pCritter->m_fBrake = 0;
    }
}

void CHLFlockBoids::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    // Creatures move one at a time, so later ones steer by neighbours that have already moved in
    // this step.
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters())
        Fly(*pCritter, Steer(*pCritter, flock), pTerrain, pWater, iDeltaTime);
}

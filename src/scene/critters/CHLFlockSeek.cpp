/*
 * Drives the creatures at a fixed point with a strong seeking force, a weaker random one and
 * mutual separation. They do not brake on arrival: Scatter and Restart set a least speed, which
 * Move enforces, so they fly on past the point and are steered back.
 */
#include "scene/critters/CHLFlockSeek.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"

namespace {

constexpr float kNeighbourSizes = 4;
constexpr float kBehindCos = -0.707f;

/// They never slow below half their top speed.
void KeepPace(CHLCritter& critter)
{
    critter.m_fBrake = 0;
    // A top speed of 2.4 gives a least speed of 1.2.
    critter.m_fMinSpeed = critter.m_fMaxSpeed * 0.5f;
}

} // namespace

void CHLFlockSeek::Scatter(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        PlaceAtRandom(*pCritter, flock);
        // Half to one percent of top speed for a draw between 0 and 1. It mainly gives the
        // velocity a direction, since the first Move raises it to the least speed.
        pCritter->m_vVel = pCritter->m_vDir * ((CritterDraw() + 1) * pCritter->m_fMaxSpeed * 0.005f);
        KeepPace(*pCritter);
    }
}

void CHLFlockSeek::Restart(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters())
        KeepPace(*pCritter);
}

void CHLFlockSeek::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    // Wander scales its random step by seconds, while Fly takes milliseconds.
    const float dt = static_cast<float>(iDeltaTime) * 0.001f;
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        CHLCritter& critter = *pCritter;
        const V3DVECTOR3 vSteer = critter.Seek(m_vTarget) * 2 + critter.Wander(dt) * 0.4f
                                  + critter.Separation(kNeighbourSizes * critter.m_fSize, kBehindCos, flock);
        Fly(critter, vSteer, pTerrain, pWater, iDeltaTime);
    }
}

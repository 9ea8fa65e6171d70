/*
 * Takes a flock through resting, fleeing and returning, driven by the camera's distance from the
 * flock's centre. Tick refreshes the rest point and then runs the step for the current state.
 * Fleeing borrows the steering of the boids behaviour, and returning that of the arriving one. The
 * limits of 20 and 70 lie apart so that a camera hovering at one of them does not flip the state
 * on every step.
 */
#include "scene/critters/CHLFlockStartle.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/core/V3DEngine.h"
#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLFlockArrive.h"
#include "scene/critters/CHLFlockBoids.h"
#include "terrain/land/V3DTerrain2.h"

#include <limits>
#include <utility>

namespace {

float GroundAt(const V3DTerrain2* pTerrain, const V3DVECTOR3& vPos)
{
    return pTerrain ? pTerrain->GetPosHeight(vPos) : 0.0f;
}

/// On the ground, still.
void Land(CHLCritter& critter, const V3DTerrain2* pTerrain)
{
    // Changes the height alone. Rest zeroes the velocity itself, and Return calls this for
    // creatures that have already stopped.
    critter.m_vPos.y = GroundAt(pTerrain, critter.m_vPos);
}

} // namespace

void CHLFlockStartle::Scatter(CHLCritterFlock& flock)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        TurnAtRandom(*pCritter);
        // Up to three times the top speed, which the next Move cuts back to the top speed.
        // Positions are left alone, so the flock takes off from where it is.
        SetBackwardVelocity(*pCritter, 3);
        pCritter->m_fMinSpeed = 0;
        pCritter->m_fBrake = 0;
    }
}

void CHLFlockStartle::Restart(CHLCritterFlock& /*flock*/) {}

float CHLFlockStartle::CameraDistance(const V3DVECTOR3& vCentre) const
{
    const V3DCameraBase* pCamera = m_pEngine ? m_pEngine->GetActiveCamera() : nullptr;
    // Infinity fails the startle test and passes the calm one, so a fleeing flock returns once
    // there is no camera.
    return pCamera ? (pCamera->GetPos() - vCentre).Magnitude() : std::numeric_limits<float>::infinity();
}

void CHLFlockStartle::Tick(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    const V3DVECTOR3& vCentre = flock.GetCenter();
    // Follows the centre and the ground on every tick, replacing the point given to the
    // constructor.
    m_vRestPoint = {vCentre.x, GroundAt(pTerrain, vCentre), vCentre.z};
    if (m_eState == kResting)
        Rest(pTerrain, flock, iDeltaTime);
    // This also holds while returning, so a camera that comes near again sets the flock off anew.
    // A startled flock flies in the same tick.
    if (m_eState != kFleeing && CameraDistance(vCentre) < kStartleDistance) {
        m_eState = kFleeing;
        m_bScatterPending = true;
    }
    if (m_eState == kFleeing)
        Flee(pTerrain, pWater, flock, iDeltaTime);
    else if (m_eState == kReturning)
        Return(pTerrain, pWater, flock, iDeltaTime);
}

void CHLFlockStartle::Rest(V3DTerrain2* pTerrain, CHLCritterFlock& flock, int iDeltaTime) const
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        Land(*pCritter, pTerrain);
        pCritter->m_vVel = g_vOrigin;
        pCritter->Animate(iDeltaTime, CHLCritter::kResting);
    }
}

void CHLFlockStartle::Flee(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    // Reads and clears the flag at once, so the random turn happens once per startle.
    if (std::exchange(m_bScatterPending, false))
        Scatter(flock);
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters())
        Fly(*pCritter, CHLFlockBoids::Steer(*pCritter, flock), pTerrain, pWater, iDeltaTime);
    if (CameraDistance(flock.GetCenter()) > kCalmDistance)
        m_eState = kReturning;
}

void CHLFlockStartle::Return(V3DTerrain2* pTerrain, V3DTerrainWater* pWater, CHLCritterFlock& flock, int iDeltaTime)
{
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters())
        Fly(*pCritter, CHLFlockArrive::SteerToward(*pCritter, m_vRestPoint), pTerrain, pWater, iDeltaTime);

    // An empty flock counts as still and goes straight to rest. Creatures that have stopped are
    // landed while others are still on their way.
    bool bAllStill = true;
    for (const std::unique_ptr<CHLCritter>& pCritter : flock.GetCritters()) {
        if (pCritter->m_vVel == g_vOrigin)
            Land(*pCritter, pTerrain);
        else
            bAllStill = false;
    }
    if (bAllStill)
        m_eState = kResting;
}

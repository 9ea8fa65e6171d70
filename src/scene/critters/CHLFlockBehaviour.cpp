/*
 * Supplies the starting moves and the end of the step that the concrete behaviours share, and
 * builds a behaviour from its number. A behaviour works out one steering force per creature and
 * hands it to Fly, which takes the creature through animation and avoidance. The helpers keep no
 * state of their own and write straight into the creature.
 */
#include "scene/critters/CHLFlockBehaviour.h"

#include "scene/critters/CHLCritter.h"
#include "scene/critters/CHLCritterFlock.h"
#include "scene/critters/CHLFlockArrive.h"
#include "scene/critters/CHLFlockBoids.h"
#include "scene/critters/CHLFlockFlee.h"
#include "scene/critters/CHLFlockSeek.h"
#include "scene/critters/CHLFlockStartle.h"
#include "scene/critters/CHLFlockWander.h"

#include <cmath>

void CHLFlockBehaviour::PlaceAtRandom(CHLCritter& critter, const CHLCritterFlock& flock, bool bAnyPitch)
{
    const float x = CritterDraw();
    const float y = CritterDraw();
    const float z = CritterDraw();
    // For draws between 0 and 1 the offset reaches half the radius either way, so a radius of 20
    // gives -10 to 10 on each axis.
    critter.m_vPos = flock.GetCenter() + V3DVECTOR3(x - 0.5f, y - 0.5f, z - 0.5f) * flock.m_fRadius;
    if (bAnyPitch) {
        const float dx = CritterDraw();
        const float dy = CritterDraw();
        const float dz = CritterDraw();
        critter.SetHeading(CritterNormalize({dx - 0.5f, dy - 0.5f, dz - 0.5f}), 0);
    } else {
        TurnAtRandom(critter);
    }
}

void CHLFlockBehaviour::TurnAtRandom(CHLCritter& critter)
{
    const float x = CritterDraw();
    const float y = CritterDraw();
    const float z = CritterDraw();
    V3DVECTOR3 vDir = CritterNormalize({x - 0.5f, y - 0.5f, z - 0.5f});
    // Folds the lower directions onto the upper ones: (0.6, -0.8, 0) becomes (0.6, 0.8, 0), still
    // of unit length.
    vDir.y = std::fabs(vDir.y);
    critter.SetHeading(vDir, 0);
}

void CHLFlockBehaviour::SetBackwardVelocity(CHLCritter& critter, float fScale)
{
    // A draw below 1 makes the factor negative: 0.25 at top speed 2.4 and scale 0.5 gives -0.9
    // along the heading.
    critter.m_vVel = critter.m_vDir * ((CritterDraw() - 1) * critter.m_fMaxSpeed * fScale);
}

void CHLFlockBehaviour::Fly(CHLCritter& critter, const V3DVECTOR3& vSteer, V3DTerrain2* pTerrain,
                            V3DTerrainWater* pWater, int iDeltaTime)
{
    // The force goes in first because Animate moves and banks by it. Avoid comes last and bends
    // the velocity with which the next step starts.
    critter.SetSteer(vSteer);
    critter.Animate(iDeltaTime, CHLCritter::kFlying);
    critter.Avoid(pTerrain, pWater, iDeltaTime);
}

std::unique_ptr<CHLFlockBehaviour> CreateFlockBehaviour(int iKind, const V3DVECTOR3& vPoint, V3DEngine* pEngine)
{
    switch (iKind) {
    case CHLFlockBehaviour::kWander: return std::make_unique<CHLFlockWander>();
    case CHLFlockBehaviour::kSeek: return std::make_unique<CHLFlockSeek>(vPoint);
    case CHLFlockBehaviour::kArrive: return std::make_unique<CHLFlockArrive>(vPoint);
    case CHLFlockBehaviour::kBoids: return std::make_unique<CHLFlockBoids>();
    case CHLFlockBehaviour::kFlee: return std::make_unique<CHLFlockFlee>(vPoint);
    case CHLFlockBehaviour::kStartle: return std::make_unique<CHLFlockStartle>(vPoint, pEngine);
    default: return nullptr;
    }
}

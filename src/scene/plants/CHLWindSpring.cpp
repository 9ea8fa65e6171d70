#include "scene/plants/CHLWindSpring.h"

void CHLWindSpring::Step(int dt)
{
    const float t = dt * 0.001f;

    // The spring pulls from where the displacement is heading, which keeps large steps from overshooting.
    const V3DVECTOR3 vPredicted = vPos + vVelocity * t;
    vSpringForce = vPredicted * -(fStiffness + fStiffness2) - vVelocity * fDamping;
    vTotalForce = vSpringForce + vExternalForce;
    vAcceleration = vTotalForce / fMass;

    // The mean of the old and the new velocity carries the displacement.
    const V3DVECTOR3 vNewVelocity = vVelocity + vAcceleration * t;
    vVelocity = (vNewVelocity + vVelocity) * 0.5f;
    vPos = vPos + vVelocity * t;
}

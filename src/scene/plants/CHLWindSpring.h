#pragma once

#include "foundation/math/V3DVector.h"

/// The wind over the grass: a damped spring that an outside force pushes. Its displacement is what the blades show.
struct CHLWindSpring {
    /// Moves it on by dt milliseconds under the present external force.
    void Step(int dt);

    V3DVECTOR3 vPos;
    V3DVECTOR3 vVelocity;
    V3DVECTOR3 vAcceleration;
    V3DVECTOR3 vSpringForce;
    V3DVECTOR3 vExternalForce;
    V3DVECTOR3 vTotalForce;
    float fMass = 0.1f;
    float fStiffness = 2.0f;
    float fStiffness2 = 0.0f;
    float fDamping = 0.1f;
};

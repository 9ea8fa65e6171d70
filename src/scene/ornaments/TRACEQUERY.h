#pragma once

#include "foundation/math/V3DVector.h"

/// Where a query's ray first met something.
struct TRACEHIT {
    V3DVECTOR3 vPoint;
    V3DVECTOR3 vPointAgain;
    V3DVECTOR3 vNormal;
    float fFraction = 1.0f; ///< the caller sets the farthest that counts
};

/// What the ray met there.
struct TRACECONTACT {
    enum Kind : int { Scenery = 2, Tree = 7 };

    int iKind = 0;
    float fZero = 0;
    float fFraction = 0;
    V3DVECTOR3 vNormal;
};

/// A ray into the stage, with the two records that a hit fills.
struct TRACEQUERY {
    V3DVECTOR3 vStart;
    V3DVECTOR3 vDelta;
    TRACEHIT* pHit = nullptr;
    TRACECONTACT* pContact = nullptr;
};

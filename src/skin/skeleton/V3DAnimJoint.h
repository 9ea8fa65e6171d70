#pragma once

#include "skin/skeleton/V3DJoint.h"

/// A joint that tracks move. They go to its bone directly, so the joint itself adds nothing.
class V3DAnimJoint : public V3DJoint {
public:
    V3DAnimJoint() : V3DJoint(V3DJointType::Anim) {}

    V3DMATRIX4& GetMatrix(V3DMATRIX4& matOut) const override { return matOut = g_matIdentity; }
};

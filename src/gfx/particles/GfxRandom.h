#pragma once

#include "engine/math/V3DRotation.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"

// Each of these is one draw. The order of draws decides what an effect looks like, so two never share an expression.

/// 0 to 1.
inline float GfxRandomUnit()
{
    return static_cast<float>(VRand()) / kRandMax;
}

inline float GfxRandomBetween(float from, float to)
{
    return V3DLerp(from, to, GfxRandomUnit());
}

/// One channel of a colour between two others.
inline int GfxRandomChannel(int (*channel)(V3DCOLOR), V3DCOLOR from, V3DCOLOR to)
{
    return V3DClampChannel(GfxRandomBetween(static_cast<float>(channel(from)), static_cast<float>(channel(to))));
}

/// -1 to 1.
inline float GfxRandomSigned()
{
    return 2 * GfxRandomUnit() - 1;
}

/// About a unit axis, by anything up to a whole turn.
inline V3DQUATERNION GfxRandomTurn(const V3DVECTOR3& axis)
{
    return AxisAngleToQuat(axis, GfxRandomUnit() * 2 * kPi);
}

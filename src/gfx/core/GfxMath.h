#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"

#include <optional>

struct GFX_KEY_POINT;

inline constexpr float kGfxSecondsPerMs = 0.001f;
inline constexpr float kGfxMsPerSecond = 1000.0f;

/// Truncates toward zero. What no int can hold gives the nearest one, and not-a-number gives 0.
int GfxTruncate(float value);

/// Each channel by itself, truncated.
V3DCOLOR GfxLerpColor(V3DCOLOR from, V3DCOLOR to, float t);

/// The rotation whose z axis is the unit vector, and which stands upright unless that points straight up or down.
V3DMATRIX4 GfxFacingMatrix(const V3DVECTOR3& forward, const V3DVECTOR3& position = g_vOrigin);

/// What turns one unit vector onto another; nothing when they are within 5 degrees of one line.
std::optional<V3DQUATERNION> GfxRotationBetween(const V3DVECTOR3& from, const V3DVECTOR3& to);

/// Its direction and position, after its 2D rotation about the axis. Its scale is left out.
V3DMATRIX4 KeyPointToMatrix(const GFX_KEY_POINT& key, const V3DVECTOR3& axis = g_vAxisZ);

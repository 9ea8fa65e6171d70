#pragma once

#include "foundation/math/V3DVector.h"

class V3DGFXEx;

/// When placed effects and sounds play, by the world's day-night factor.
enum class OrnamentMode : int { ByDay = 0, ByNight = 1, Always = 2 };

/// Exactly at the middle of the day-night factor only what plays always is on; an unknown mode is never on.
bool IsActive(OrnamentMode mode, float fDayNight);

/// Starts an effect and fades it in, or fades it out and stops it once it is clear. A fade that already runs that way
/// goes on as it is. A null effect is passed over.
void FadeGfx(V3DGFXEx* pEffect, bool bIn, float fAlpha, int iTime);

/// A stopped effect, or one that has faded out, can go.
bool HasFadedOut(const V3DGFXEx& effect);

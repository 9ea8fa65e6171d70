#pragma once

#include "TBFWEditorLib/assembly/FWPropertyRow.h"
#include "foundation/math/V3DVector.h"

// What the two kinds of modifier share: their two settings as a dialog edits them, and their random directions.

inline constexpr float kDefaultFlightSpeed = 20.0f;
inline constexpr float kDefaultFlightDrag = 1.0f;

/// The initial speed, then the drag.
void FillFlightParams(FWPropertyRows& rows, float fSpeed, float fDrag);
void TakeFlightParams(const FWPropertyRows& rows, float& fSpeed, float& fDrag);

/// Each component drawn from the engine generator between −1 and 1.
V3DVECTOR3 RandomVector();

#pragma once

#include "foundation/math/V3DColor.h"

// The built-in look of the controls: plain rectangles and text, no images.
namespace vuilook {
inline constexpr V3DCOLOR kDialogBack = 0xE0303840;
inline constexpr V3DCOLOR kDialogEdge = 0xFF8090A0;
inline constexpr V3DCOLOR kFace = 0xFF505C68;
inline constexpr V3DCOLOR kFacePressed = 0xFF2C343C;
inline constexpr V3DCOLOR kEdge = 0xFFA0B0C0;
inline constexpr V3DCOLOR kWell = 0xFF182028;
inline constexpr V3DCOLOR kText = 0xFFFFFFFF;
inline constexpr V3DCOLOR kDisabledText = 0xFF808890;
inline constexpr V3DCOLOR kSelection = 0xFF3060A0;
inline constexpr V3DCOLOR kMark = 0xFFFFD040;
inline constexpr V3DCOLOR kFillBlue = 0xFF2050E0;
inline constexpr V3DCOLOR kFillRed = 0xFFE02020;
/// Room between a control's edge and its text.
inline constexpr int kPadding = 4;
} // namespace vuilook

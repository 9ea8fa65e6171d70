#pragma once

/// Effect files hold these numbers.
enum class GfxCtrlType : int {
    Move = 100,
    SelfRotate,
    AxisRotate,
    AxisRevolve,
    Centrifugal,
    ColorChange,
    ScaleChange,
    NoiseColor,
    ColorTrans,
    NoiseScale,
    CurveMove,
    ScaleTrans,
    NoiseBase,
};

/// The properties of a controller's own type count up from this id.
inline constexpr int kGfxCtrlPropFirst = 10000;

// Its time window, in milliseconds.
inline constexpr int kGfxCtrlPropStartTime = 20000;
inline constexpr int kGfxCtrlPropEndTime = 20001;

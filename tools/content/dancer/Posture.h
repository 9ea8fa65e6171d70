#pragma once

#include "content/dancer/Rig.h"

#include <array>

/// The turn of a part of the trunk against the one below. Angles are degrees, here and in all of a posture.
struct Turn {
    float bow = 0;   ///< forward
    float twist = 0; ///< to her right
    float lean = 0;  ///< to her right
};

/// The same numbers make mirror images on her two sides.
struct Arm {
    float raise = 16; ///< 0 hangs down, 90 is level, 180 points up
    float swing = 0;  ///< whither it is raised: 0 to the side, 90 to the front
    float bend = 22;  ///< of the elbow
    float roll = 0;   ///< whither the elbow bends, in a level arm to the side: 0 to the front, 90 up, -90 down
};

/// Where a foot is, from the ground below her. The knee finds its own place.
struct Foot {
    float out = 0.10f;
    float lift = 0;
    float forward = 0;
};

/// How she stands at one moment; by default, at ease. It holds nothing but floats, which are blended one by one.
struct Posture {
    float spin = 0;               ///< of all of her, to her right
    V3DVECTOR3 shift = {0, 0, 0}; ///< of the hips
    float bounce = 0.03f;         ///< how deep her knees give on each beat
    Turn hips = {};
    Turn chest = {};
    Turn head = {};
    Arm leftArm = {};
    Arm rightArm = {};
    Foot leftFoot = {};
    Foot rightFoot = {};

    Posture Mirrored() const;
    Posture Spun(float degrees) const;
};

/// Each bone's matrix in the model's space.
using BoneMatrices = std::array<V3DMATRIX4, rig::kBoneCount>;

/// Her hair hangs as it does at rest.
BoneMatrices Solve(const Posture& posture);

/// Lets her hair trail behind the way that her head has come since `earlier`.
void SwingHair(BoneMatrices& bones, const BoneMatrices& earlier);

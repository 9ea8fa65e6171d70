#pragma once

#include "platform/physics/desc/NxJointDesc.h"

#include <optional>

namespace physics {

enum class NxCombineMode { Average, Minimum, Multiply, Maximum };

/// How the surfaces of a scene's material rub and bounce, as a scene makes its materials from it.
struct NxMaterialDesc {
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float anisotropicDynamicFriction = 0.0f;
    float anisotropicStaticFriction = 0.0f;
    NxVec3 anisotropyDirection = kAxisX;
    std::uint32_t flags = 0;
    NxCombineMode frictionCombineMode = NxCombineMode::Average;
    NxCombineMode restitutionCombineMode = NxCombineMode::Average;
    std::optional<NxSpring> spring;
};

} // namespace physics

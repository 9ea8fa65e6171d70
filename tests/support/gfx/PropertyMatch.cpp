/*
 * Compares two properties by the type of the expected one, converting the actual value to it, and
 * adds `where` to each failure.
 */
#include "support/gfx/PropertyMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

void ExpectPropertyValue(const GFX_PROPERTY& actual, const GFX_PROPERTY& expected, const std::string& where,
                         bool bSameType)
{
    // An empty property ends the comparison here, before any conversion.
    ASSERT_FALSE(actual.IsEmpty()) << where;
    if (bSameType) {
        EXPECT_EQ(actual.GetType(), expected.GetType()) << where;
    }
    switch (expected.GetType()) {
    case GfxValueType::Float:
        // The tolerance grows with the value but not below 1e-4: it is 0.05 for 500 and 0.0001 for
        // 0.2.
        EXPECT_NEAR(actual.ToFloat(), expected.ToFloat(), 1e-4f * std::max(1.0f, std::abs(expected.ToFloat())))
            << where;
        break;
    case GfxValueType::Vector: EXPECT_LT(V3DMagnitude(actual.ToVector() - expected.ToVector()), 1e-4f) << where; break;
    case GfxValueType::Quaternion: {
        const V3DQUATERNION a = actual.ToQuaternion(), b = expected.ToQuaternion();
        // Compares the components, so a quaternion and its negative differ although they are the
        // same rotation.
        EXPECT_LT(std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w), 1e-4f)
            << where;
        break;
    }
    case GfxValueType::Bool: EXPECT_EQ(actual.ToBool(), expected.ToBool()) << where; break;
    case GfxValueType::Text:
    case GfxValueType::TexturePath:
    case GfxValueType::ModelPath:
    case GfxValueType::SoundPath:
    case GfxValueType::EffectPath:
    case GfxValueType::FramePath: EXPECT_STREQ(actual.ToText().c_str(), expected.ToText().c_str()) << where; break;
    // The remaining types must match exactly as unsigned numbers.
    default: EXPECT_EQ(actual.ToUnsigned(), expected.ToUnsigned()) << where;
    }
}

/*
 * Lets tests compare math values with a tolerance and read the components when they differ.
 * GoogleTest finds PrintTo by the argument's type, so a test has to include these declarations to
 * get the readable output.
 */
#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"

#include <gmock/gmock.h>

#include <iosfwd>

// Absolute, so it suits values of modest size. From 1024 upwards neighbouring floats lie further
// apart than this, and only equal values match.
inline constexpr float kMathTolerance = 1e-4f;

// Every component lies within the tolerance: `EXPECT_THAT(camera.GetPos(), IsNear(V3DVECTOR3(0, 1, -5)));`
testing::Matcher<const V3DVECTOR3&> IsNear(const V3DVECTOR3& expected, float tolerance = kMathTolerance);
testing::Matcher<const V3DVECTOR4&> IsNear(const V3DVECTOR4& expected, float tolerance = kMathTolerance);
testing::Matcher<const V3DQUATERNION&> IsNear(const V3DQUATERNION& expected, float tolerance = kMathTolerance);
testing::Matcher<const V3DCOLORVALUE&> IsNear(const V3DCOLORVALUE& expected, float tolerance = kMathTolerance);
testing::Matcher<const V3DMATRIX4&> IsNear(const V3DMATRIX4& expected, float tolerance = kMathTolerance);

// Failures show components instead of bytes.
void PrintTo(const V3DVECTOR3& value, std::ostream* out);
void PrintTo(const V3DVECTOR4& value, std::ostream* out);
void PrintTo(const V3DQUATERNION& value, std::ostream* out);
void PrintTo(const V3DCOLORVALUE& value, std::ostream* out);
void PrintTo(const V3DMATRIX4& value, std::ostream* out);

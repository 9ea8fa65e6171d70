/*
 * Checks how V3DFrustum sorts spheres and boxes against two opposed planes, and that a disabled
 * plane stops counting until the planes are initialised afresh.
 */
#include "engine/math/V3DFrustum.h"

#include <gtest/gtest.h>

namespace {

/// The space between x = 0 and x = 10.
V3DFrustum Slab()
{
    V3DFrustum slab;
    EXPECT_TRUE(slab.Init(2));
    slab.SetPlane(0, {g_vAxisX, 0});
    // A point is in front when its dot product with the normal is above the second number: x = 5
    // gives -5, above -10.
    slab.SetPlane(1, {-g_vAxisX, -10});
    return slab;
}

TEST(Frustum, TellsInsideFromCrossingAndOutside)
{
    const V3DFrustum slab = Slab();
    const std::pair<float, V3DSide> cases[] = {{-2, V3DSide::Behind},
                                               {0.5f, V3DSide::Crossing},
                                               {5, V3DSide::Front},
                                               {10.5f, V3DSide::Crossing},
                                               {12, V3DSide::Behind}};
    for (const auto& [x, side] : cases) {
        EXPECT_EQ(slab.SphereInFrustum({x, 0, 0}, 1), side) << x;
        EXPECT_EQ(slab.AABBInFrustum({x - 1, -1, -1}, {x + 1, 1, 1}), side) << x;
    }
}

TEST(Frustum, IgnoresADisabledPlaneUntilTheNextInit)
{
    V3DFrustum slab = Slab();
    slab.EnablePlane(1, false);
    // A count of -1 succeeds but keeps plane 1 disabled; Init(2) enables it again with its old
    // values.
    EXPECT_TRUE(slab.Init(-1));
    EXPECT_EQ(slab.SphereInFrustum({12, 0, 0}, 1), V3DSide::Front);
    EXPECT_TRUE(slab.Init(2));
    EXPECT_EQ(slab.SphereInFrustum({12, 0, 0}, 1), V3DSide::Behind);
}

} // namespace

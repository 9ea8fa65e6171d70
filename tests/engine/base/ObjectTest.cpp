/*
 * Checks how an object's name is replaced and cleared.
 */
#include "engine/base/V3DObject.h"

#include <gtest/gtest.h>

TEST(V3DObject, TakesItsOwnNameAndNull)
{
    V3DObject object;
    EXPECT_EQ(object.GetClassID(), V3DClassID::Unknown);
    object.SetName("left hand");
    // The argument points into the name being replaced, just past "left ".
    object.SetName(object.GetName().c_str() + 5);
    EXPECT_STREQ(object.GetName(), "hand");
    object.SetName(nullptr);
    EXPECT_TRUE(object.GetName().IsEmpty());
}

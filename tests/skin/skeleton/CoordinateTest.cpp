/*
 * Builds small trees of coordinates on the stack and checks where they end up after moves, turns,
 * a change of parent and the death of a relative. Both world and parent-relative values are read,
 * because setting one has to bring the other along.
 */
#include "skin/skeleton/V3DCoordinate.h"
#include "support/foundation/MathMatchers.h"

namespace {

TEST(Coordinate, CarriesItsDescendantsWhenMovedAndTurned)
{
    V3DCoordinate parent, child, grandchild;
    parent.AddChild(&child);
    child.AddChild(&grandchild);
    child.SetRelativePos({1, 0, 0});
    grandchild.MoveRelative({0, 2, 0});

    parent.Move({0, 0, 5});
    EXPECT_THAT(grandchild.GetPos(), IsNear(V3DVECTOR3(1, 2, 5)));
    // Facing x with y up sends the local z axis to x and the local x axis to -z. The grandchild's
    // offset (1, 2, 0) becomes (0, 2, -1), which from (0, 0, 5) gives (0, 2, 4).
    parent.SetDirAndUp(g_vAxisX, g_vAxisY);
    EXPECT_THAT(grandchild.GetPos(), IsNear(V3DVECTOR3(0, 2, 4)));
    EXPECT_THAT(grandchild.GetDir(), IsNear(g_vAxisX));
    EXPECT_THAT(child.GetRelativeTM(), IsNear(V3DTranslate(1, 0, 0)));

    child.SetPos({3, 0, 5});
    EXPECT_THAT(child.GetRelativeTM().GetPosition(), IsNear(V3DVECTOR3(0, 0, 3)));
}

TEST(Coordinate, TurnsInPlaceOnlyAboutItsOwnAxis)
{
    V3DCoordinate object;
    object.SetPos({1, 0, 0});
    object.RotateY(kHalfPi, true);
    EXPECT_THAT(object.GetPos(), IsNear(V3DVECTOR3(1, 0, 0)));
    object.RotateY(kHalfPi, false);
    EXPECT_THAT(object.GetPos(), IsNear(V3DVECTOR3(0, 0, -1)));
    EXPECT_THAT(object.GetDir(), IsNear(-g_vAxisZ));
    EXPECT_EQ(object.GetRelativeTM(), object.GetAbsoluteTM());
}

TEST(Coordinate, AChildAddedElsewhereLeavesItsOldParent)
{
    V3DCoordinate first, second;
    {
        V3DCoordinate child;
        first.AddChild(&child);
        second.AddChild(&child);
        EXPECT_EQ(child.GetParent(), &second);
        first.Move({1, 0, 0});
        EXPECT_THAT(child.GetPos(), IsNear(g_vOrigin));
        second.Move({0, 1, 0});
        EXPECT_THAT(child.GetPos(), IsNear(g_vAxisY));
    }
    // The child is dead by now, so these moves would reach a destroyed object if either parent
    // still held a link to it.
    first.Move({1, 0, 0});
    second.Move({1, 0, 0});
}

TEST(Coordinate, OutlivesItsParentAndItsChildren)
{
    V3DCoordinate survivor;
    {
        V3DCoordinate parent, child;
        parent.AddChild(&survivor);
        survivor.AddChild(&child);
        parent.SetPos({1, 2, 3});
    }
    EXPECT_EQ(survivor.GetParent(), nullptr);
    // The orphan has kept the world position (1, 2, 3) that its parent gave it.
    survivor.Move({1, 0, 0});
    EXPECT_THAT(survivor.GetPos(), IsNear(V3DVECTOR3(2, 2, 3)));
}

} // namespace

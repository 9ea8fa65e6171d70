/*
 * Builds groups of rectangles and polygons and checks that the group's box, handles, outline and
 * fill follow from its members. A move shifts the members by whole pixels, while a resize places
 * them by their fractions of the group's box. The last test covers ownership, which passes from
 * the group to a chain and back. RecalcLayout runs after the members are added and before a
 * group's box is read.
 */
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

/// A group of a rectangle 21 wide and a narrow one 3 in from its left edge.
std::unique_ptr<FWGlyphComposite> MakeGroup()
{
    auto pGroup = std::make_unique<FWGlyphComposite>();
    pGroup->AddTail(MakeRectangle({0, 0, 21, 10}));
    pGroup->AddTail(MakeRectangle({3, 0, 10, 10}));
    pGroup->RecalcLayout();
    AttachGraphFirework(*pGroup);
    return pGroup;
}

VRect RectOfMember(const FWGlyphComposite& group, int index)
{
    // GetNext advances the position it is given, so index steps lead to the member; index must be
    // below the member count.
    FWGlyphPos position = group.GetHeadPosition();
    for (int i = 0; i < index; ++i)
        group.GetNext(position);
    return group.GetAt(position)->GetRect();
}

TEST(FWGlyphComposite, IsTheUnionOfItsMembersAndNeverTurns)
{
    const auto pGroup = MakeGroup();
    EXPECT_EQ(pGroup->GetRect(), (VRect{0, 0, 21, 10}));
    // The handles reach 3 pixels beyond the box on each side. HitTest uses this larger box, whose
    // right edge at 24 is already outside.
    EXPECT_EQ(pGroup->GetBoundingRect(), (VRect{-3, -3, 24, 13}));
    EXPECT_TRUE(pGroup->HitTest({-3, 12}));
    EXPECT_FALSE(pGroup->HitTest({24, 0}));

    // Neither a turned member nor an angle set on the group itself gives the group an angle, so
    // its handles stay on the upright box.
    pGroup->GetHead()->SetAngle(1.0);
    pGroup->SetAngle(0.5);
    EXPECT_EQ(pGroup->GetAngle(), 0.0);

    // Handles run anticlockwise on the board from the bottom-left corner.
    EXPECT_EQ(pGroup->GetHandlePoint(1), (FWPoint{0, 10}));
    // Half of 21 is cut to 10, so the middle handles of the long sides lie half a pixel left of
    // the true centre.
    EXPECT_EQ(pGroup->GetHandlePoint(4), (FWPoint{10, 0}));
    EXPECT_EQ(pGroup->GetHandlePoint(6), (FWPoint{21, 5}));
    EXPECT_EQ(pGroup->GetHandlePoint(8), (FWPoint{10, 10}));
}

TEST(FWGlyphComposite, MovesEveryMemberByExactlyTheSamePixels)
{
    // Placed by its fraction 3/21, the narrow rectangle would land at -3.99999976 and be cut to -3.
    const auto pGroup = MakeGroup();
    pGroup->SetRect(-7, 0, 14, 10);
    EXPECT_EQ(RectOfMember(*pGroup, 0), (VRect{-7, 0, 14, 10}));
    EXPECT_EQ(RectOfMember(*pGroup, 1), (VRect{-4, 0, 3, 10}));

    // The centre of -7 to 14 is 3 in whole pixels, so going to 10 adds 7 and brings the narrow
    // rectangle back from -4 to 3.
    pGroup->MoveCenterTo(10, 5);
    EXPECT_EQ(RectOfMember(*pGroup, 1), (VRect{3, 0, 10, 10}));
}

TEST(FWGlyphComposite, ResizesItsMembersAboutItsEdgesByTheirFractions)
{
    const auto pGroup = MakeGroup();
    // The narrow rectangle spans 3/21 to 10/21 of the width, which is 6 to 20 of 42.
    pGroup->SetRect(0, 0, 42, 20);
    EXPECT_EQ(RectOfMember(*pGroup, 0), (VRect{0, 0, 42, 20}));
    EXPECT_EQ(RectOfMember(*pGroup, 1), (VRect{6, 0, 20, 20}));

    // Handle 1 drags the left and bottom sides; past the right side it is refused, as is a box under 3 wide.
    pGroup->MoveHandle(1, 50, 30);
    EXPECT_EQ(pGroup->GetRect(), (VRect{0, 0, 42, 20}));
    // A left side at 40 would leave a box only 2 wide.
    pGroup->MoveHandle(2, 40, 0);
    EXPECT_EQ(pGroup->GetRect(), (VRect{0, 0, 42, 20}));
    pGroup->MoveHandle(1, 21, 10);
    EXPECT_EQ(pGroup->GetRect(), (VRect{21, 0, 42, 10}));
    EXPECT_EQ(RectOfMember(*pGroup, 1), (VRect{24, 0, 31, 10}));
}

TEST(FWGlyphComposite, ItsOutlineHoldsTheContoursOfEveryMember)
{
    FWGlyphComposite group;
    group.AddTail(MakeRectangle({0, 0, 20, 20}));
    group.AddTail(MakePolygon({{40, 0}, {60, 0}, {60, 20}}));
    // Two vertices enclose no area, so this member adds no contour: three members, two contours.
    group.AddTail(MakePolygon({{0, 0}, {1, 1}}));
    group.RecalcLayout();
    EXPECT_EQ(group.CreateOutline()->GetContours().size(), 2u);
    group.BuildFillMesh();
    EXPECT_TRUE(Covers(group.GetFillMesh(), 10, 10));
    EXPECT_TRUE(Covers(group.GetFillMesh(), 58, 5));
    EXPECT_FALSE(Covers(group.GetFillMesh(), 30, 10));
}

TEST(FWGlyphComposite, HandsItsMembersOverOrDeletesThem)
{
    const auto pGroup = MakeGroup();
    FWGlyph* const pSecond = pGroup->GetTail();
    EXPECT_EQ(pGroup->GetAt(pGroup->Find(pSecond)), pSecond);
    // The search includes the position it starts from and runs toward the tail, so the head is not
    // found from there.
    EXPECT_EQ(pGroup->Find(pSecond, pGroup->GetTailPosition()), pGroup->GetTailPosition());
    EXPECT_EQ(pGroup->Find(pGroup->GetHead(), pGroup->GetTailPosition()), nullptr);

    // The chain now owns the members, so pSecond stays valid although the group is empty.
    FWGlyphChain members = pGroup->RemoveAll();
    EXPECT_EQ(members.GetCount(), 2);
    EXPECT_FALSE(pGroup->HasChildren());
    EXPECT_EQ(members.GetTail().get(), pSecond);

    pGroup->AddHead(std::move(members.GetHead()));
    EXPECT_EQ(pGroup->GetCount(), 1);
    pGroup->DeleteAll();
    EXPECT_EQ(pGroup->GetCount(), 0);
}

} // namespace

/*
 * Checks how a polygon fills, is hit, gains and loses vertices, turns and resizes. Handle n is
 * vertex n, counted from 1, so the handle points serve as the polygon's shape on the board.
 * Editing a turned polygon writes the turn into its vertices and sets the angle back to zero,
 * which a table of edits checks against the points shown before.
 */
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

#include <numbers>
#include <vector>

namespace {

// Reads the points as they are shown, with any turn applied, so lists taken before and after an
// edit can be compared directly.
std::vector<FWPoint> HandlesOf(const FWGlyph& glyph)
{
    std::vector<FWPoint> handles;
    for (int handle = 1; handle <= glyph.GetHandleCount(); ++handle)
        handles.push_back(glyph.GetHandlePoint(handle));
    return handles;
}

VRect BoxOf(const std::vector<FWPoint>& points)
{
    return GetPointsBoundingRect(points.data(), static_cast<int>(points.size()));
}

TEST(FWGlyphPolygon, FillsItsVerticesFromTheThirdOn)
{
    // Two vertices enclose nothing, so both the outline and the mesh stay empty.
    const auto pLine = MakePolygon({{0, 0}, {40, 0}});
    EXPECT_TRUE(pLine->CreateOutline()->GetContours().empty());
    pLine->BuildFillMesh();
    EXPECT_TRUE(pLine->GetFillMesh().aIndices.empty());

    const auto pTriangle = MakePolygon({{0, 0}, {40, 0}, {0, 40}});
    pTriangle->BuildFillMesh();
    EXPECT_TRUE(Covers(pTriangle->GetFillMesh(), 10, 10));
    // The slanted side runs along x + y = 40, and 30 + 30 lies beyond it.
    EXPECT_FALSE(Covers(pTriangle->GetFillMesh(), 30, 30));
}

TEST(FWGlyphPolygon, IsHitAHandlesReachOutsideItsEdges)
{
    const auto pPolygon = MakePolygon({{0, 0}, {100, 0}, {100, 10}, {0, 10}});
    EXPECT_TRUE(pPolygon->HitTest({50, 5}));
    EXPECT_TRUE(pPolygon->HitTest({50, -2}));
    EXPECT_FALSE(pPolygon->HitTest({50, -4}));
    EXPECT_TRUE(pPolygon->HitTest({50, 12}));
    EXPECT_FALSE(pPolygon->HitTest({50, 14}));
}

TEST(FWGlyphPolygon, ACopiedVertexGoesBeforeTheOriginalSixPixelsRight)
{
    const auto pPolygon = MakePolygon({{0, 0}, {30, 0}, {0, 30}});
    // The copy of (0, 30) becomes handle 3 at (6, 30), and the original moves on to handle 4.
    pPolygon->AddHandleBeside(3);
    EXPECT_EQ(HandlesOf(*pPolygon), (std::vector<FWPoint>{{0, 0}, {30, 0}, {6, 30}, {0, 30}}));

    VList2<FWPoint> removed;
    // The removed vertex is handed back in the list. Without (30, 0) the widest point is the copy
    // at 6, so the box shrinks with it.
    pPolygon->RemoveHandle(2, removed);
    EXPECT_EQ(removed.GetHead(), (FWPoint{30, 0}));
    EXPECT_EQ(HandlesOf(*pPolygon), (std::vector<FWPoint>{{0, 0}, {6, 30}, {0, 30}}));
    EXPECT_EQ(pPolygon->GetRect(), (VRect{0, 0, 6, 30}));
}

TEST(FWGlyphPolygon, EditingATurnedPolygonKeepsItOnTheBoardAsItIsShown)
{
    // One edit and its expected effect on the shown points. The lambdas capture nothing, so they
    // convert to plain function pointers; expected takes its list by value and leaves the caller's
    // untouched.
    struct Edit {
        const char* name;
        void (*apply)(FWGlyphPolygon&, const std::vector<FWPoint>&);
        std::vector<FWPoint> (*expected)(std::vector<FWPoint>);
    };
    const Edit edits[] = {
        {"move", [](FWGlyphPolygon& p, const std::vector<FWPoint>&) { p.MoveHandle(2, 90, 90); },
         [](std::vector<FWPoint> shown) {
             shown[1] = {90, 90};
             return shown;
         }},
        {"remove",
         [](FWGlyphPolygon& p, const std::vector<FWPoint>&) {
             VList2<FWPoint> removed;
             p.RemoveHandle(1, removed);
         },
         [](std::vector<FWPoint> shown) {
             shown.erase(shown.begin());
             return shown;
         }},
        {"insert",
         [](FWGlyphPolygon& p, const std::vector<FWPoint>&) {
             VList2<FWPoint> added;
             // A vertex inserted at handle 1 is given in board coordinates and must come out
             // unturned, ahead of all the others.
             added.AddTail({-50, -50});
             p.InsertHandle(1, added);
         },
         [](std::vector<FWPoint> shown) {
             shown.insert(shown.begin(), FWPoint{-50, -50});
             return shown;
         }},
    };
    for (const Edit& edit : edits) {
        const auto pPolygon = MakePolygon({{0, 0}, {60, 0}, {60, 20}, {0, 20}});
        pPolygon->SetAngle(std::numbers::pi / 3);
        // Taken after the turn and before the edit; the vertices an edit does not touch must stay
        // at exactly these pixels.
        const std::vector<FWPoint> shown = HandlesOf(*pPolygon);
        // The box of the unturned vertices must differ from that of the shown ones, or the box
        // checks below could not tell whether the turn was folded in.
        ASSERT_NE(pPolygon->GetRect(), BoxOf(shown));

        edit.apply(*pPolygon, shown);
        const std::vector<FWPoint> expected = edit.expected(shown);
        EXPECT_EQ(pPolygon->GetAngle(), 0.0) << edit.name;
        EXPECT_EQ(HandlesOf(*pPolygon), expected) << edit.name;
        // Both boxes follow the folded points.
        EXPECT_EQ(pPolygon->GetRect(), BoxOf(expected)) << edit.name;
        EXPECT_EQ(pPolygon->GetBoundingRect(), BoxOf(expected)) << edit.name;
    }
}

TEST(FWGlyphPolygon, ResizesProportionallyToAtLeastSixEachWay)
{
    const auto pPolygon = MakePolygon({{0, 0}, {40, 0}, {40, 20}, {10, 20}});
    // Twice as wide and half as high: the vertex at (10, 20) goes to 100 + 20 and 100 + 10.
    pPolygon->SetRect(100, 100, 180, 110);
    EXPECT_EQ(HandlesOf(*pPolygon), (std::vector<FWPoint>{{100, 100}, {180, 100}, {180, 110}, {120, 110}}));
    // A request for 2 by 1 is raised to 6 by 6, with the left and top edges kept.
    pPolygon->SetRect(0, 0, 2, 1);
    EXPECT_EQ(pPolygon->GetRect(), (VRect{0, 0, 6, 6}));
}

} // namespace

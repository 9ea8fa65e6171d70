/*
 * Checks two sides of how graph glyphs treat their callers. Calls that break a precondition must
 * end the process with a message naming the condition and the source file, and an edit of a turned
 * polygon must fold the turn into its points. The first test is a table of calls with the expected
 * reports, the second compares two polygons that differ only in their angle.
 */
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace {

// EXPECT_DEATH runs the call in a child process and matches its error output, so one case cannot
// disturb the next. The DeathTest ending of the suite name makes GoogleTest run it ahead of the
// other suites.
TEST(GraphGlyphDeathTest, CallsOutsideTheContractNameTheirConditionAndFile)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        // A regular expression, so brackets in a condition are escaped and .* spans what stands
        // between condition and file. Renaming a checked variable or moving a source file breaks
        // the match.
        const char* report;
    };
    const Case cases[] = {
        {"rectangle handle 9",
         [] {
             MakeRectangle({0, 0, 20, 20})->GetHandlePoint(9);
         },
         "handle <= FWGlyphRectBase::kHandleCount.*TBFWEditorLib/graph/FWGlyphRectBase"},
        {"group handle 0", [] { FWGlyphComposite().MoveHandle(0, 1, 1); },
         "handle >= 1.*TBFWEditorLib/graph/FWGlyphComposite"},
        {"head of an empty group", [] { FWGlyphComposite().GetHead(); },
         "!m_children.IsEmpty\\(\\).*TBFWEditorLib/graph/FWGlyphComposite"},
        {"curve of three anchors losing one",
         [] {
             // Three anchors give nine handles, which is still below the least number that allows
             // a removal.
             VList2<FWPoint> removed;
             MakeCurve({{0, 0}, {10, 0}, {0, 10}}, FWGlyphBezier::kSharp)->RemoveHandle(2, removed);
         },
         "GetHandleCount\\(\\) >= kLeastHandlesToRemove.*TBFWEditorLib/graph/FWGlyphBezier"},
        {"polygon given two points at once",
         [] {
             VList2<FWPoint> two;
             two.AddTail({1, 1});
             two.AddTail({2, 2});
             MakePolygon({{0, 0}, {10, 0}, {0, 10}})->InsertHandle(1, two);
         },
         "points.GetCount\\(\\) == 1.*TBFWEditorLib/graph/FWGlyphPolygon"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.call(), c.report) << c.name;
}

TEST(GraphGlyph, MinusZeroIsUnturnedAndAnyOtherAngleTurns)
{
    // Editing a handle folds a turn in and leaves the angle 0; with no turn the angle is left alone.
    const auto pUnturned = MakePolygon({{0, 0}, {60, 0}, {60, 20}});
    // -0.0 compares equal to 0.0, so only the sign bit can show that the angle was not written
    // again.
    pUnturned->SetAngle(-0.0);
    pUnturned->MoveHandle(1, 5, 5);
    EXPECT_TRUE(std::signbit(pUnturned->GetAngle()));

    const auto pTurned = MakePolygon({{0, 0}, {60, 0}, {60, 20}});
    // Tiny but not zero, so it counts as a turn: there is no tolerance in the test for zero. After
    // the edit the angle is a plain positive 0.
    pTurned->SetAngle(1e-12);
    pTurned->MoveHandle(1, 5, 5);
    EXPECT_EQ(pTurned->GetAngle(), 0.0);
    EXPECT_FALSE(std::signbit(pTurned->GetAngle()));
}

} // namespace

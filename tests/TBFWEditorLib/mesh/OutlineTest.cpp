/*
 * Turns font outlines into vertices, from a single curve up to a whole glyph. A CharCurve reads
 * one font record, a CharContour joins the curves of a closed line and works out its direction,
 * and a CharOutline gathers the contours of a character with its metrics. The vertices sit in a
 * CharVerticesBuffer at each of the lower stages. Coordinates come in as 16.16 fixed point and are
 * compared as plain numbers.
 */
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

namespace {

using font::Curve;
using testing::ElementsAre;

constexpr std::int32_t kOne = 65536;

// Gives 16.16 fixed point, so 0.25 becomes 16384 and -1.5 becomes -98304. The cast cuts off finer
// fractions, and the magnitude has to stay below 32768 to fit 32 bits.
font::FixedPoint Fixed(double x, double y)
{
    return {static_cast<std::int32_t>(x * kOne), static_cast<std::int32_t>(y * kOne)};
}

// Copies the vertices, so the result does not depend on the buffer.
std::vector<CharVertex> VerticesOf(const CharVerticesBuffer& buffer)
{
    return {buffer.GetVertices().begin(), buffer.GetVertices().end()};
}

// A quadratic segment yields the midpoints of its two legs and not a point on the curve. From (0,
// 0) by (4, 0) to (4, 4) these are (2, 0) and (4, 2), followed by the end point. With two
// controls, the implied point (6, 2) splits the curve: the legs give (2, 0), (5, 1), (7, 3) and
// (8, 6), and (6, 2) itself is left out. Cubic controls are taken over unchanged.
TEST(CharCurve, CutsEachQuadraticSegmentOnceAndTakesOtherPointsAsTheyAre)
{
    // The start point is not part of what is expected, as a curve leaves it to the contour.
    struct Case {
        Curve record;
        std::vector<CharVertex> expected;
    };
    // Each case begins at (0, 0).
    const Case cases[]{
        {{Curve::Kind::Quadratic, {Fixed(4, 0), Fixed(4, 4)}}, {{2, 0}, {4, 2}, {4, 4}}},
        // Between the controls (4, 0) and (8, 4) the curve passes (6, 2).
        {{Curve::Kind::Quadratic, {Fixed(4, 0), Fixed(8, 4), Fixed(8, 8)}}, {{2, 0}, {5, 1}, {7, 3}, {8, 6}, {8, 8}}},
        {{Curve::Kind::Quadratic, {Fixed(3, 1)}}, {{3, 1}}},
        {{Curve::Kind::Cubic, {Fixed(1, 2), Fixed(3, 2), Fixed(4, 0)}}, {{1, 2}, {3, 2}, {4, 0}}},
        {{Curve::Kind::Line, {Fixed(-1.5, 0.25)}}, {{-1.5, 0.25}}},
    };
    for (const Case& c : cases) {
        CharCurve curve;
        EXPECT_TRUE(curve.Create({0, 0}, c.record));
        EXPECT_EQ(VerticesOf(curve.GetBuffer()), c.expected) << c.expected.size();
    }
}

TEST(CharContour, ReadsAPolygonWithItsStartOnceAndFindsItsDirection)
{
    // A square traced upward on its left side, that closes on its start.
    const font::Contour clockwise{Fixed(0, 0),
                                  {{Curve::Kind::Line, {Fixed(0, 10)}},
                                   {Curve::Kind::Line, {Fixed(10, 10)}},
                                   {Curve::Kind::Line, {Fixed(10, 0), Fixed(0, 0)}}}};
    CharContour contour;
    ASSERT_TRUE(contour.Create(clockwise));
    // The last line returns to (0, 0); that repeat is dropped, so four vertices remain.
    EXPECT_THAT(VerticesOf(contour.GetBuffer()),
                ElementsAre(CharVertex{0, 0}, CharVertex{0, 10}, CharVertex{10, 10}, CharVertex{10, 0}));
    EXPECT_EQ(contour.GetOrientation(), CharContour::kClockwise);

    const font::Contour anticlockwise{
        Fixed(0, 0), {{Curve::Kind::Line, {Fixed(10, 0)}}, {Curve::Kind::Quadratic, {Fixed(10, 10), Fixed(0, 10)}}}};
    CharContour other;
    ASSERT_TRUE(other.Create(anticlockwise));
    // The start, the end of the line, and three from the quadratic: the midpoints (10, 5) and (5,
    // 10) and the end (0, 10). It does not end on its start, so nothing is dropped.
    EXPECT_EQ(other.GetBuffer().GetCount(), 5);
    EXPECT_EQ(other.GetOrientation(), CharContour::kCounterClockwise);

    // A lone start point makes a contour with nothing in it.
    CharContour point;
    // Creating succeeds although no buffer is made, so success does not mean that there are
    // vertices. GetVertices then gives an empty span.
    EXPECT_TRUE(point.Create(font::Contour{Fixed(1, 1), {}}));
    EXPECT_FALSE(point.GetBuffer().IsCreated());
    EXPECT_TRUE(point.GetVertices().empty());
}

TEST(CharContour, JoinsCurvesAsTheyStand)
{
    // The middle curve never gets a buffer and has to be passed over when joining.
    std::vector<CharCurve> curves(3);
    curves[0].GetBuffer().Create(2);
    curves[0].GetBuffer().SetVertex(0, 0, 0);
    curves[0].GetBuffer().SetVertex(1, 5, 0);
    curves[2].GetBuffer().Create(2);
    curves[2].GetBuffer().SetVertex(0, 5, 5);
    curves[2].GetBuffer().SetVertex(1, 0, 0);
    // Indices past the end and below zero are refused, and the join below shows that the vertices
    // are unchanged.
    EXPECT_FALSE(curves[2].GetBuffer().SetVertex(2, 1, 1));
    EXPECT_FALSE(curves[2].GetBuffer().SetVertex(-1, 1, 1));

    CharContour contour;
    ASSERT_TRUE(contour.Create(curves));
    // Unlike a contour read from a font, this one keeps the closing (0, 0).
    EXPECT_THAT(VerticesOf(contour.GetBuffer()),
                ElementsAre(CharVertex{0, 0}, CharVertex{5, 0}, CharVertex{5, 5}, CharVertex{0, 0}));
    // The points run counter-clockwise, but joining curves works out no direction, so it stays 0.
    EXPECT_EQ(contour.GetOrientation(), 0);

    CharVerticesBuffer none;
    // Joining no buffers at all fails, whereas an empty buffer beside a filled one is merely
    // skipped.
    EXPECT_FALSE(none.Create(std::span<const CharVerticesBuffer* const>()));
    const CharVerticesBuffer* const justOne[]{&curves[1].GetBuffer(), &curves[0].GetBuffer()};
    CharVerticesBuffer two;
    EXPECT_TRUE(two.Create(justOne));
    EXPECT_EQ(two.GetCount(), 2);
}

TEST(CharContour, SimplifiesStraightRunsButKeepsItsFirstVertex)
{
    const auto pContour = MakeContour({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}});
    // (1, 0) lies on the line from (0, 0) to (2, 0) and goes. With a least length of 0 no edge
    // counts as short.
    pContour->Simplify(0.5f, 0.0f);
    EXPECT_THAT(VerticesOf(pContour->GetBuffer()),
                ElementsAre(CharVertex{0, 0}, CharVertex{2, 0}, CharVertex{2, 2}, CharVertex{0, 2}));

    // The first vertex stays though it lies on a straight edge; a repeated point goes, and so does the corner
    // before a short edge. What is kept is rounded to floats.
    const auto pStraight = MakeContour({{1, 0}, {2, 0}, {2, 0}, {2, 2}, {2.05, 2}, {0, 2}, {0, 0}});
    // The edge from (2, 2) to (2.05, 2) is 0.05 long, under the limit of 0.1, so (2, 2) goes and
    // the far end stays.
    pStraight->Simplify(0.5f, 0.1f);
    EXPECT_THAT(
        VerticesOf(pStraight->GetBuffer()),
        ElementsAre(CharVertex{1, 0}, CharVertex{2, 0}, CharVertex{2.05f, 2}, CharVertex{0, 2}, CharVertex{0, 0}));
}

TEST(CharOutline, ReadsAGlyphOfThePinnedFont)
{
    const auto pFont = PinnedFont();
    CharOutline blank;
    // A space is read successfully without contours, and only its advance tells that it takes up
    // room.
    EXPECT_TRUE(blank.Create(u' ', *pFont));
    EXPECT_TRUE(blank.GetContours().empty());
    EXPECT_GT(blank.GetGlyphMetrics().advance, 0);

    CharOutline ring;
    ASSERT_TRUE(ring.Create(u'O', *pFont));
    ASSERT_EQ(ring.GetContours().size(), 2u);
    // The outer line and the hole run in opposite directions.
    EXPECT_NE(ring.GetContours()[0]->GetOrientation(), ring.GetContours()[1]->GetOrientation());

    // The box of the points lies inside the glyph's box, and nearly fills it.
    const CharOutline::GlyphMetrics& metrics = ring.GetGlyphMetrics();
    const VRect box = GetOutlineBoundingRect(ring);
    // originY is the greatest y of the glyph's box and the height goes down from it, so the
    // rectangle's bottom, its greater y, is held against originY and its top against originY -
    // height.
    EXPECT_GE(box.left, metrics.originX);
    EXPECT_LE(box.right, metrics.originX + metrics.width);
    EXPECT_LE(box.bottom, metrics.originY);
    EXPECT_GE(box.top, metrics.originY - metrics.height);
    // The vertices need not reach the extremes of the curves, so the box may fall short, but by
    // less than 3 units.
    EXPECT_GT(box.Width(), metrics.width - 3);
    EXPECT_GT(box.Height(), metrics.height - 3);
}

} // namespace

/*
 * Tests opening fonts by face name, from file bytes and from a collection, and compares their
 * metrics, outlines and rendered coverage with each other. Ink and SignedArea reduce a bitmap and
 * an outline to areas in pixels, so that two independent results for one glyph can be checked
 * against each other. The expected values depend on the fonts installed on the machine that runs
 * the tests.
 */
#include "platform/font/Font.h"
#include "platform/font/SystemFonts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <numeric>

namespace {

using namespace font;

// Sums the coverage as whole pixels: 255 counts as one, and two pixels of 51 add 0.4.
double Ink(const std::vector<std::uint8_t>& coverage)
{
    return std::accumulate(coverage.begin(), coverage.end(), 0.0) / 255;
}

/// Of a contour of lines and quadratic curves, in square pixels; positive when it runs anticlockwise.
double SignedArea(const Contour& contour)
{
    // Coordinates are fixed point with 65536 to the pixel, so a product is divided by it twice.
    // The leading 1.0 makes the multiplication a double one, which an integer product could
    // overflow.
    const auto cross = [](FixedPoint a, FixedPoint b) { return (1.0 * a.x * b.y - 1.0 * a.y * b.x) / 65536 / 65536; };
    const auto midway = [](FixedPoint a, FixedPoint b) { return FixedPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    double twice = 0;
    FixedPoint from = contour.start;
    for (const Curve& curve : contour.curves) {
        if (curve.kind == Curve::Kind::Line) {
            twice += cross(from, curve.points.back());
            from = curve.points.back();
            continue;
        }
        // A quadratic curve holds a run of control points and then its end point. Between two
        // neighbouring controls the curve passes through their midpoint: {c0, c1, end} is walked
        // as a piece from the start to the middle of c0 and c1, and a piece from there to the end.
        for (std::size_t i = 0; i + 1 < curve.points.size(); ++i) {
            const FixedPoint control = curve.points[i];
            const FixedPoint to =
                i + 2 == curve.points.size() ? curve.points[i + 1] : midway(control, curve.points[i + 1]);
            // Twice the area that a quadratic piece sweeps about the origin. From (0, 0) by
            // control (1, 0) to (1, 1) it gives (0 + 2 + 0) / 3; with the control halfway along a
            // straight line it equals cross(from, to).
            twice += (2 * cross(from, control) + 2 * cross(control, to) + cross(from, to)) / 3;
            from = to;
        }
    }
    return twice / 2;
}

TEST(Font, StandsInForFacesThatAreNotInstalled)
{
    const auto courier = Font::OpenFace("Courier New", Size::Em(20));
    EXPECT_EQ(courier->Measure(U'i')->advance, 12);
    EXPECT_EQ(courier->Measure(U'W')->advance, 12);

    const auto song = Font::OpenFace("宋体", Size::Em(32));
    EXPECT_EQ(song->Measure(U'舞')->advance, 32);
    // A dense character must have far more ink than a single stroke, which one placeholder box
    // drawn for both would not give.
    EXPECT_GT(Ink(song->Render(U'舞')->coverage), 3 * Ink(song->Render(U'一')->coverage));
}

TEST(Font, OutlinesMatchTheCoverage)
{
    const auto font = Font::OpenFace("Liberation Sans", Size::Cell(100));
    EXPECT_EQ(font->CellHeight(), 100);
    EXPECT_TRUE(font->Outline(U' ')->contours.empty());

    const GlyphOutline ring = font->Outline(U'O').value();
    ASSERT_EQ(ring.contours.size(), 2u);
    const double first = SignedArea(ring.contours[0]);
    const double second = SignedArea(ring.contours[1]);
    // The outer and inner contours run in opposite directions, so adding their signed areas below
    // leaves the area of the ring without its hole.
    EXPECT_LT(first * second, 0);

    const Glyph glyph = font->Render(U'O').value();
    EXPECT_NEAR(std::abs(first + second) / Ink(glyph.coverage), 1, 0.04);
    EXPECT_NEAR(glyph.top + glyph.height, font->Ascent(), 2);
    EXPECT_NEAR(ring.originY, font->Ascent() - glyph.top, 1);
}

TEST(Font, KeepsARunOfControlPointsInOneCurveAndEndsEachContourAtItsStart)
{
    // The bowl of a TrueType "O" is drawn with runs of off-curve points.
    const GlyphOutline ring = Font::OpenFace("Liberation Sans", Size::Cell(100))->Outline(U'O').value();
    std::size_t longestRun = 0;
    for (const Contour& contour : ring.contours) {
        ASSERT_FALSE(contour.curves.empty());
        EXPECT_EQ(contour.curves.back().points.back().x, contour.start.x);
        EXPECT_EQ(contour.curves.back().points.back().y, contour.start.y);
        for (const Curve& curve : contour.curves) {
            if (curve.kind == Curve::Kind::Quadratic)
                longestRun = std::max(longestRun, curve.points.size());
        }
    }
    EXPECT_GT(longestRun, 2u);
}

TEST(Font, OpensFromAFileAndRimsItsGlyphs)
{
    std::ifstream stream(FindChineseFont().value().diskPath, std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(stream), {});
    const Glyph plain = Font::OpenFile(file, Size::TenthsOfPoint(180))->Render(U'国').value();
    const Glyph rimmed = Font::OpenFile(file, Size::TenthsOfPoint(180), {.outlined = true})->Render(U'国').value();
    const Glyph bold = Font::OpenFile(file, Size::TenthsOfPoint(180), {.bold = true})->Render(U'国').value();

    // 180 tenths are 18 points, which at 96 dots per inch make 18 * 96 / 72 = 24 pixels, the
    // advance of a full-width character.
    EXPECT_EQ(plain.advance, 24);
    // The rim adds a pixel on either side and is kept apart from the coverage, whose ink stays the
    // same.
    EXPECT_EQ(rimmed.width, plain.width + 2);
    EXPECT_EQ(Ink(rimmed.coverage), Ink(plain.coverage));
    EXPECT_GT(Ink(rimmed.rim), Ink(plain.coverage) / 2);
    EXPECT_GT(Ink(bold.coverage), Ink(plain.coverage) * 1.2);
    EXPECT_EQ(Font::OpenFile({1, 2, 3}, Size::Em(12)), nullptr);
}

TEST(Font, TakesTheFaceAskedForFromACollection)
{
    // The collection holds a proportional face and then a monospaced one.
    const std::string path = FindFont("WenQuanYi Micro Hei", false, false).value().diskPath;
    ASSERT_TRUE(path.ends_with(".ttc")) << path;
    std::ifstream stream(path, std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(stream), {});
    // Names match whatever their case, in Chinese, or with the style added. An unknown or empty
    // name still opens a font, the proportional face that comes first.
    const struct {
        const char* szFace;
        bool monospaced;
    } cases[] = {{"WenQuanYi Micro Hei Mono", true},         {"wenquanyi micro hei", false}, {"文泉驿等宽微米黑", true},
                 {"WenQuanYi Micro Hei Mono Regular", true}, {"No Such Face", false},        {"", false}};
    for (const auto& [szFace, monospaced] : cases) {
        const auto pFont = Font::OpenFile(file, Size::Em(20), {}, szFace);
        ASSERT_NE(pFont, nullptr) << szFace;
        EXPECT_EQ(pFont->Measure(U'i')->advance == pFont->Measure(U'W')->advance, monospaced) << szFace;
    }
}

TEST(SystemFonts, ListsChineseFontsFirstUnderNamesThatOpenThem)
{
    const std::vector<std::string> names = ListTrueTypeFonts();
    const auto chinese = std::ranges::find(names, "WenQuanYi Micro Hei");
    const auto western = std::ranges::find(names, "Liberation Serif Bold");
    ASSERT_NE(western, names.end());
    // Also fails when the Chinese font is missing, as find then gives the end, which is not before
    // western.
    EXPECT_LT(chinese, western);
    EXPECT_THAT(FindFont(*western, false, false)->diskPath, testing::HasSubstr("LiberationSerif-Bold.ttf"));
}

} // namespace

/*
 * Draws pictures from signed distances: a shape tells how far a point lies from its edge, negative
 * inside, and a paint tells the colour there. Shapes wrap copies of other shapes, so a figure is
 * composed first and evaluated only when it is filled, once per texel. Each fill lies over the
 * earlier ones, so the order of calls is the order of layers. The origin is the canvas centre and
 * y grows downwards.
 */
#include "content/art/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr float kTexelsPerUnit = 2;
constexpr unsigned kMostTexels = 1024;

int TexelsFor(float halfSize)
{
    // A half size of 100 asks for 400 texels and gets 512; 300 asks for 1200, rounds up to 2048
    // and is cut to 1024. Each axis is rounded alone, so texels needn't be square.
    return static_cast<int>(std::min(std::bit_ceil(static_cast<unsigned>(2 * halfSize * kTexelsPerUnit)), kMostTexels));
}

V3DCOLORVALUE Mixed(const V3DCOLORVALUE& from, const V3DCOLORVALUE& to, float part)
{
    return {std::lerp(from.r, to.r, part), std::lerp(from.g, to.g, part), std::lerp(from.b, to.b, part),
            std::lerp(from.a, to.a, part)};
}

/// A clear texel takes the paint's colour too, so that filtering draws no dark fringe.
V3DCOLORVALUE Over(const V3DCOLORVALUE& paint, const V3DCOLORVALUE& ground)
{
    const float alpha = paint.a + ground.a * (1 - paint.a);
    // Half-clear paint over a clear ground gives a part of 0.5 / 0.5 = 1, the paint's colour
    // unmixed; over an opaque ground it gives 0.5. The test avoids 0 / 0 when both are clear.
    V3DCOLORVALUE color = Mixed(ground, paint, alpha > 0 ? paint.a / alpha : 1);
    color.a = alpha;
    return color;
}

} // namespace

float Point::Length() const
{
    return std::sqrt(x * x + y * y);
}

float DistanceFromSegment(Point point, Point from, Point to)
{
    const Point edge{to.x - from.x, to.y - from.y};
    const Point offset{point.x - from.x, point.y - from.y};
    const float squaredLength = edge.x * edge.x + edge.y * edge.y;
    // Clamping makes points beyond an end measure to that end. A segment of no length counts as a
    // point.
    const float along =
        squaredLength > 0 ? std::clamp((offset.x * edge.x + offset.y * edge.y) / squaredLength, 0.0f, 1.0f) : 0;
    return Point{offset.x - along * edge.x, offset.y - along * edge.y}.Length();
}

Shape Disc(float radius)
{
    return [=](Point point) { return point.Length() - radius; };
}

Shape Capsule(float halfWidth, float halfHeight)
{
    // The round ends are part of the width: half sizes of 50 and 10 give a segment from -40 to 40
    // with a radius of 10.
    const float reach = halfWidth - halfHeight;
    return [=](Point point) { return DistanceFromSegment(point, {-reach, 0}, {reach, 0}) - halfHeight; };
}

// Needs at least one corner, as the walk starts from the last one to close the outline.
Shape Polygon(std::vector<Point> corners)
{
    return [corners = std::move(corners)](Point point) {
        float distance = std::numeric_limits<float>::max();
        bool inside = false;
        Point from = corners.back();
        for (const Point to : corners) {
            distance = std::min(distance, DistanceFromSegment(point, from, to));
            // Each edge crossed to the right of the point flips `inside`. Comparing both ends with
            // the same strict test counts a shared corner once and skips level edges, which would
            // divide by zero below.
            if ((from.y > point.y) != (to.y > point.y))
                inside ^= point.x < std::lerp(from.x, to.x, (point.y - from.y) / (to.y - from.y));
            from = to;
        }
        return inside ? -distance : distance;
    };
}

Shape Grown(Shape shape, float margin)
{
    return [=](Point point) { return shape(point) - margin; };
}

Shape Outline(Shape shape, float thickness)
{
    // The line straddles the edge: a thickness of 4 covers distances from -2 to 2.
    return [=](Point point) { return std::abs(shape(point)) - thickness / 2; };
}

Shape Turned(Shape shape, float radians)
{
    return [=, cos = std::cos(radians), sin = std::sin(radians)](Point point) {
        // Turns the point back instead of the shape, so positive angles turn the shape from x
        // towards y, clockwise in the picture.
        return shape({cos * point.x + sin * point.y, cos * point.y - sin * point.x});
    };
}

Shape Moved(Shape shape, Point offset)
{
    return [=](Point point) { return shape({point.x - offset.x, point.y - offset.y}); };
}

Paint Solid(V3DCOLOR color)
{
    return [value = V3DCOLORVALUE(color)](Point) { return value; };
}

Paint Gradient(V3DCOLOR top, V3DCOLOR bottom, float halfHeight)
{
    return [=](Point point) {
        return Mixed(V3DCOLORVALUE(top), V3DCOLORVALUE(bottom), std::clamp((point.y / halfHeight + 1) / 2, 0.0f, 1.0f));
    };
}

Canvas::Canvas(float halfWidth, float halfHeight)
    : m_halfSize{halfWidth, halfHeight}, m_iColumns(TexelsFor(halfWidth)), m_iRows(TexelsFor(halfHeight)),
      m_aTexels(static_cast<std::size_t>(m_iColumns) * m_iRows, V3DCOLORVALUE(0, 0, 0, 0))
{
}

Canvas& Canvas::Fill(const Shape& shape, const Paint& paint, float blur)
{
    const Point texel{2 * m_halfSize.x / static_cast<float>(m_iColumns),
                      2 * m_halfSize.y / static_cast<float>(m_iRows)};
    // The soft edge is never narrower than a texel's width plus height, which smooths sharp shapes
    // and keeps the divisor above zero when `blur` is 0.
    const float edge = std::max(blur, texel.x + texel.y);
    V3DCOLORVALUE* pTexel = m_aTexels.data();
    for (int row = 0; row < m_iRows; ++row) {
        for (int column = 0; column < m_iColumns; ++column, ++pTexel) {
            const Point point{(static_cast<float>(column) + 0.5f) * texel.x - m_halfSize.x,
                              (static_cast<float>(row) + 0.5f) * texel.y - m_halfSize.y};
            // Cover is a half on the edge itself, full at `edge / 2` inside and none at `edge / 2`
            // outside, so a blur also spreads outwards. With an edge of 4, a point 1 outside gets
            // 0.25, which the curve below eases to about 0.16.
            const float cover = std::clamp(0.5f - shape(point) / edge, 0.0f, 1.0f);
            V3DCOLORVALUE color = paint(point);
            color.a *= cover * cover * (3 - 2 * cover);
            *pTexel = Over(color, *pTexel);
        }
    }
    return *this;
}

image::Picture Canvas::ToPicture() const
{
    const auto toByte = [](float value) { return static_cast<int>(std::lround(value * 255)); };
    image::Picture picture(m_iColumns, m_iRows);
    std::ranges::transform(m_aTexels, picture.texels.begin(), [&](const V3DCOLORVALUE& color) {
        return V3DPackARGB(toByte(color.a), toByte(color.r), toByte(color.g), toByte(color.b));
    });
    return picture;
}

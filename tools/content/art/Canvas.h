#pragma once

#include "foundation/math/V3DColor.h"
#include "platform/image/Picture.h"

#include <functional>

/// From the middle of a canvas; y points down.
struct Point {
    float x = 0;
    float y = 0;

    float Length() const;
};

float DistanceFromSegment(Point point, Point from, Point to);

/// The distance of a point from a shape's edge, negative inside.
using Shape = std::function<float(Point)>;
using Paint = std::function<V3DCOLORVALUE(Point)>;

Shape Disc(float radius);
/// A bar with round ends.
Shape Capsule(float halfWidth, float halfHeight);
Shape Polygon(std::vector<Point> corners);
Shape Grown(Shape shape, float margin);
Shape Outline(Shape shape, float thickness);
/// Clockwise.
Shape Turned(Shape shape, float radians);
Shape Moved(Shape shape, Point offset);

Paint Solid(V3DCOLOR color);
/// From `top` at y = -halfHeight to `bottom` at y = halfHeight.
Paint Gradient(V3DCOLOR top, V3DCOLOR bottom, float halfHeight);

/// A texture that is painted in layers, with smooth edges. Its units need not be its texels.
class Canvas {
public:
    /// It has two texels or more to the unit.
    Canvas(float halfWidth, float halfHeight);

    /// The edge fades over `blur` units.
    Canvas& Fill(const Shape& shape, const Paint& paint, float blur = 0);

    Point GetHalfSize() const { return m_halfSize; }
    image::Picture ToPicture() const;

private:
    Point m_halfSize;
    int m_iColumns;
    int m_iRows;
    std::vector<V3DCOLORVALUE> m_aTexels;
};

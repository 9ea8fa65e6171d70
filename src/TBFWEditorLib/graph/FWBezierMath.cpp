/*
 * Turns anchors and their control points into curve samples, places controls for sharp and smooth
 * anchors, and swings one control when its partner is dragged. The functions keep no state; they
 * calculate in floating point or whole-number division and mostly cut results back to whole
 * pixels, so repeated use on their own output can drift by a pixel.
 */
#include "TBFWEditorLib/graph/FWBezierMath.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "foundation/math/VRounding.h"

#include <algorithm>
#include <cmath>

namespace {

float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

} // namespace

std::vector<CharVertex> FWSampleCubic(const std::array<FWPoint, 4>& controls)
{
    const int count = TruncateToInt(PointDistance(controls[0], controls[3]));
    if (count <= 0)
        return {PointToVertex(controls[0])};

    std::vector<CharVertex> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Dividing by `count + 1` keeps t below 1, so the end point is never produced. For ends 4
        // pixels apart, t runs through 0, 0.2, 0.4, 0.6 and 0.8 without the last.
        const float t = static_cast<float>(i) / static_cast<float>(count + 1);
        const float s = 1.0f - t;
        // The Bernstein weights, which add up to 1 for any t; at t = 0 the first is 1 and the
        // sample is the first control point.
        const float weights[4] = {s * s * s, 3.0f * t * s * s, 3.0f * t * t * s, t * t * t};
        float x = 0.0f;
        float y = 0.0f;
        for (int k = 0; k < 4; ++k) {
            x += weights[k] * static_cast<float>(controls[k].x);
            y += weights[k] * static_cast<float>(controls[k].y);
        }
        samples.push_back({x, y});
    }
    return samples;
}

std::array<FWPoint, 2> FWSharpControls(FWPoint anchor, FWPoint previous, FWPoint next)
{
    // Whole-number division drops the fraction toward the anchor: with the anchor at 10 and
    // neighbours at 0 and 20, the controls land at 7 and 13.
    return {FWPoint{anchor.x + (previous.x - anchor.x) / 3, anchor.y + (previous.y - anchor.y) / 3},
            FWPoint{anchor.x + (next.x - anchor.x) / 3, anchor.y + (next.y - anchor.y) / 3}};
}

std::array<FWPoint, 2> FWSmoothControls(FWPoint anchor, FWPoint previous, FWPoint next)
{
    // Both controls use the same offset with opposite signs, so they lie in line with the anchor.
    // With neighbours at 0 and 60 and the anchor at 20, the offset is -10 and the controls are 10
    // and 30.
    const float dx = static_cast<float>(previous.x - next.x) / 6.0f;
    const float dy = static_cast<float>(previous.y - next.y) / 6.0f;
    const float ax = static_cast<float>(anchor.x);
    const float ay = static_cast<float>(anchor.y);
    return {FWPoint{TruncateToInt(ax + dx), TruncateToInt(ay + dy)},
            FWPoint{TruncateToInt(ax - dx), TruncateToInt(ay - dy)}};
}

FWPoint FWOppositeControl(FWPoint anchor, FWPoint dragged, FWPoint dragStart, FWPoint oppositeStart)
{
    const float ax = static_cast<float>(anchor.x);
    const float ay = static_cast<float>(anchor.y);
    // Away from the dragged control, and toward where the opposite one was.
    const float nx = ax - static_cast<float>(dragged.x);
    const float ny = ay - static_cast<float>(dragged.y);
    const float ox = static_cast<float>(oppositeStart.x) - ax;
    const float oy = static_cast<float>(oppositeStart.y) - ay;

    // Rounding can take the cosine of two nearly parallel directions past 1.
    const float cosine = std::clamp((nx * ox + ny * oy) / (Length(nx, ny) * Length(ox, oy)), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    // The arc cosine gives only the size of the turn; the sign of the cross product tells which
    // way it goes.
    if (ny * ox - nx * oy < 0.0f)
        angle = -angle;

    // The length follows the drag as a factor. If the dragged control went from 10 to 20 pixels
    // off the anchor, the opposite one goes from 20 to 40. It is stretched along its old direction
    // first and then turned about the anchor.
    const float ratio = Length(static_cast<float>(dragged.x) - ax, static_cast<float>(dragged.y) - ay)
                        / Length(static_cast<float>(dragStart.x) - ax, static_cast<float>(dragStart.y) - ay);
    const int qx = TruncateToInt(ax + ox * ratio);
    const int qy = TruncateToInt(ay + oy * ratio);
    return RotatePoint(static_cast<float>(qx), static_cast<float>(qy), ax, ay, angle);
}

int FWMapCoordinate(int value, int from0, int from1, int to0, int to1)
{
    // At the far end the ratio below would divide by zero.
    if (value == from1)
        return to1;
    // The ratio compares the distances to both ends. Mapping 20 from [0, 100] onto [0, 200] gives
    // 20 / 80 = 0.25, then (200 * 0.25 + 0) / 1.25 = 40.
    const double ratio = static_cast<double>(value - from0) / static_cast<double>(from1 - value);
    return TruncateToInt((to1 * ratio + to0) / (ratio + 1.0));
}

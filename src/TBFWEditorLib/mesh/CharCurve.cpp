/*
 * Turns one font record into points in double precision, leaving out the start, which the caller
 * already has. Quadratic records of two or more points are flattened; the points of others pass
 * through unchanged.
 */
#include "TBFWEditorLib/mesh/CharCurve.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"

#include <vector>

namespace {

CharVertex Midpoint(CharVertex a, CharVertex b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

bool CharCurve::Create(CharVertex previous, const font::Curve& record)
{
    FW_ASSERT(!m_buffer.IsCreated());
    std::vector<CharVertex> points;
    points.reserve(record.points.size());
    for (const font::FixedPoint& point : record.points)
        points.push_back({FixedToDouble(point.x), FixedToDouble(point.y)});

    // A quadratic piece of one point is a line to it.
    if (record.kind == font::Curve::Kind::Quadratic && points.size() >= 2) {
        AddQuadratic(previous, points);
        return true;
    }
    // The buffer refuses a count of zero, so it stays uncreated here.
    if (points.empty())
        return true;
    m_buffer.Create(static_cast<int>(points.size()));
    for (const CharVertex& point : points)
        Emit(point);
    return true;
}

// Two neighbouring controls imply a curve point midway, which is used but not emitted. From (0,0),
// the controls (4,0), (8,4) and the end (8,8) give (2,0), (5,1), (7,3), (8,6), (8,8), which is 2 *
// 2 + 1 points; the implied (6,2) lies between (5,1) and (7,3).
void CharCurve::AddQuadratic(CharVertex previous, std::span<const CharVertex> points)
{
    const std::size_t controls = points.size() - 1;
    m_buffer.Create(static_cast<int>(2 * controls + 1));
    CharVertex start = previous;
    for (std::size_t i = 0; i < controls; ++i) {
        const CharVertex control = points[i];
        const CharVertex end = i + 1 == controls ? points[i + 1] : Midpoint(control, points[i + 1]);
        Emit(Midpoint(start, control));
        Emit(Midpoint(control, end));
        start = end;
    }
    Emit(start);
}

void CharCurve::Emit(CharVertex vertex)
{
    m_buffer.SetVertex(m_nWritten++, vertex.x, vertex.y);
}

/*
 * Joins the pieces of one font contour into a single polygon, which can then be thinned out. Each
 * piece starts at the last point of the one before, so they are read in order. The closing point
 * is dropped before the orientation is found. Simplify compares in float and leaves the
 * orientation as it was.
 */
#include "TBFWEditorLib/mesh/CharContour.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"

#include <cmath>
#include <vector>

namespace {

struct FloatVertex {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const FloatVertex&, const FloatVertex&) = default;
};

FloatVertex Rounded(CharVertex vertex)
{
    return {static_cast<float>(vertex.x), static_cast<float>(vertex.y)};
}

FloatVertex Difference(FloatVertex to, FloatVertex from)
{
    return {to.x - from.x, to.y - from.y};
}

float Length(FloatVertex v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

bool CharContour::Create(const font::Contour& polygon)
{
    FW_ASSERT(!m_buffer.IsCreated());
    // One slot more than there are pieces: slot 0 holds the start point alone.
    std::vector<CharCurve> curves(polygon.curves.size() + 1);
    CharVertex last{FixedToDouble(polygon.start.x), FixedToDouble(polygon.start.y)};
    curves[0].GetBuffer().Create(1);
    curves[0].GetBuffer().SetVertex(0, last.x, last.y);

    for (std::size_t i = 0; i < polygon.curves.size(); ++i) {
        CharCurve& curve = curves[i + 1];
        if (!curve.Create(last, polygon.curves[i])) {
            m_buffer.Release();
            return false;
        }
        // A piece without points has a count of -1 and leaves the pen where it was.
        if (curve.GetBuffer().GetCount() > 0)
            last = curve.GetBuffer().GetVertices().back();
    }
    Create(curves);
    DropRepeatedStart();
    FindOrientation();
    return true;
}

bool CharContour::Create(std::span<const CharCurve> curves)
{
    FW_ASSERT(!m_buffer.IsCreated());
    std::vector<const CharVerticesBuffer*> buffers;
    buffers.reserve(curves.size());
    for (const CharCurve& curve : curves)
        buffers.push_back(&curve.GetBuffer());
    return m_buffer.Create(buffers);
}

void CharContour::DropRepeatedStart()
{
    const std::span<const CharVertex> vertices = m_buffer.GetVertices();
    // The implied closing edge would otherwise have no length: the five points of a closed square
    // become four.
    if (vertices.size() >= 2 && vertices.back() == vertices.front())
        m_buffer.Replace({vertices.begin(), vertices.end() - 1});
}

// Compares the heights of the leftmost vertex's two neighbours. For (0,0), (0,10), (10,10), (10,0)
// the first vertex is taken, its neighbours lie at y = 0 and y = 10, and the contour counts as
// clockwise. Fewer than three vertices leave the value alone.
void CharContour::FindOrientation()
{
    const std::span<const CharVertex> vertices = m_buffer.GetVertices();
    const std::size_t n = vertices.size();
    if (n < 3)
        return;

    constexpr double kFarRight = 1000000.0;
    double leftmostX = kFarRight;
    std::size_t leftmost = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (vertices[i].x < leftmostX) {
            leftmostX = vertices[i].x;
            leftmost = i;
        }
    }
    const CharVertex& previous = vertices[(leftmost + n - 1) % n];
    const CharVertex& next = vertices[(leftmost + 1) % n];
    if (previous.y != next.y)
        m_iOrientation = previous.y < next.y ? kClockwise : kCounterClockwise;
    else
        m_iOrientation = previous.x > next.x ? kClockwise : kCounterClockwise;
}

void CharContour::Simplify(float fCosLimit, float fMinLength)
{
    const std::span<const CharVertex> vertices = m_buffer.GetVertices();
    const std::size_t n = vertices.size();
    if (n == 0)
        return;

    std::vector<CharVertex> kept{vertices.front()};
    const FloatVertex first = Rounded(vertices.front());
    FloatVertex last = first;
    FloatVertex direction;
    bool hasDirection = false;
    // The last step returns to vertex 0, so that the final corner is judged too. With a cosine
    // limit of 0.9 and a least length of 1, (0,0), (10,0), (20,0), (20,10) loses only (10,0),
    // where the cosine is 1.
    for (std::size_t i = 1; i <= n; ++i) {
        const FloatVertex point = Rounded(vertices[i % n]);
        // Skipping repeats keeps edges of no length out of the division below.
        if (point == last)
            continue;
        if (!hasDirection) {
            direction = Difference(point, first);
            hasDirection = true;
        } else {
            const FloatVertex edge = Difference(point, last);
            const float directionLength = Length(direction);
            const float edgeLength = Length(edge);
            const float cosine = directionLength == 0.0f
                                     ? 1.0f
                                     : (direction.x * edge.x + direction.y * edge.y) / (directionLength * edgeLength);
            if (cosine <= fCosLimit && edgeLength >= fMinLength) {
                kept.push_back({last.x, last.y});
                // The direction changes only at a kept corner, so small turns add up until they
                // pass the limit.
                direction = edge;
            }
        }
        last = point;
    }
    m_buffer.Replace(std::move(kept));
}

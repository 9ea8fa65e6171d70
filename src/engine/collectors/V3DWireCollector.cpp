/*
 * Builds the outlines of boxes, spheres and capsules as points plus index pairs, two per line, and
 * hands them to AddRenderData_3D in one colour. Boxes take their corners and edges from V3DOBB.
 * Round bodies go through BeginBody, AddRing from top to bottom, and EndBody, in that order,
 * because the rings find their neighbours by position in the list. The two lists are members
 * shared by the shapes, and each shape starts them afresh before Submit transforms and sends them.
 */
#include "engine/collectors/V3DWireCollector.h"

#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DCapsule.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DOBB.h"
#include "foundation/math/VScalar.h"

#include <algorithm>

namespace {

/// The rings from a pole down to the equator, which counts.
int RingsOfHemisphere(float radius)
{
    constexpr float kSmallRadius = 0.15f;
    constexpr float kFewestRings = 3;
    constexpr float kMoreThanAnyDrawHolds = 100;

    // The logarithm makes detail grow slowly: radius 1 gives ln(20.2) * 1.8 + 1 = 6.4, so 6 rings.
    // Small, zero and negative radii skip it, which keeps its argument positive.
    const float rings = radius >= kSmallRadius ? std::log(20 * radius + 0.2f) * 1.8f + 1 : kFewestRings;
    // The upper bound also keeps indices within 16 bits: 100 rings make 199 * 202 + 2 = 40200
    // points in a sphere.
    return static_cast<int>(std::clamp(rings, kFewestRings, kMoreThanAnyDrawHolds));
}

} // namespace

bool V3DWireCollector::AddAABB(const V3DAABB& box, V3DCOLOR color, const V3DMATRIX4* pTransform)
{
    return AddBox(box.Center, g_vAxisZ, g_vAxisY, g_vAxisX, box.Extents, color, pTransform);
}

bool V3DWireCollector::AddOBB(const V3DOBB& box, V3DCOLOR color, const V3DMATRIX4* pTransform)
{
    return AddBox(box.Center, box.ZAxis, box.YAxis, box.XAxis, box.Extents, color, pTransform);
}

bool V3DWireCollector::AddBox(const V3DVECTOR3& center, const V3DVECTOR3& zAxis, const V3DVECTOR3& yAxis,
                              const V3DVECTOR3& xAxis, const V3DVECTOR3& extents, V3DCOLOR color,
                              const V3DMATRIX4* pTransform)
{
    // V3DOBB takes its axes in the order x, y, z, while the parameters come as z, y, x.
    V3DOBB box{center, xAxis, yAxis, zAxis, {}, {}, {}, extents};
    box.UpdateExtAxes();
    const V3DBoxCorners corners = box.GetVertices();
    const Indices edges = V3DBoxIndices(true);
    m_aPoints.assign(corners.begin(), corners.end());
    m_aLines.assign(edges.begin(), edges.end());
    return Submit(color, pTransform);
}

bool V3DWireCollector::AddSphere(const V3DVECTOR3& center, float radius, V3DCOLOR color, const V3DMATRIX4* pTransform)
{
    const int rings = RingsOfHemisphere(radius);
    const int segments = 2 * rings + 2;

    BeginBody(center + g_vAxisY * radius);
    // Stops short of the lower pole, where the ring would shrink to a point. With 6 rings this
    // adds 11, the sixth being the equator.
    for (int ring = 1; ring < 2 * rings; ++ring) {
        const float fromPole = kHalfPi * ring / rings;
        const float ringRadius = radius * std::sin(fromPole);
        AddRing(center + g_vAxisY * (radius * std::cos(fromPole)), g_vAxisX * ringRadius, g_vAxisZ * ringRadius,
                segments);
    }
    EndBody(center - g_vAxisY * radius, segments);
    return Submit(color, pTransform);
}

bool V3DWireCollector::AddCapsule(const V3DCAPSULE& capsule, V3DCOLOR color, const V3DMATRIX4* pTransform)
{
    constexpr int kRingsOfCap = 4;
    constexpr int kSegments = 8;

    // Without a cylinder the two equator rings would coincide.
    if (capsule.HalfLen == 0)
        return AddSphere(capsule.Center, capsule.Radius, color, pTransform);

    const auto addRing = [&](int ring, float capCenter) {
        const float fromPole = kHalfPi * ring / kRingsOfCap;
        const float radius = capsule.Radius * std::sin(fromPole);
        AddRing(capsule.Center + capsule.YAxis * (capCenter + capsule.Radius * std::cos(fromPole)),
                capsule.XAxis * radius, capsule.ZAxis * radius, kSegments);
    };
    const V3DVECTOR3 toPole = capsule.YAxis * (capsule.HalfLen + capsule.Radius);

    BeginBody(capsule.Center + toPole);
    for (int ring = 1; ring <= kRingsOfCap; ++ring)
        addRing(ring, capsule.HalfLen);
    // Repeats the equator at the lower cap's centre, so the lines between the two equators form
    // the cylinder's sides. Beyond it the cosine is negative, which carries the rings downwards.
    // In all 8 rings of 8 points and 2 poles make 66 points.
    for (int ring = kRingsOfCap; ring < 2 * kRingsOfCap; ++ring)
        addRing(ring, -capsule.HalfLen);
    EndBody(capsule.Center - toPole, kSegments);
    return Submit(color, pTransform);
}

void V3DWireCollector::BeginBody(const V3DVECTOR3& pole)
{
    m_aPoints.assign(1, pole);
    m_aLines.clear();
}

/// Joins each point to its neighbour, and to the ring above it or to the pole.
void V3DWireCollector::AddRing(const V3DVECTOR3& center, const V3DVECTOR3& xRadius, const V3DVECTOR3& zRadius,
                               int segments)
{
    const int first = static_cast<int>(m_aPoints.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = kTwoPi * i / segments;
        m_aPoints.push_back(center + xRadius * std::cos(angle) + zRadius * std::sin(angle));
        // A first index of 1 means that only the pole precedes this ring. Otherwise the point
        // above lies `segments` places back, so a body's rings must all have the same number of
        // segments. With 8, the second ring starts at 9 and joins 9 to 1.
        AddLine(first == 1 ? 0 : first + i - segments, first + i);
        // The remainder closes the ring: with 8 segments from 9, point 16 joins 9.
        AddLine(first + i, first + (i + 1) % segments);
    }
}

void V3DWireCollector::EndBody(const V3DVECTOR3& pole, int segments)
{
    const int last = static_cast<int>(m_aPoints.size());
    m_aPoints.push_back(pole);
    for (int point = last - segments; point < last; ++point)
        AddLine(point, last);
}

void V3DWireCollector::AddLine(int from, int to)
{
    m_aLines.push_back(static_cast<std::uint16_t>(from));
    m_aLines.push_back(static_cast<std::uint16_t>(to));
}

bool V3DWireCollector::Submit(V3DCOLOR color, const V3DMATRIX4* pTransform)
{
    // The points are changed in place, so a list can be submitted just once.
    if (pTransform) {
        for (V3DVECTOR3& point : m_aPoints)
            point = point * *pTransform;
    }
    return AddRenderData_3D(m_aPoints, m_aLines, color);
}

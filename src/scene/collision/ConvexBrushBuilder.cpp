/*
 * Gathers a brush's planes in a list of slots and hands them over. Build puts the hull's faces in,
 * AddAxialPlanes then moves or adds the six axial planes into the first slots, and the edges of
 * the faces behind those give bevels. A bevel is kept if no slot has that plane yet and the hull
 * stays behind it. Export copies the slots in order and reads the hull again, so it comes after
 * Build.
 */
#include "scene/collision/ConvexBrushBuilder.h"

#include "scene/collision/ConvexHullData.h"

#include <array>
#include <cmath>

namespace {

constexpr int kAxialPlanes = 6;
constexpr float kAxialTolerance = 0.00001f;
constexpr float kShortestEdge = 0.5f;
constexpr float kAlmostAxial = 0.99999f;
constexpr float kShortestNormal = 0.5f;
constexpr float kSamePlane = 0.01f;
/// How far a bevel may cut into the hull.
constexpr float kBevelSlack = 0.1f;

// Two per component, negative first: slot s works on component s / 2.
constexpr std::array<V3DVECTOR3, kAxialPlanes> kAxes = {
    V3DVECTOR3(-1, 0, 0), V3DVECTOR3(1, 0, 0),  V3DVECTOR3(0, -1, 0),
    V3DVECTOR3(0, 1, 0),  V3DVECTOR3(0, 0, -1), V3DVECTOR3(0, 0, 1),
};

/// The unit axis of a component that is almost ±1, else the edge itself.
V3DVECTOR3 SnapToAxis(const V3DVECTOR3& edge)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (edge[axis] > kAlmostAxial || edge[axis] < -kAlmostAxial) {
            V3DVECTOR3 snapped;
            snapped[axis] = edge[axis] > 0 ? 1.0f : -1.0f;
            return snapped;
        }
    }
    return edge;
}

bool IsAxial(const V3DVECTOR3& v)
{
    // An exact test is enough, since SnapToAxis has set nearly axial edges to exactly 1 or -1.
    return std::fabs(v.x) == 1.0f || std::fabs(v.y) == 1.0f || std::fabs(v.z) == 1.0f;
}

bool HasCorners(const ConvexHullFace& face, std::size_t vertexCount)
{
    for (const int index : face.aVertexIndices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount)
            return false;
    }
    return true;
}

} // namespace

void ConvexBrushBuilder::Build(const ConvexHullData* pHull)
{
    m_pHull = pHull;
    m_aSlots.clear();
    const std::vector<ConvexHullFace>& faces = pHull->GetFaces();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        HullPlane plane = faces[i].plane;
        plane.vNormal.Normalize();
        m_aSlots.push_back({plane, static_cast<int>(i), false});
    }

    V3DAABB box;
    if (pHull->GetVertices().size() > 1) {
        box.Build(pHull->GetVertices());
        box.CompleteCenterExts();
    }
    AddAxialPlanes(box);
    if (m_aSlots.size() == kAxialPlanes)
        return;

    // The bevels are added behind; they are no hull faces, so the loop passes over them.
    for (std::size_t s = kAxialPlanes; s < m_aSlots.size(); ++s) {
        // AddEdgeBevels appends to the list being walked, which is why the loop goes by index and
        // asks for the size anew.
        if (!m_aSlots[s].bBevel)
            AddEdgeBevels(faces.at(m_aSlots[s].iFace));
    }
}

void ConvexBrushBuilder::AddAxialPlanes(const V3DAABB& box)
{
    for (int s = 0; s < kAxialPlanes; ++s) {
        const V3DVECTOR3& axis = kAxes[s];
        const int component = s / 2;
        // The slots before this one hold the axes already placed; a face without a direction serves none.
        std::size_t found = static_cast<std::size_t>(s);
        // The negated <= makes a NaN count as no match.
        while (found < m_aSlots.size()
               && !(std::fabs(m_aSlots[found].plane.vNormal[component] - axis[component]) <= kAxialTolerance))
            ++found;
        if (found == m_aSlots.size()) {
            // A point p is inside while normal · p <= dist, so Mins.x = -3 gives 3 for the axis
            // (-1, 0, 0).
            const float dist = axis[component] > 0 ? box.Maxs[component] : -box.Mins[component];
            // Marked as a bevel because no hull face lies there, so rays pass over it.
            m_aSlots.push_back({{axis, dist}, -1, true});
        }
        // The face that stood in slot s moves to where the match was, and later axes can still
        // find it.
        std::swap(m_aSlots[found], m_aSlots[s]);
    }
}

void ConvexBrushBuilder::AddEdgeBevels(const ConvexHullFace& face)
{
    const std::vector<V3DVECTOR3>& vertices = m_pHull->GetVertices();
    const std::size_t corners = face.aVertexIndices.size();
    // A hull that was loaded without its corners has no edges to bevel.
    if (!HasCorners(face, vertices.size()))
        return;
    for (std::size_t k = 0; k < corners; ++k) {
        const V3DVECTOR3& corner = vertices.at(face.aVertexIndices[k]);
        V3DVECTOR3 edge = vertices.at(face.aVertexIndices[(k + 1) % corners]) - corner;
        if (edge.Normalize() < kShortestEdge)
            continue;
        edge = SnapToAxis(edge);
        // Crossing an axial edge with the axes gives axial normals or none, and the axial planes
        // are already in.
        if (IsAxial(edge))
            continue;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float sign : {-1.0f, 1.0f}) {
                V3DVECTOR3 direction;
                direction[axis] = sign;
                V3DVECTOR3 normal = V3DCrossProduct(edge, direction);
                // The length is the sine of the angle between edge and axis, so axes within 30
                // degrees of the edge are passed over. Edge (0.6, 0.8, 0) with z gives (0.8, -0.6,
                // 0), length 1.
                if (normal.Normalize() < kShortestNormal)
                    continue;
                TryBevel(normal, V3DDotProduct(normal, corner));
            }
        }
    }
}

void ConvexBrushBuilder::TryBevel(const V3DVECTOR3& normal, float fDist)
{
    // Both signs of an axis are tried, so one of the two opposite planes normally faces into the
    // hull and fails here.
    if (!HasPlane(normal, fDist) && !CutsHull(normal, fDist))
        m_aSlots.push_back({{normal, fDist}, -1, true});
}

bool ConvexBrushBuilder::HasPlane(const V3DVECTOR3& normal, float fDist) const
{
    for (const Slot& slot : m_aSlots) {
        const HullPlane& plane = slot.plane;
        if (std::fabs(plane.vNormal.x - normal.x) < kSamePlane && std::fabs(plane.vNormal.y - normal.y) < kSamePlane
            && std::fabs(plane.vNormal.z - normal.z) < kSamePlane && std::fabs(plane.fDist - fDist) < kSamePlane)
            return true;
    }
    return false;
}

bool ConvexBrushBuilder::CutsHull(const V3DVECTOR3& normal, float fDist) const
{
    const std::vector<V3DVECTOR3>& vertices = m_pHull->GetVertices();
    for (const ConvexHullFace& face : m_pHull->GetFaces()) {
        for (const int index : face.aVertexIndices) {
            // A negative index turns into a huge unsigned number and fails the test as well.
            if (static_cast<std::size_t>(index) < vertices.size()
                && V3DDotProduct(normal, vertices[index]) - fDist > kBevelSlack)
                return true;
        }
    }
    return false;
}

void ConvexBrushBuilder::Export(ConvexBrush* pBrush) const
{
    std::vector<ConvexBrush::Plane> planes;
    planes.reserve(m_aSlots.size());
    for (const Slot& slot : m_aSlots)
        planes.push_back({slot.plane, slot.bBevel});
    pBrush->SetPlanes(std::move(planes));
    // With fewer than two vertices the brush keeps the box it had.
    if (m_pHull && m_pHull->GetVertices().size() > 1) {
        V3DAABB box;
        box.Build(m_pHull->GetVertices());
        box.CompleteCenterExts();
        pBrush->SetAABB(box);
    }
    if (m_pHull)
        pBrush->SetFlags(m_pHull->GetFlags());
}

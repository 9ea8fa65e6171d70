/*
 * Turns formulas for smooth surfaces into skinned triangles. Loft, Ellipsoid and OnSide return
 * closures that give a point for u and v, while Rigid and Chain return closures that share a point
 * out among bones. A Patch joins one of each with a mapping, and AddPatch samples them on a grid
 * through MakeVertex. Weights are computed from bind pose positions, so surfaces must be modelled
 * in the same space as rig::Bones().
 */
#include "content/dancer/Sculpt.h"

#include "foundation/math/VScalar.h"

#include <algorithm>

namespace {

/// The Catmull-Rom spline through one member of the rings.
template <class Value>
Value Spline(const std::vector<Ring>& rings, Value Ring::*member, float v)
{
    const int last = static_cast<int>(rings.size()) - 1;
    // Without the limit v = 1 would start a segment after the last ring; with it, t becomes 1
    // there and the curve ends on that ring. With five rings v = 0.6 gives 2.4, so segment 2 and t
    // = 0.4.
    const int index = std::min(static_cast<int>(v * last), last - 1);
    const float t = v * last - index;
    // At both ends the outermost ring stands in for its missing neighbour. There must be at least
    // one ring.
    const auto at = [&](int offset) { return rings[std::clamp(index + offset, 0, last)].*member; };

    const Value a = at(-1), b = at(0), c = at(1), d = at(2);
    return b + ((c - a) + ((a * 2.0f - b * 5.0f + c * 4.0f - d) + ((b - c) * 3.0f + d - a) * t) * t) * (t / 2);
}

// It is taken a little inside the edges, where a surface may shrink to a point.
V3DVECTOR3 NormalOf(const Surface& surface, float u, float v)
{
    constexpr float kStep = 0.01f;
    v = std::clamp(v, 2 * kStep, 1 - 2 * kStep);
    // u may step slightly outside 0 to 1, so a surface has to continue around the seam.
    const V3DVECTOR3 across = surface(u + kStep, v) - surface(u - kStep, v);
    const V3DVECTOR3 down = surface(u, v + kStep) - surface(u, v - kStep);
    return V3DNormalize(V3DCrossProduct(across / kStep, down / kStep));
}

V3DSKINVERTEX MakeVertex(const Patch& patch, float u, float v)
{
    V3DSKINVERTEX vertex;
    vertex.pos = patch.surface(u, v);
    vertex.normal = NormalOf(patch.surface, u, v);
    const TexCoord texCoord = patch.mapping(vertex.pos, u, v);
    vertex.u = texCoord.u;
    vertex.v = texCoord.v;

    Weights weights = patch.weighting(vertex.pos);
    // Chain yields zeros for bones that a point doesn't reach. At least one weight must be
    // positive, because the first one left also fills the unused slots, with weight 0.
    std::erase_if(weights, [](const auto& weight) { return weight.second <= 0; });
    weights.resize(V3DSKINVERTEX::kBones, {weights.front().first, 0.0f});
    for (std::size_t i = 0; i < weights.size(); ++i) {
        vertex.bones[i] = static_cast<std::uint8_t>(weights[i].first);
        if (i < vertex.weights.size())
            vertex.weights[i] = weights[i].second;
    }
    return vertex;
}

} // namespace

Surface Loft(std::vector<Ring> rings, const V3DVECTOR3& axis, const V3DVECTOR3& front)
{
    // By default this is -x, so u = 0.25 lies on her left, as in Ellipsoid. Only side is
    // normalised; the length of front scales the depth.
    const V3DVECTOR3 side = V3DNormalize(V3DCrossProduct(axis, front));
    return [rings = std::move(rings), side, front](float u, float v) {
        return Spline(rings, &Ring::center, v) + side * (Spline(rings, &Ring::width, v) * std::sin(kTwoPi * u))
               + front * (Spline(rings, &Ring::depth, v) * std::cos(kTwoPi * u));
    };
}

Surface Ellipsoid(const V3DVECTOR3& center, const V3DVECTOR3& radii)
{
    return [=](float u, float v) {
        const float girth = std::sin(kPi * v);
        return center
               + V3DVecScale(radii, {-girth * std::sin(kTwoPi * u), std::cos(kPi * v), girth * std::cos(kTwoPi * u)});
    };
}

Surface OnSide(rig::Side side, Surface surface)
{
    // Running u backwards keeps the outside of a mirror image outside.
    return [side, surface = std::move(surface)](float u, float v) {
        // For her left u runs from 0 to -1, which the sines and cosines of Loft and Ellipsoid
        // accept.
        return rig::OnSide(side, surface(u * rig::Outward(side), v));
    };
}

float SmoothStep(float from, float to, float value)
{
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Weighting Rigid(int bone)
{
    return [bone](const V3DVECTOR3&) { return Weights{{bone, 1.0f}}; };
}

Weighting Chain(std::vector<int> bones, const V3DVECTOR3& axis, float softness)
{
    return [bones = std::move(bones), axis = V3DNormalize(axis), softness](const V3DVECTOR3& point) {
        Weights weights = {{bones.front(), 1.0f}};
        for (const int bone : std::span(bones).subspan(1)) {
            const float beyond = V3DDotProduct(point - rig::Bones()[bone].position, axis);
            // Each bone passes on part of what it holds, so the sum stays 1. With softness 0.05, a
            // point 0.025 past the joint has t = 0.75 and hands on about 0.84. The bones must be
            // listed in their order along the axis, and softness must be above 0.
            const float handed = weights.back().second * SmoothStep(-softness, softness, beyond);
            weights.back().second -= handed;
            weights.emplace_back(bone, handed);
        }
        return weights;
    };
}

void AddPatch(SkinDesc::SkinMesh& mesh, const Patch& patch)
{
    // Patches are appended to one mesh, so indices start after the vertices already there. They
    // have 16 bits, which limits the mesh to 65536 vertices; a default patch takes 15 * 13 = 195.
    const int first = static_cast<int>(mesh.vertices.size());
    const int pitch = patch.columns + 1;
    for (int row = 0; row <= patch.rows; ++row) {
        // The last column repeats the points of the first, so that the seam can have its own
        // texture coordinates.
        for (int column = 0; column <= patch.columns; ++column)
            mesh.vertices.push_back(
                MakeVertex(patch, static_cast<float>(column) / patch.columns, static_cast<float>(row) / patch.rows));
    }

    for (int row = 0; row < patch.rows; ++row) {
        for (int column = 0; column < patch.columns; ++column) {
            // Two triangles for each cell, both wound the same way. With 14 columns the first cell
            // uses 0, 1, 15 and 1, 16, 15.
            for (const int corner : {0, 1, pitch, 1, pitch + 1, pitch})
                mesh.indices.push_back(static_cast<std::uint16_t>(first + row * pitch + column + corner));
        }
    }
}

#pragma once

#include "engine/stream/V3DVertexType.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

/// Breaks a mesh into pieces of about equal size: large triangles are cut, and small neighbours are gathered. Some of
/// the smallest pieces are lost.
class V3DMeshBreaker {
public:
    /// Takes the corners of a piece: four for a quad, else three for each of its triangles. False ends the break-up.
    using Sink = std::function<bool(std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal)>;

    explicit V3DMeshBreaker(Sink sink) : m_sink(std::move(sink)) {}

    bool SplitMesh(std::span<const V3DLVERTEX> vertices, std::span<const std::uint16_t> indices);

private:
    using Triangle = std::array<V3DLVERTEX, 3>;
    using Quad = std::array<V3DLVERTEX, 4>;

    struct Merged {
        std::vector<V3DLVERTEX> aCorners;
        std::vector<std::uint16_t> aIndices;
        V3DVECTOR3 vNormal;
        float fSize = 0;
    };

    bool SplitTriangle(const Triangle& triangle, const V3DVECTOR3& vNormal, float fSize);
    bool SplitQuad(const Quad& quad, const V3DVECTOR3& vNormal, float fSize);
    bool AddToMergedFragment(const Triangle& triangle, std::span<const std::uint16_t> indices,
                             const V3DVECTOR3& vNormal, float fSize);
    bool EmitMergedFragment();
    bool EmitOrDrop(std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal, float fSize);

    Sink m_sink;
    Merged m_merged;
};

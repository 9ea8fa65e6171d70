#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

/// A ball of a meta surface. Its field reaches past its radius, so that near balls flow together.
struct V3DMetaBall {
    V3DVECTOR3 vCenter;
    float fRadius = 0;
    float fTension = 0; ///< the higher, the less it flows into its neighbours
    V3DCOLOR color = 0;
};

/// A corner of the surface's triangles.
struct V3DMetaPoint {
    V3DVECTOR3 vPos;
    V3DVECTOR3 vNormal; ///< outwards
    V3DCOLOR color = 0;
};

/// The surface on which the summed field of some balls reaches one: a ball alone is a sphere of its radius, and two
/// that come near each other grow a neck between them. Each group of balls that reach each other is sampled on a
/// grid of its own, tile by tile where they reach, and each cell is cut into six tetrahedra, which cannot be
/// ambiguous as cubes are; a ball alone is a copy of one sphere that was sampled so once. Where tiles meet, their
/// triangles have corners of their own in the same places.
class V3DMetaField {
public:
    /// Replaces the surface. Triangles that would need more than the given room are left out.
    void Polygonise(std::span<const V3DMetaBall> balls, std::size_t nMostPoints, std::size_t nMostIndices);

    /// Triangles share their corners, which run clockwise when seen from outside.
    std::span<const V3DMetaPoint> GetPoints() const { return m_aPoints; }
    std::span<const std::uint16_t> GetIndices() const { return m_aIndices; }

private:
    /// What the balls add up to at a grid point: the field, and its colour channels weighted by it. Each ball gives
    /// the square of its level, which falls with the squared distance from its centre, through one at its radius
    /// and zero at its reach.
    struct Sample {
        float fField = 0;
        V3DCOLORVALUE color;
        float fOuterLevel = -INFINITY; ///< beyond every reach: the highest level, below zero
    };

    /// Orders the usable balls by their groups, each ending where the next begins.
    void Group(std::span<const V3DMetaBall> balls);
    // False when the room has run out.
    bool MarchGroup(std::span<const V3DMetaBall> group);
    bool AddLoneBall(const V3DMetaBall& ball);

    /// Finds the tiles of the group's grid that its balls reach; false when they, or the points that the balls
    /// splat, are too many for the cells.
    bool TileGroup(std::span<const V3DMetaBall> group, const V3DVECTOR3& vLow, const V3DVECTOR3& vHigh);
    void LayTile(std::size_t tile);
    /// The first and last points of the group's grid along the axis to which the ball gives a level.
    std::pair<std::ptrdiff_t, std::ptrdiff_t> PointsSplatted(const V3DMetaBall& ball, int axis) const;
    void Splat(const V3DMetaBall& ball);
    /// False when the room has run out.
    bool March();
    /// From a corner of a cell inside the surface to one outside.
    struct Edge {
        int inside;
        int outside;
    };

    void CutTetrahedron(std::size_t first, const int (&aCorners)[4]);
    void AddTriangle(std::size_t first, const Edge (&aEdges)[3]);
    /// Where the edge of the cell at the grid point `first` crosses the surface; shared by all its triangles.
    std::uint16_t PointOnEdge(std::size_t first, const Edge& edge);

    std::size_t IndexOf(std::size_t x, std::size_t y, std::size_t z) const;
    V3DVECTOR3 PositionOf(std::size_t x, std::size_t y, std::size_t z) const;
    V3DVECTOR3 PositionOf(std::size_t point) const;
    /// The root of the field, or the outer level where it is empty: near a ball it runs nearly straight across the
    /// surface, whatever the tension, and so it is interpolated and differentiated in the field's place.
    float LevelAt(std::size_t point) const;
    V3DVECTOR3 GradientAt(std::size_t point) const;
    bool IsInside(std::size_t point) const;

    /// A ball of a group, in one of the tiles that it reaches.
    struct TileBall {
        std::size_t tile;
        std::size_t ball;

        auto operator<=>(const TileBall&) const = default;
    };

    // The group's grid.
    V3DVECTOR3 m_vFirst; ///< its first point
    float m_fCell = 0;
    std::size_t m_anCells[3] = {};
    std::size_t m_anTiles[3] = {};
    std::vector<TileBall> m_aTileBalls; ///< by tile, then ball

    // The tile's grid.
    std::ptrdiff_t m_anTileFirst[3] = {};  ///< which of the group's points is its first, one before its own cells
    std::size_t m_anSize[3] = {};          ///< points along each axis
    std::size_t m_anCornerOffsets[8] = {}; ///< from the first corner of a cell, by the steps along x, y and z
    std::vector<V3DMetaBall> m_aUsable;
    std::vector<std::size_t> m_aRoots; ///< of each usable ball, by which it is grouped
    std::vector<V3DMetaBall> m_aGrouped;
    std::vector<std::size_t> m_aGroupStarts;
    std::vector<Sample> m_aSamples;
    /// For each grid point, the surface point on each of its seven edges towards higher corners, or -1.
    std::vector<std::int32_t> m_aEdgePoints;

    std::vector<V3DMetaPoint> m_aPoints;
    std::vector<std::uint16_t> m_aIndices;
    std::size_t m_nMostPoints = 0;
    std::size_t m_nMostIndices = 0;
};

#include "legacy/particles/V3DMetaField.h"

#include "foundation/math/VScalar.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

/// The finest sampling: cells to the radius of the smallest ball.
constexpr float kCellsPerRadius = 3.0f;
/// A group is sampled in cubes of this many cells, where its balls reach; a long stream of balls lies in few of them.
constexpr std::size_t kTileCells = 16;
/// Beyond either a group's cells grow. Many large balls beside a small one would otherwise each be splatted over
/// nearly all of the tiles, for seconds.
constexpr std::size_t kMostTiles = 512;
constexpr std::size_t kMostSplats = std::size_t{8} << 20;
/// Beyond it a ball's reach hardly shrinks any more, and its level would grow steep without bound.
constexpr float kMostTension = 100.0f;
constexpr int kEdgesPerPoint = 7;
/// How far past its reach a ball still gives its level, in cells.
constexpr float kOuterCells = 2.0f;

// The corners of a cell: bit 0 steps along x, bit 1 along y, bit 2 along z. Each tetrahedron runs from the lowest
// corner to the highest along the cell's edges, so that neighbouring cells cut their common faces alike.
constexpr int kTetrahedra[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7}, {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};

/// How far a ball's field reaches, in radii: twice without tension, towards one as it grows.
float ReachOf(const V3DMetaBall& ball)
{
    const float fTension = ball.fTension > 0 ? std::min(ball.fTension, kMostTension) : 0.0f; // even if not a number
    return 1.0f + 1.0f / (1.0f + fTension);
}

/// Its reach, and the width of a grid that holds it, lie within the floats.
bool IsUsable(const V3DMetaBall& ball)
{
    constexpr float kSmallestRadius = 1e-6f;
    // Each axis on its own: a largest of several passes over a coordinate that is not a number.
    const V3DVECTOR3& c = ball.vCenter;
    const auto fits = [&](float fAt) { return std::isfinite(2 * (std::abs(fAt) + 2 * ball.fRadius)); };
    return ball.fRadius >= kSmallestRadius && fits(c.x) && fits(c.y) && fits(c.z);
}

/// Whether the squared distances to the points that it is splatted over, in cells of the given size, lie within the
/// floats; beyond them its levels are not numbers.
bool SquaresFit(const V3DMetaBall& ball, float fCell)
{
    const float fFarthest = ball.fRadius * ReachOf(ball) + (kOuterCells + 1) * fCell;
    return std::isfinite(3 * fFarthest * fFarthest);
}

} // namespace

void V3DMetaField::Polygonise(std::span<const V3DMetaBall> balls, std::size_t nMostPoints, std::size_t nMostIndices)
{
    m_aPoints.clear();
    m_aIndices.clear();
    m_nMostPoints = std::min<std::size_t>(nMostPoints, UINT16_MAX + 1);
    m_nMostIndices = nMostIndices;

    Group(balls);
    for (std::size_t i = 0; i + 1 < m_aGroupStarts.size(); ++i) {
        const std::span<const V3DMetaBall> group =
            std::span(m_aGrouped).subspan(m_aGroupStarts[i], m_aGroupStarts[i + 1] - m_aGroupStarts[i]);
        if (!(group.size() == 1 ? AddLoneBall(group[0]) : MarchGroup(group)))
            return;
    }
}

bool V3DMetaField::MarchGroup(std::span<const V3DMetaBall> group)
{
    V3DVECTOR3 vLow{INFINITY, INFINITY, INFINITY}, vHigh = -vLow;
    float fSmallest = INFINITY;
    for (const V3DMetaBall& ball : group) {
        const float fReach = ball.fRadius * ReachOf(ball);
        for (int axis = 0; axis < 3; ++axis) {
            vLow[axis] = std::min(vLow[axis], ball.vCenter[axis] - fReach);
            vHigh[axis] = std::max(vHigh[axis], ball.vCenter[axis] + fReach);
        }
        fSmallest = std::min(fSmallest, ball.fRadius);
    }

    // The finest cells, unless the group would reach into too many tiles or splat too many points; one empty cell on
    // each side keeps the surface closed.
    const V3DVECTOR3 vSides = vHigh - vLow;
    const float fLongest = std::max({vSides.x, vSides.y, vSides.z});
    m_fCell = std::max(fSmallest / kCellsPerRadius, fLongest / (kTileCells * kMostTiles));
    while (!TileGroup(group, vLow, vHigh))
        m_fCell *= 2;

    for (auto run = m_aTileBalls.begin(); run != m_aTileBalls.end();) {
        const auto end =
            std::find_if(run, m_aTileBalls.end(), [&](const TileBall& tb) { return tb.tile != run->tile; });
        LayTile(run->tile);
        for (auto tileBall = run; tileBall != end; ++tileBall)
            Splat(group[tileBall->ball]);
        if (!March())
            return false;
        run = end;
    }
    return true;
}

bool V3DMetaField::TileGroup(std::span<const V3DMetaBall> group, const V3DVECTOR3& vLow, const V3DVECTOR3& vHigh)
{
    m_vFirst = vLow - V3DVECTOR3(m_fCell);
    for (int axis = 0; axis < 3; ++axis) {
        m_anCells[axis] = static_cast<std::size_t>(std::ceil((vHigh[axis] - vLow[axis]) / m_fCell)) + 2;
        m_anTiles[axis] = (m_anCells[axis] + kTileCells - 1) / kTileCells;
    }

    // A ball goes to every tile whose points it splats, the border beyond the tile's own cells included: tile t
    // holds the points from 16t - 1 to 16t + 17.
    constexpr auto kLastOfFirstTile = static_cast<std::ptrdiff_t>(kTileCells) + 1;
    m_aTileBalls.clear();
    std::size_t nSplats = 0;
    for (std::size_t ball = 0; ball < group.size(); ++ball) {
        if (!SquaresFit(group[ball], m_fCell))
            continue;
        std::size_t anLow[3], anHigh[3];
        std::size_t nPoints = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const auto [low, high] = PointsSplatted(group[ball], axis);
            anLow[axis] = low <= kLastOfFirstTile
                              ? 0
                              : static_cast<std::size_t>(low - kLastOfFirstTile + kTileCells - 1) / kTileCells;
            anHigh[axis] = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(high + 1, 0)) / kTileCells,
                                    m_anTiles[axis] - 1);
            const auto last = static_cast<std::ptrdiff_t>(m_anCells[axis]) + 1;
            nPoints *= static_cast<std::size_t>(std::min(high, last) - std::max<std::ptrdiff_t>(low, -1) + 1);
        }
        nSplats += nPoints;
        if ((anHigh[0] - anLow[0] + 1) * (anHigh[1] - anLow[1] + 1) * (anHigh[2] - anLow[2] + 1) > kMostTiles
            || nSplats > kMostSplats)
            return false;
        for (std::size_t z = anLow[2]; z <= anHigh[2]; ++z) {
            for (std::size_t y = anLow[1]; y <= anHigh[1]; ++y) {
                for (std::size_t x = anLow[0]; x <= anHigh[0]; ++x)
                    m_aTileBalls.push_back({(z * m_anTiles[1] + y) * m_anTiles[0] + x, ball});
            }
        }
    }
    // By tile, and within it in the balls' own order, so that where tiles meet they sum the same fields alike.
    std::ranges::sort(m_aTileBalls);
    std::size_t nTiles = 0;
    for (std::size_t i = 0; i < m_aTileBalls.size(); ++i)
        nTiles += i == 0 || m_aTileBalls[i].tile != m_aTileBalls[i - 1].tile ? 1 : 0;
    return nTiles <= kMostTiles;
}

void V3DMetaField::LayTile(std::size_t tile)
{
    // The tile's own points, and one more on each side, from which the gradients at its edge are taken.
    const std::size_t anTile[3] = {tile % m_anTiles[0], tile / m_anTiles[0] % m_anTiles[1],
                                   tile / (m_anTiles[0] * m_anTiles[1])};
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t first = anTile[axis] * kTileCells;
        m_anSize[axis] = std::min<std::size_t>(kTileCells, m_anCells[axis] - first) + 3;
        m_anTileFirst[axis] = static_cast<std::ptrdiff_t>(first) - 1;
    }

    const std::size_t nPoints = m_anSize[0] * m_anSize[1] * m_anSize[2];
    m_aSamples.assign(nPoints, {});
    m_aEdgePoints.assign(nPoints * kEdgesPerPoint, -1);
}

bool V3DMetaField::AddLoneBall(const V3DMetaBall& ball)
{
    // Whatever its tension, a ball alone is a sphere of its radius, so one sphere serves them all.
    static const V3DMetaField sphere = [] {
        V3DMetaField unit;
        unit.m_nMostPoints = UINT16_MAX + 1;
        unit.m_nMostIndices = SIZE_MAX;
        const V3DMetaBall ball{.vCenter = g_vOrigin, .fRadius = 1.0f, .fTension = 0, .color = kColorWhite};
        unit.MarchGroup({&ball, 1});
        return unit;
    }();
    if (m_aPoints.size() + sphere.m_aPoints.size() > m_nMostPoints
        || m_aIndices.size() + sphere.m_aIndices.size() > m_nMostIndices)
        return false;

    const auto first = static_cast<std::uint16_t>(m_aPoints.size());
    for (const V3DMetaPoint& point : sphere.m_aPoints)
        m_aPoints.push_back({ball.vCenter + point.vPos * ball.fRadius, point.vNormal, ball.color});
    for (const std::uint16_t index : sphere.m_aIndices)
        m_aIndices.push_back(static_cast<std::uint16_t>(first + index));
    return true;
}

void V3DMetaField::Group(std::span<const V3DMetaBall> balls)
{
    m_aUsable.clear();
    for (const V3DMetaBall& ball : balls) {
        if (IsUsable(ball))
            m_aUsable.push_back(ball);
    }

    // Balls whose reaches overlap come to share a root.
    m_aRoots.resize(m_aUsable.size());
    std::iota(m_aRoots.begin(), m_aRoots.end(), std::size_t{0});
    const auto rootOf = [this](std::size_t ball) {
        while (m_aRoots[ball] != ball)
            ball = m_aRoots[ball] = m_aRoots[m_aRoots[ball]];
        return ball;
    };
    for (std::size_t i = 0; i < m_aUsable.size(); ++i) {
        const V3DMetaBall& one = m_aUsable[i];
        for (std::size_t j = i + 1; j < m_aUsable.size(); ++j) {
            const V3DMetaBall& other = m_aUsable[j];
            const float fReaches = one.fRadius * ReachOf(one) + other.fRadius * ReachOf(other);
            if ((one.vCenter - other.vCenter).SquaredMagnitude() < fReaches * fReaches)
                m_aRoots[rootOf(i)] = rootOf(j);
        }
    }

    // The balls are dealt out by root.
    for (std::size_t i = 0; i < m_aRoots.size(); ++i)
        m_aRoots[i] = rootOf(i);
    m_aGrouped.clear();
    m_aGroupStarts.clear();
    for (std::size_t root = 0; root < m_aUsable.size(); ++root) {
        if (m_aRoots[root] != root)
            continue;
        m_aGroupStarts.push_back(m_aGrouped.size());
        for (std::size_t i = 0; i < m_aUsable.size(); ++i) {
            if (m_aRoots[i] == root)
                m_aGrouped.push_back(m_aUsable[i]);
        }
    }
    m_aGroupStarts.push_back(m_aGrouped.size());
}

void V3DMetaField::Splat(const V3DMetaBall& ball)
{
    const float fReach = ball.fRadius * ReachOf(ball);
    const float fSquaredReach = fReach * fReach;
    // So that the level is one at the radius.
    const float fScale = 1.0f / (1.0f - ball.fRadius * ball.fRadius / fSquaredReach);
    const V3DCOLORVALUE color(ball.color);

    std::size_t anLow[3], anHigh[3];
    for (int axis = 0; axis < 3; ++axis) {
        const auto [low, high] = PointsSplatted(ball, axis);
        const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(m_anSize[axis]) - 1;
        anLow[axis] = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(low - m_anTileFirst[axis], 0, last));
        anHigh[axis] = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(high - m_anTileFirst[axis], -1, last));
    }
    for (std::size_t z = anLow[2]; z <= anHigh[2]; ++z) {
        for (std::size_t y = anLow[1]; y <= anHigh[1]; ++y) {
            for (std::size_t x = anLow[0]; x <= anHigh[0]; ++x) {
                const float fShare = (PositionOf(x, y, z) - ball.vCenter).SquaredMagnitude() / fSquaredReach;
                const float fLevel = (1.0f - fShare) * fScale;
                Sample& sample = m_aSamples[IndexOf(x, y, z)];
                if (fShare >= 1.0f) {
                    sample.fOuterLevel = std::max(sample.fOuterLevel, fLevel);
                    continue;
                }
                const float fField = fLevel * fLevel;
                sample.fField += fField;
                sample.color += color * fField;
            }
        }
    }
}

bool V3DMetaField::March()
{
    for (int corner = 0; corner < 8; ++corner)
        m_anCornerOffsets[corner] = IndexOf(corner & 1, corner >> 1 & 1, corner >> 2 & 1);

    // The cells of the tile itself, within its border of points.
    for (std::size_t z = 1; z + 2 < m_anSize[2]; ++z) {
        for (std::size_t y = 1; y + 2 < m_anSize[1]; ++y) {
            for (std::size_t x = 1; x + 2 < m_anSize[0]; ++x) {
                const std::size_t first = IndexOf(x, y, z);
                const auto nInside = std::ranges::count_if(
                    m_anCornerOffsets, [&](std::size_t offset) { return IsInside(first + offset); });
                if (nInside == 0 || nInside == 8)
                    continue;
                for (const auto& aCorners : kTetrahedra) {
                    if (m_aPoints.size() + 4 > m_nMostPoints || m_aIndices.size() + 6 > m_nMostIndices)
                        return false;
                    CutTetrahedron(first, aCorners);
                }
            }
        }
    }
    return true;
}

void V3DMetaField::CutTetrahedron(std::size_t first, const int (&aCorners)[4])
{
    int aInside[4], aOutside[4];
    int nInside = 0, nOutside = 0;
    for (const int corner : aCorners)
        (IsInside(first + m_anCornerOffsets[corner]) ? aInside[nInside++] : aOutside[nOutside++]) = corner;

    switch (nInside) {
    case 1:
        AddTriangle(first, {{aInside[0], aOutside[0]}, {aInside[0], aOutside[1]}, {aInside[0], aOutside[2]}});
        break;
    case 2: {
        // The four crossings lie around a quadrilateral.
        const Edge a{aInside[0], aOutside[0]}, b{aInside[0], aOutside[1]}, c{aInside[1], aOutside[1]},
            d{aInside[1], aOutside[0]};
        AddTriangle(first, {a, b, c});
        AddTriangle(first, {a, c, d});
        break;
    }
    case 3:
        AddTriangle(first, {{aInside[0], aOutside[0]}, {aInside[1], aOutside[0]}, {aInside[2], aOutside[0]}});
        break;
    default: break;
    }
}

void V3DMetaField::AddTriangle(std::size_t first, const Edge (&aEdges)[3])
{
    // The crossings may meet where the surface runs through a grid point, but the middles of the edges always make
    // a triangle, which faces the same way. It is found in the cell's own steps.
    const auto cornerOf = [](int corner) {
        return V3DVECTOR3(static_cast<float>(corner & 1), static_cast<float>(corner >> 1 & 1),
                          static_cast<float>(corner >> 2 & 1));
    };
    const auto middleOf = [&](const Edge& edge) { return cornerOf(edge.inside) + cornerOf(edge.outside); };
    const V3DVECTOR3 vMiddle = middleOf(aEdges[0]);
    const V3DVECTOR3 vFace = V3DCrossProduct(middleOf(aEdges[1]) - vMiddle, middleOf(aEdges[2]) - vMiddle);
    const bool bOutwards = V3DDotProduct(vFace, cornerOf(aEdges[0].outside) - cornerOf(aEdges[0].inside)) > 0;

    const std::uint16_t a = PointOnEdge(first, aEdges[0]), b = PointOnEdge(first, aEdges[1]),
                        c = PointOnEdge(first, aEdges[2]);
    for (const std::uint16_t index : {a, bOutwards ? b : c, bOutwards ? c : b})
        m_aIndices.push_back(index);
}

std::uint16_t V3DMetaField::PointOnEdge(std::size_t first, const Edge& edge)
{
    // Along an edge of a tetrahedron every step is upwards, so the edge is known by its lower end and its steps.
    const int lower = std::min(edge.inside, edge.outside);
    const int steps = std::max(edge.inside, edge.outside) - lower;
    std::int32_t& known = m_aEdgePoints[(first + m_anCornerOffsets[lower]) * kEdgesPerPoint + steps - 1];
    if (known >= 0)
        return static_cast<std::uint16_t>(known);

    const std::size_t inside = first + m_anCornerOffsets[edge.inside];
    const std::size_t outside = first + m_anCornerOffsets[edge.outside];
    const Sample& in = m_aSamples[inside];
    const Sample& out = m_aSamples[outside];
    const float fIn = LevelAt(inside);
    const float t = (1.0f - fIn) / (LevelAt(outside) - fIn);
    const V3DVECTOR3 vIn = PositionOf(inside), vOut = PositionOf(outside);

    V3DMetaPoint& point = m_aPoints.emplace_back();
    point.vPos = V3DLerp(vIn, vOut, t);
    point.vNormal = -V3DNormalize(V3DLerp(GradientAt(inside), GradientAt(outside), t));
    if (point.vNormal == g_vOrigin)
        point.vNormal = V3DNormalize(vOut - vIn);
    // The colours were weighted by the field, so its share of their sum is the colour. It is rounded, so that a ball
    // alone keeps its colour exactly.
    const V3DCOLORVALUE color = V3DLerp(in.color, out.color, t) * (1.0f / V3DLerp(in.fField, out.fField, t));
    constexpr float kHalfStep = 0.5f * V3DCOLORVALUE::kByteToUnit;
    point.color = V3DColorRGBA(color.r + kHalfStep, color.g + kHalfStep, color.b + kHalfStep, color.a + kHalfStep);

    known = static_cast<std::int32_t>(m_aPoints.size() - 1);
    return static_cast<std::uint16_t>(known);
}

std::size_t V3DMetaField::IndexOf(std::size_t x, std::size_t y, std::size_t z) const
{
    return (z * m_anSize[1] + y) * m_anSize[0] + x;
}

std::pair<std::ptrdiff_t, std::ptrdiff_t> V3DMetaField::PointsSplatted(const V3DMetaBall& ball, int axis) const
{
    // Beyond the reach, the outer level serves the ends of the edges that cross the surface, a cell beyond the
    // radius, and the next points, from which their gradients are taken.
    const float fCenter = (ball.vCenter[axis] - m_vFirst[axis]) / m_fCell;
    const float fCells = ball.fRadius * ReachOf(ball) / m_fCell + kOuterCells;
    return {static_cast<std::ptrdiff_t>(std::floor(fCenter - fCells)),
            static_cast<std::ptrdiff_t>(std::ceil(fCenter + fCells))};
}

V3DVECTOR3 V3DMetaField::PositionOf(std::size_t x, std::size_t y, std::size_t z) const
{
    // From the group's first point, so that tiles which share a point put it in the same place.
    const auto at = [this](int axis, std::size_t steps) {
        return m_vFirst[axis] + static_cast<float>(m_anTileFirst[axis] + static_cast<std::ptrdiff_t>(steps)) * m_fCell;
    };
    return {at(0, x), at(1, y), at(2, z)};
}

V3DVECTOR3 V3DMetaField::PositionOf(std::size_t point) const
{
    const std::size_t layer = m_anSize[0] * m_anSize[1];
    return PositionOf(point % m_anSize[0], point % layer / m_anSize[0], point / layer);
}

V3DVECTOR3 V3DMetaField::GradientAt(std::size_t point) const
{
    const std::size_t anStrides[3] = {1, m_anSize[0], m_anSize[0] * m_anSize[1]};

    // Only the tile's own points are asked, and they all have neighbours in its border.
    V3DVECTOR3 vGradient;
    for (int axis = 0; axis < 3; ++axis)
        vGradient[axis] = (LevelAt(point + anStrides[axis]) - LevelAt(point - anStrides[axis])) / (2 * m_fCell);
    return vGradient;
}

float V3DMetaField::LevelAt(std::size_t point) const
{
    const Sample& sample = m_aSamples[point];
    return sample.fField > 0 ? std::sqrt(sample.fField) : sample.fOuterLevel;
}

bool V3DMetaField::IsInside(std::size_t point) const
{
    return m_aSamples[point].fField >= 1.0f;
}

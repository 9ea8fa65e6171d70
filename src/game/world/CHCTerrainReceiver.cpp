/*
 * Adapts the terrain's queries, which answer with a bool and fill in a result, to optionals, and
 * checks the caller's buffers before the terrain gets them as bare pointers.
 */
#include "game/world/CHCTerrainReceiver.h"

#include "foundation/math/VRect.h"
#include "terrain/land/V3DTerrain2.h"

std::optional<CHCShadowTerrain::Hit> CHCTerrainReceiver::RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta)
{
    constexpr float kWholeSegment = 1;
    TerrainHit hit;
    if (!m_terrain.RayTrace(vStart, vDelta, kWholeSegment, &hit))
        return std::nullopt;
    return Hit{hit.vPoint, hit.fFraction};
}

std::optional<CHCShadowTerrain::Cells> CHCTerrainReceiver::GetFacesOfArea(const V3DVECTOR3& vCenter, int iSide,
                                                                          std::span<V3DVECTOR3> aCorners,
                                                                          std::span<std::uint16_t> aIndices)
{
    constexpr std::size_t kIndicesOfCell = 6;
    const auto side = static_cast<std::size_t>(iSide);
    // A square has one more corner than cells along each side: 4 cells a side need 25 corners and
    // 96 indices. The sign is tested first, as a negative iSide has become a huge number in side.
    if (iSide <= 0 || aCorners.size() < (side + 1) * (side + 1) || aIndices.size() < side * side * kIndicesOfCell)
        return std::nullopt;

    // Near the terrain's edge fewer cells are left than were asked for.
    VRect cells;
    if (!m_terrain.GetFacesOfArea(vCenter, iSide, iSide, aCorners.data(), aIndices.data(), &cells))
        return std::nullopt;
    return Cells{cells.Width(), cells.Height()};
}

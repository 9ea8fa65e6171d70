/*
 * Draws a square grid of ten lines by handing their transformed ends to the engine's wire
 * collector and flushing it at once.
 */
#include "game/GroundGrid.h"

#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DEngine.h"
#include "foundation/math/V3DMatrix.h"

#include <numeric>

namespace {

constexpr int kGridReach = 2;
// Five positions from -2 to 2, at each a line along either axis, and two ends to a line: 4 * 5 =
// 20 points.
constexpr int kGridPoints = 4 * (2 * kGridReach + 1);
constexpr V3DCOLOR kGridColor = 0xFF00FF00;

} // namespace

void DrawGroundGrid(V3DEngine& engine, const V3DMATRIX4& transform)
{
    std::array<V3DVECTOR3, kGridPoints> points;
    auto next = points.begin();
    for (int line = -kGridReach; line <= kGridReach; ++line) {
        const auto across = static_cast<float>(line);
        for (const V3DVECTOR3 end : {V3DVECTOR3(across, 0, -kGridReach), V3DVECTOR3(across, 0, kGridReach),
                                     V3DVECTOR3(-kGridReach, 0, across), V3DVECTOR3(kGridReach, 0, across)})
            *next++ = end * transform;
    }
    std::array<std::uint16_t, kGridPoints> indices;
    // The points already lie in pairs of line ends, so the indices just count from 0 to 19.
    std::iota(indices.begin(), indices.end(), std::uint16_t{0});

    V3DWireCollector& wires = *engine.GetWireCollector();
    wires.AddRenderData_3D(points, indices, kGridColor);
    wires.Flush_3D();
    wires.Flush_2D();
}

/*
 * Turns filled shapes and rectangles given in pixels into indexed triangles for the screen batch
 * of the base, which draws them at its next flush or when it runs out of room.
 */
#pragma once

#include "engine/collectors/V3DShapeCollector.h"

/// Filled triangles on the screen.
class V3DFlatCollector : public V3DShapeCollector {
public:
    V3DFlatCollector()
        : V3DShapeCollector("V3DFlatCollector", "V3DFlatCollector::AddRenderData_2D, Failed to lock stream!",
                            gpu::Primitive::TriangleList)
    {
    }

    /// The points are pixels and depth.
    bool AddRenderData_2D(Points points, Indices indices, V3DCOLOR color)
    {
        return AddToScreen(points, indices, color);
    }

    bool AddRect_2D(int left, int top, int right, int bottom, V3DCOLOR color, float z = 0)
    {
        const auto at = [z](int x, int y) { return V3DVECTOR3(static_cast<float>(x), static_cast<float>(y), z); };
        const V3DVECTOR3 corners[] = {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
        constexpr std::uint16_t kTriangles[] = {0, 1, 2, 0, 2, 3};
        // Corners and indices are locals, which is enough because the base copies them into its
        // stream before it returns.
        return AddRenderData_2D(corners, kTriangles, color);
    }
};

/*
 * Builds one brush for each hull, in the same order, so brush i comes from hull i.
 */
#include "scene/collision/HullBrushes.h"

#include "scene/collision/ConvexBrushBuilder.h"
#include "scene/collision/ConvexHullData.h"

std::vector<std::unique_ptr<ConvexBrush>> BuildHullBrushes(std::span<const ConvexHullData> hulls,
                                                           const V3DMATRIX4& placement)
{
    std::vector<std::unique_ptr<ConvexBrush>> brushes;
    for (const ConvexHullData& hull : hulls) {
        // Transform works in place, so it gets a copy and the caller's hull stays in its own
        // space.
        ConvexHullData placed = hull;
        placed.Transform(placement);
        ConvexBrushBuilder builder;
        builder.Build(&placed);
        auto pBrush = std::make_unique<ConvexBrush>();
        builder.Export(pBrush.get());
        brushes.push_back(std::move(pBrush));
    }
    return brushes;
}

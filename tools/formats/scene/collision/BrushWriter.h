#pragma once

#include "foundation/math/V3DAABB.h"

#include <cstdint>
#include <vector>

class Record;

struct BrushPlaneData {
    V3DVECTOR3 normal;
    float distance = 0;
    bool bevel = false;
};

struct BrushData {
    V3DAABB box;
    std::uint32_t flags = 0;
    std::vector<BrushPlaneData> planes;

    /// The six faces of an axis-aligned box, and the box.
    static BrushData Box(const V3DVECTOR3& mins, const V3DVECTOR3& maxs);
};

/// The stored form: the box as centre, extents, minimum and maximum, the flags, the plane count and 17 bytes for
/// each plane.
void WriteBrush(Record& record, const BrushData& brush);
std::vector<std::uint8_t> EncodeBrush(const BrushData& brush);

/*
 * Builds box-shaped collision brushes and writes brushes as a bounding box, flags and a counted
 * list of planes. EncodeBrush wraps WriteBrush in a memory file; other writers can call WriteBrush
 * to embed a brush in their own record.
 */
#include "formats/scene/collision/BrushWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

BrushData BrushData::Box(const V3DVECTOR3& mins, const V3DVECTOR3& maxs)
{
    BrushData brush;
    brush.box = V3DAABB::FromMinsMaxs(mins, maxs);
    for (int axis = 0; axis < 3; ++axis) {
        V3DVECTOR3 normal;
        normal[axis] = -1;
        // A point p lies on a plane when dot(normal, p) equals the distance. With mins.x = 2 and
        // maxs.x = 5, the x axis gives normal -1 with distance -2, then normal 1 with distance 5.
        brush.planes.push_back({normal, -mins[axis], false});
        normal[axis] = 1;
        brush.planes.push_back({normal, maxs[axis], false});
    }
    return brush;
}

void WriteBrush(Record& record, const BrushData& brush)
{
    record.Value(brush.box.Center, brush.box.Extents, brush.box.Mins, brush.box.Maxs, brush.flags,
                 static_cast<std::uint32_t>(brush.planes.size()));
    for (const BrushPlaneData& plane : brush.planes)
        record.Value(plane.normal, plane.distance, static_cast<std::uint8_t>(plane.bevel ? 1 : 0));
}

std::vector<std::uint8_t> EncodeBrush(const BrushData& brush)
{
    VMemFile file;
    BinaryWriter record(file);
    WriteBrush(record, brush);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

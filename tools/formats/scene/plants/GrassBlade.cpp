/*
 * Builds the blade's mesh in two passes, first the vertices from root to tip and then the indices,
 * which rely on the order of the vertices.
 */
#include "formats/scene/plants/GrassBlade.h"

FrameData GrassBladeFrame(float width, float height, int segments, const std::string& texture)
{
    MeshData mesh;
    mesh.name = "blade";
    mesh.texture = texture;
    std::vector<V3DVERTEX>& verts = mesh.frames.emplace_back();
    for (int level = 0; level <= segments; ++level) {
        // segments must be at least 1, as it is the divisor.
        const float rise = static_cast<float>(level) / segments;
        // The left vertex goes before the right, so level n holds vertices 2n and 2n + 1.
        for (const float side : {-0.5f, 0.5f})
            verts.push_back({{side * width, rise * height, 0}, -g_vAxisZ, side + 0.5f, 1 - rise});
    }
    for (int quad = 0; quad < segments; ++quad) {
        // Quad 1 joins vertices 2 to 5 as triangles 2, 4, 3 and 3, 4, 5. The indices fit 16 bits
        // up to 32767 segments.
        const auto first = static_cast<std::uint16_t>(2 * quad);
        mesh.indices.insert(mesh.indices.end(),
                            {first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 1),
                             static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                             static_cast<std::uint16_t>(first + 3)});
    }
    FrameData frame;
    frame.name = "grass";
    frame.meshes.push_back(std::move(mesh));
    return frame;
}

/*
 * Turns lists of triangles into lit model files and loads them back, so that a piece of scenery
 * passes through the same loading as any other model. The constructor writes the white texture
 * first, because the meshes made here name it.
 */
#include "support/scene/collision/SceneryRig.h"

SceneryRig::SceneryRig(std::function<void(V3DEngine&, gpu::Adapter&)> prepare) : MeshRig(std::move(prepare))
{
    WriteTexture("white.bmp", kColorWhite);
}

LitMeshData SceneryRig::MeshOf(const std::vector<Triangle>& triangles)
{
    LitMeshData mesh;
    mesh.texture = "white.bmp";
    for (const Triangle& triangle : triangles) {
        // One normal for the whole triangle: a (0, 0, 0), d (0, 0, 1), c (1, 0, 1) from Floor give
        // (0, 1, 0), which is up.
        const V3DVECTOR3 normal = V3DNormalize(V3DCrossProduct(triangle[1] - triangle[0], triangle[2] - triangle[0]));
        for (const V3DVECTOR3& corner : triangle) {
            // Corners are not shared, so that each triangle keeps its own normal. The indices have
            // 16 bits, which is enough for 21845 triangles.
            mesh.indices.push_back(static_cast<std::uint16_t>(mesh.vertices.size()));
            mesh.vertices.push_back({corner, normal, 0xFF808080, 0, 0});
        }
    }
    return mesh;
}

std::vector<SceneryRig::Triangle> SceneryRig::Floor(const V3DVECTOR3& corner, int columns, int rows, float side)
{
    std::vector<Triangle> triangles;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const V3DVECTOR3 a = corner + V3DVECTOR3(column * side, 0, row * side);
            const V3DVECTOR3 b = a + V3DVECTOR3(side, 0, 0);
            const V3DVECTOR3 c = a + V3DVECTOR3(side, 0, side);
            const V3DVECTOR3 d = a + V3DVECTOR3(0, 0, side);
            triangles.push_back({a, d, c});
            triangles.push_back({a, c, b});
        }
    }
    return triangles;
}

std::unique_ptr<CHCLitModelObject> SceneryRig::Load(const LitObjectData& data, const std::string& name)
{
    const std::string path = "LitModels\\" + name;
    Write(path, EncodeLitObject(data));
    auto pObject = std::make_unique<CHCLitModelObject>();
    if (!pObject->Load(&Device(), path.c_str()))
        return nullptr;
    return pObject;
}

std::unique_ptr<CHCLitModelObject> SceneryRig::Scenery(const std::vector<Triangle>& triangles, bool bHidden,
                                                       bool bBrush)
{
    LitObjectData data;
    data.hidden = bHidden;
    data.model.meshes = {MeshOf(triangles)};
    // The list of brushes is present even when it stays empty, which differs from a model without
    // a list.
    data.brushes.emplace();
    if (bBrush)
        data.brushes->push_back(BrushData::Box({-1, -1, -1}, {1, 1, 1}));
    return Load(data);
}

#pragma once

#include "formats/scene/collision/LitObjectWriter.h"
#include "scene/collision/CHCLitModelObject.h"
#include "support/engine/MeshRig.h"

#include <array>
#include <memory>

/// Pieces of scenery on an off-screen engine: lit models that take shadows, each with one brush around it.
class SceneryRig : public MeshRig {
public:
    using Triangle = std::array<V3DVECTOR3, 3>;

    explicit SceneryRig(std::function<void(V3DEngine&, gpu::Adapter&)> prepare = {});

    /// Its normals follow the winding: (b - a) × (c - a).
    static LitMeshData MeshOf(const std::vector<Triangle>& triangles);
    /// Squares of the given side on the ground, two triangles each, facing up; `count` of them in rows.
    static std::vector<Triangle> Floor(const V3DVECTOR3& corner, int columns, int rows, float side = 1);

    /// Written to a file under `LitModels` and loaded from there.
    std::unique_ptr<CHCLitModelObject> Load(const LitObjectData& data, const std::string& name = "piece.bmd");
    std::unique_ptr<CHCLitModelObject> Scenery(const std::vector<Triangle>& triangles, bool bHidden = false,
                                               bool bBrush = true);
};

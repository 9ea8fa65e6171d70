#pragma once

#include "engine/collectors/V3DBatchLook.h"
#include "foundation/math/V3DMatrix.h"

#include <vector>

class V3DMesh;

/// A mesh as one frame shows it.
struct V3DMeshInstance {
    V3DMesh* pMesh = nullptr;
    int iFrame = 0;
    V3DMATRIX4 matWorld;
};

/// The meshes of one texture and material.
struct V3DMeshEntry {
    V3DBatchLook look;
    std::vector<V3DMeshInstance> aInstances;
};

/// Groups a frame's meshes by texture and material. Nothing in the engine draws them.
class V3DMeshCollector {
public:
    bool Init(V3DDevice* pDevice);
    void Release() { m_aEntries.clear(); }

    /// The entry, which lasts until Release; null on failure.
    V3DMeshEntry* RegisterTexture(V3DTexture* pTexture, const V3DMaterial* pMaterial);
    bool AddMesh(V3DMesh* pMesh, int iFrame, const V3DMATRIX4& matWorld, V3DMeshEntry* pEntry);

    /// Forgets the meshes, and keeps the entries and their room.
    void Reset();

private:
    V3DDevice* m_pDevice = nullptr;
    std::vector<std::unique_ptr<V3DMeshEntry>> m_aEntries;
};

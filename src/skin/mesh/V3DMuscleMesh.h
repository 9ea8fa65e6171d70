/*
 * Keeps vertices in the skin format, bone weights included, for a mesh that takes part in loading,
 * saving and size counts.
 */
#pragma once

#include "skin/mesh/V3DSkinMeshBase.h"
#include "skin/mesh/V3DSkinVertex.h"

/// A mesh that is only read, saved and bounded.
class V3DMuscleMesh : public V3DSkinMeshBase {
public:
    V3DMuscleMesh() : V3DSkinMeshBase(V3DClassID::MuscleMesh) {}

    void Release() override;
    bool Load(VFile* pFile, V3DSkin* pSkin) override;
    bool Save(VFile* pFile) override;
    int GetDataSize() const override { return GetGeometrySize(kSkinVertexBytes); }

private:
    bool Transfer(Record& record, const RecordTexts& texts);

    std::vector<V3DSKINVERTEX> m_aVertices;
};

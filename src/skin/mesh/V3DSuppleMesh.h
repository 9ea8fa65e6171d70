/*
 * Declares a mesh that keeps two vertex lists, the indices and the springs, and interprets only
 * the spring vertices' positions.
 */
#pragma once

#include "skin/mesh/V3DSkinMeshBase.h"

/// Cloth on a net of springs. Nothing simulates or draws it: it is only read, saved and bounded.
class V3DSuppleMesh : public V3DSkinMeshBase {
public:
    V3DSuppleMesh() : V3DSkinMeshBase(V3DClassID::SuppleMesh) {}

    void Release() override;
    bool Load(VFile* pFile, V3DSkin* pSkin) override;
    bool Save(VFile* pFile) override;
    int GetDataSize() const override;

private:
    // These three are record sizes in the file, so changing one breaks the reading of existing
    // files.
    static constexpr std::size_t kSpringVertexBytes = 32;
    static constexpr std::size_t kRenderVertexBytes = 24;
    static constexpr std::size_t kSpringBytes = 16;

    struct SpringVertex {
        V3DVECTOR3 pos;
        // Carried along unread, so that saving writes back what was loaded: 32 - 12 = 20 bytes.
        std::array<std::uint8_t, kSpringVertexBytes - sizeof(V3DVECTOR3)> rest;
    };

    bool Transfer(Record& record, const RecordTexts& texts, const char* szSpringVertices, const char* szSprings);

    std::vector<SpringVertex> m_aSpringVertices;
    std::vector<std::array<std::uint8_t, kRenderVertexBytes>> m_aRenderVertices;
    std::vector<std::array<std::uint8_t, kSpringBytes>> m_aSprings;
    float m_aSpringParameters[3] = {1.0f, 0.3f, 1.0f};
};

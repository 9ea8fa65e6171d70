/*
 * Moves a spring-net mesh between its file record and memory, with one Transfer for both
 * directions. Load and Save differ in the reader or writer and in the log texts that they pass,
 * and Load then bounds the mesh by its spring vertices. The mesh's own vertex count stands for the
 * render vertices, which the indices refer to.
 */
#include "skin/mesh/V3DSuppleMesh.h"

#include "foundation/record/Record.h"

#include <algorithm>

void V3DSuppleMesh::Release()
{
    m_aSpringVertices = {};
    m_aRenderVertices = {};
    m_aSprings = {};
    V3DSkinMeshBase::Release();
}

bool V3DSuppleMesh::Load(VFile* pFile, V3DSkin*)
{
    BinaryReader reader(*pFile);
    if (!Transfer(reader,
                  {"V3DSuppleMesh::Load(), Failed to read mesh name!",
                   "V3DSuppleMesh::Load, Failed to load skin mesh data!",
                   "V3DSuppleMesh::Load, Failed to load render vertex data!",
                   "V3DSuppleMesh::Load, Failed to load index data!", "V3DSuppleMesh::Load, Failed to create buffers!"},
                  "V3DSuppleMesh::Load, Failed to load spring vertex data!",
                  "V3DSuppleMesh::Load, Failed to load spring data!"))
        return false;
    BuildAABB(m_aSpringVertices);
    return true;
}

// Gives four texts only, so szCounts falls back to the block's text.
bool V3DSuppleMesh::Save(VFile* pFile)
{
    BinaryWriter writer(*pFile);
    return Transfer(writer,
                    {"V3DSuppleMesh::Save, Failed to write mesh name!",
                     "V3DSuppleMesh::Save, Failed to write skin mesh data!",
                     "V3DSuppleMesh::Save, Failed to write render vertex data!",
                     "V3DSuppleMesh::Save, Failed to write index data!"},
                    "V3DSuppleMesh::Save, Failed to write spring vertex data!",
                    "V3DSuppleMesh::Save, Failed to write spring data!");
}

bool V3DSuppleMesh::Transfer(Record& record, const RecordTexts& texts, const char* szSpringVertices,
                             const char* szSprings)
{
    // When saving, these carry the list sizes into the record. When loading, the record overwrites
    // them, and the lists are sized from them further down.
    int springVertexCount = static_cast<int>(m_aSpringVertices.size());
    int springCount = static_cast<int>(m_aSprings.size());
    // The order of these steps is the file's layout. The chain stops at the first failure, so
    // negative counts are turned away before any list uses them.
    return TransferName(record, texts)
           && Step(record.Value(m_iTexture, m_iMaterial, springVertexCount, m_nVertices, m_nIndices, springCount,
                                m_aSpringParameters),
                   texts.szBlock)
           && Step(std::min({springVertexCount, m_nVertices, m_nIndices, springCount}) >= 0, texts.szCounts)
           && Step(record.Packed<kSpringVertexBytes>(m_aSpringVertices, springVertexCount), szSpringVertices)
           && Step(record.Packed<kRenderVertexBytes>(m_aRenderVertices, m_nVertices), texts.szVertices)
           && TransferIndices(record, texts) && Step(record.Packed<kSpringBytes>(m_aSprings, springCount), szSprings);
}

int V3DSuppleMesh::GetDataSize() const
{
    // 10 render vertices, 30 indices, 8 spring vertices and 12 springs make 240 + 60 + 256 + 192 =
    // 748 bytes.
    const std::size_t springBytes = m_aSpringVertices.size() * kSpringVertexBytes + m_aSprings.size() * kSpringBytes;
    return GetGeometrySize(kRenderVertexBytes) + static_cast<int>(springBytes);
}

/*
 * Reads and writes a mesh through one shared Transfer, and bounds it after reading. No stream is
 * created and nothing is drawn.
 */
#include "skin/mesh/V3DMuscleMesh.h"

#include "foundation/record/Record.h"

void V3DMuscleMesh::Release()
{
    m_aVertices = {};
    V3DSkinMeshBase::Release();
}

bool V3DMuscleMesh::Load(VFile* pFile, V3DSkin*)
{
    BinaryReader reader(*pFile);
    if (!Transfer(reader, {"V3DMuscleMesh::Load, Failed to read mesh name!",
                           "V3DMuscleMesh::Load, Failed to load skin mesh data!",
                           "V3DMuscleMesh::Load, Failed to load vertex data!",
                           "V3DMuscleMesh::Load, Failed to load index data!",
                           "V3DMuscleMesh::Load, Failed to create buffers!"}))
        return false;
    // Needs the vertices, so it waits until the whole record has been read.
    BuildAABB(m_aVertices);
    return true;
}

bool V3DMuscleMesh::Save(VFile* pFile)
{
    BinaryWriter writer(*pFile);
    return Transfer(writer, {"V3DMuscleMesh::Save(), Failed to write mesh name!",
                             "V3DMuscleMesh::Save, Failed to write skin mesh data!",
                             "V3DMuscleMesh::Save, Failed to write vertex data!",
                             "V3DMuscleMesh::Save, Failed to write index data!"});
}

// The direction depends on the record passed in, so one sequence serves Load and Save and a
// changed field order stays the same for both. The steps stop at the first failure, and
// m_nVertices must be right before the vertices are transferred.
bool V3DMuscleMesh::Transfer(Record& record, const RecordTexts& texts)
{
    return TransferName(record, texts) && TransferBlock(record, texts, kSkinVertexBytes)
           && Step(record.Packed<kSkinVertexBytes>(m_aVertices, m_nVertices), texts.szVertices)
           && TransferIndices(record, texts);
}

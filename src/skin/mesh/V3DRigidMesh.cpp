/*
 * Loads, saves and draws a mesh that follows a single bone. Transfer moves the record in either
 * direction, and Load then computes the bounds and makes the stream. Render passes the bone's
 * matrix to the vertex shader or sets it as the world matrix of the fixed pipeline, so the
 * vertices themselves are not blended.
 */
#include "skin/mesh/V3DRigidMesh.h"

#include "engine/device/V3DDevice.h"
#include "foundation/record/Record.h"
#include "skin/mesh/V3DMeshStream.h"
#include "skin/mesh/V3DSkinVertex.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinRegisters.h"

void V3DRigidMesh::Release()
{
    // Goes before the arrays, since the stream may still refer to them for refilling.
    m_pStream.reset();
    m_aVertices = {};
    V3DSkinMeshBase::Release();
}

bool V3DRigidMesh::Load(VFile* pFile, V3DSkin*)
{
    BinaryReader reader(*pFile);
    if (!Transfer(reader,
                  {"V3DRigidMesh::Load(), Failed to read mesh name!",
                   "V3DRigidMesh::Load, Failed to load skin mesh data!",
                   "V3DRigidMesh::Load, Failed to load vertex data!", "V3DRigidMesh::Save, Failed to load index data!",
                   "V3DRigidMesh::Load, Failed to create original buffers!"}))
        return false;

    BuildAABB(m_aVertices);
    // A mesh that is not drawable loads successfully without a stream, and Render then reports
    // success without drawing.
    return !IsDrawable() || Step(CreateStream(), "V3DRigidMesh::Load, Failed to create stream!");
}

bool V3DRigidMesh::Save(VFile* pFile)
{
    BinaryWriter writer(*pFile);
    return Transfer(writer, {"V3DRigidMesh::Save(), Failed to write mesh name!",
                             "V3DRigidMesh::Save, Failed to write skin mesh data!",
                             "V3DRigidMesh::Save, Failed to write vertex data!",
                             "V3DRigidMesh::Save, Failed to write index data!"});
}

// The bone number lies between the name and the common block; moving it would make existing
// records unreadable.
bool V3DRigidMesh::Transfer(Record& record, const RecordTexts& texts)
{
    return TransferName(record, texts) && Step(record.Value(m_iBone), texts.szBlock)
           && TransferBlock(record, texts, kRigidVertexBytes)
           && Step(record.Packed<kRigidVertexBytes>(m_aVertices, m_nVertices), texts.szVertices)
           && TransferIndices(record, texts);
}

bool V3DRigidMesh::CreateStream()
{
    // A static buffer is refilled from m_aVertices after a device reset, while a dynamic one waits
    // for each draw to write it. The indices are refilled from m_aIndices in both cases, so
    // neither array may be resized while the stream depends on it.
    const auto usage = m_bStaticStream ? V3DMeshStreamSource::kRefilled : V3DMeshStreamSource::kDynamic;
    m_pStream =
        V3DCreateMeshStream(GetDevice(), {V3DVT_POS_NORMAL_TEX1, m_aVertices.data(), m_nVertices, usage, m_aIndices},
                            {"V3DRigidMesh::CreateStream, Failed to initialize V3DStream !",
                             "V3DRigidMesh::CreateStream, Failed to set vertex stream data !",
                             "V3DRigidMesh::CreateStream, Failed to set index stream data !"});
    return m_pStream != nullptr;
}

bool V3DRigidMesh::Render(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin*)
{
    if (!m_pStream)
        return true;
    if (UsesVertexShader())
        return RenderVertexShader(pViewport, *pModel, kSkinRegFirstOfMesh);
    return SetBoneAsWorld(*pModel) && m_pStream->Appear() && DrawTriangles();
}

bool V3DRigidMesh::UsesVertexShader() const
{
    return GetDevice() && GetDevice()->GetSkinMethod() == V3DSkinMethod::VertexShader;
}

bool V3DRigidMesh::RenderVertexShader(V3DViewport* pViewport, const V3DSkinModel& model, int iBoneRegister)
{
    // Binds the vertices to slot 0 and leaves the slots after it to the deltas that a morphing
    // mesh has bound.
    return model.SetBlendMatrixVSConsts(pViewport, m_iBone, iBoneRegister) && m_pStream->Appear(0, false)
           && DrawTriangles();
}

bool V3DRigidMesh::SetBoneAsWorld(const V3DSkinModel& model) const
{
    const auto matrices = model.GetSkinningMatrices();
    // The bone number comes from the file, so it is checked against the model: with 40 matrices, 0
    // to 39 pass, and -1 or 40 makes the draw fail instead of reading outside the array.
    return m_iBone >= 0 && m_iBone < std::ssize(matrices) && GetDevice()->SetWorldMatrix(matrices[m_iBone]);
}

int V3DRigidMesh::GetDataSize() const
{
    constexpr int kCopies = 2; // in memory and in the stream
    return kCopies * GetGeometrySize(kRigidVertexBytes);
}

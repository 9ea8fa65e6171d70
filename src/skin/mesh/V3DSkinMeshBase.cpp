/*
 * Keeps the counts, the indices and the record steps that the mesh classes share. The indices are
 * transferred after the counts, because m_nIndices sizes them and m_nVertices bounds them. Each
 * step reports through Step, so a failure logs its own line and the caller can stop there.
 */
#include "skin/mesh/V3DSkinMeshBase.h"

#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"

#include "skin/mesh/V3DDrawingDevice.h"
#include "skin/mesh/V3DSkin.h"
#include <algorithm>

V3DSkinMeshBase::V3DSkinMeshBase(V3DClassID kind) : V3DObject(kind)
{
    m_aabb.Clear();
}

bool V3DSkinMeshBase::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    return true;
}

void V3DSkinMeshBase::Release()
{
    m_aIndices = {};
    m_nVertices = 0;
    m_nIndices = 0;
}

V3DTexture* V3DSkinMeshBase::GetTexture(const V3DSkin* pSkin) const
{
    return pSkin ? pSkin->GetTexture(m_iTexture) : nullptr;
}

V3DMaterial* V3DSkinMeshBase::GetMaterial(const V3DSkin* pSkin) const
{
    return pSkin ? pSkin->GetMaterial(m_iMaterial) : nullptr;
}

V3DDevice* V3DSkinMeshBase::GetDevice() const
{
    return V3DDrawingDeviceOf(m_pEngine);
}

bool V3DSkinMeshBase::Step(bool bDone, const char* szFailure)
{
    return bDone || V3DFail("%s", szFailure);
}

// One path serves reading and writing: the record either stores the copy or overwrites it, and
// SetName puts it back in both cases.
bool V3DSkinMeshBase::TransferName(Record& record, const RecordTexts& texts)
{
    VString name = GetName();
    record.Value(name);
    SetName(name);
    return Step(record.Ok(), texts.szName);
}

bool V3DSkinMeshBase::TransferBlock(Record& record, const RecordTexts& texts, std::size_t vertexBytes)
{
    if (!Step(record.Value(m_iTexture, m_iMaterial, m_nVertices, m_nIndices), texts.szBlock))
        return false;
    return record.IsWriting()
           || Step(record.CheckCount(m_nVertices, vertexBytes) && record.CheckCount(m_nIndices), texts.szCounts);
}

bool V3DSkinMeshBase::TransferIndices(Record& record, const RecordTexts& texts)
{
    record.Items(m_aIndices, m_nIndices);
    // Testing the largest index covers them all: with 8 vertices, 7 passes and 8 fails. The
    // maximum of an empty list is undefined, hence the first test.
    if (!m_aIndices.empty() && m_nVertices > 0)
        record.CheckIndex(std::ranges::max(m_aIndices), static_cast<std::size_t>(m_nVertices));
    return Step(record.Ok(), texts.szIndices);
}

int V3DSkinMeshBase::GetGeometrySize(std::size_t vertexBytes) const
{
    return m_nVertices * static_cast<int>(vertexBytes) + static_cast<int>(std::span(m_aIndices).size_bytes());
}

bool V3DSkinMeshBase::DrawTriangles(int vertexCount, int indexCount) const
{
    // 36 indices make 12 triangles. IsDrawable must hold first, as the device is not tested here.
    return GetDevice()->DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, vertexCount, 0, indexCount / 3);
}

/*
 * Keeps one vertex and one index buffer while it has users, and a block of memory to build batches
 * in. Bind and UploadBatch do not take the lock themselves, so the caller holds it from binding to
 * drawing.
 */
#include "gfx/render/GfxSharedStream.h"

#include "engine/device/V3DDevice.h"

bool GfxSharedStream::AddUser(V3DDevice* pDevice)
{
    const VScopedLock lock(m_csStream);
    if (m_nUsers == 0 && !CreateBuffers(pDevice)) {
        // Frees what was made before the failure. The user is not counted, so the next one tries
        // again.
        m_stream.Release();
        return false;
    }
    ++m_nUsers;
    return true;
}

void GfxSharedStream::RemoveUser()
{
    const VScopedLock lock(m_csStream);
    if (m_nUsers > 0 && --m_nUsers == 0)
        m_stream.Release();
}

bool GfxSharedStream::CreateBuffers(V3DDevice* pDevice)
{
    std::vector<std::uint16_t> indices;
    for (int quad = 0; quad < kMaxQuads; ++quad) {
        // The two triangles share the edge 1-2: quad 1 gives 4, 5, 6 and 5, 7, 6. The highest
        // index, 10239, fits in 16 bits.
        for (const int corner : {0, 1, 2, 1, 3, 2})
            indices.push_back(static_cast<std::uint16_t>(quad * kVerticesPerQuad + corner));
    }

    m_pDevice = pDevice;
    m_aBatch.resize(kVertexBytes);
    const int indexCount = static_cast<int>(indices.size());
    // A vertex size of 1 makes the capacity a count of bytes; Bind gives the real size.
    return m_stream.Init(pDevice, 1, 0, kVertexBytes, indexCount, V3DSTRM_DEFAULTPOOL, V3DSTRM_STATIC)
           && m_stream.SetIndices(indices.data(), indexCount);
}

void GfxSharedStream::Bind(std::uint32_t vertexFormat, int iVertexSize)
{
    gpu::Device* pDevice = m_pDevice->GetD3DDevice();
    if (!pDevice)
        return;
    pDevice->SetStreamSource(0, m_stream.GetVertexBuffer(), iVertexSize);
    pDevice->SetIndices(m_stream.GetIndexBuffer());
    m_pDevice->ClearVertexShader();
    m_pDevice->SetDeviceVertexShader(vertexFormat);
}

bool GfxSharedStream::UploadBatch(int iBytes)
{
    return m_stream.SetVerts(m_aBatch.data(), iBytes);
}

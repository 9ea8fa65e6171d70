/*
 * Creates, fills, locks and binds a vertex buffer and an optional index buffer, and restores
 * default-pool buffers after a device reset. Init records sizes and flags first, so a stream
 * without a device still reports them while its buffers stay null. Filling and locking both go
 * through Lock, which may lead to a device reset when the driver gives no address. Around a reset,
 * BeforeDeviceReset drops the default-pool buffers, and AfterDeviceReset makes them from the
 * stored sizes and fills them from the caller's arrays, if those were set.
 */
#include "engine/stream/V3DStream.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"

#include <cstring>

namespace {

constexpr std::uint32_t kLargest16BitIndex = 0xFFFF;

gpu::BufferUsage UsageOf(std::uint32_t flags)
{
    return flags & V3DSTRM_STATIC ? gpu::BufferUsage::Static : gpu::BufferUsage::Dynamic;
}

} // namespace

bool V3DStream::Init(V3DDevice* pDevice, V3DVertexType type, int vertexCount, int indexCount, std::uint32_t vertexFlags,
                     std::uint32_t indexFlags)
{
    const std::optional<V3DVertexLayout> layout = V3DLayoutOf(type);
    if (!layout)
        return V3DFail("V3DStream::Init(), Unknown vertex type!");
    if (!Init(pDevice, layout->size, layout->formatCode, vertexCount, indexCount, vertexFlags, indexFlags))
        return V3DFail("V3DStream::Init(), Failed to initalize V3DStream!");
    // Set last, because the other Init marks the stream as V3DVT_CUSTOM.
    m_type = type;
    return true;
}

bool V3DStream::Init(V3DDevice* pDevice, int vertexSize, std::uint32_t formatCode, int vertexCount, int indexCount,
                     std::uint32_t vertexFlags, std::uint32_t indexFlags)
{
    // Must run while m_pDevice still points to the old device, whose statistics it corrects.
    Release();
    const bool wideIndices = indexFlags & V3DSTRM_INDEX32;
    m_type = V3DVT_CUSTOM;
    m_uFormatCode = formatCode;
    // Assigning the whole store also clears its reference, so SetVertexRef has to follow Init.
    m_vertices = {vertexSize, vertexCount, vertexFlags};
    m_indices = {wideIndices ? 4 : 2, indexCount, indexFlags};
    if (!pDevice || !pDevice->GetD3DDevice())
        return true;
    // A device whose highest index is 65535 or less is taken to have 16-bit indices only.
    if (wideIndices && pDevice->GetCaps().maxVertexIndex <= kLargest16BitIndex)
        return V3DFail("V3DStream::Init(), Device doesn't support 32-bit index !");

    m_pDevice = pDevice;
    // After a failure the stream stays uncounted, so Release drops whichever buffer was made and
    // leaves the statistics alone.
    if (!CreateVertexBuffer() || !CreateIndexBuffer())
        return false;
    if (m_vertices.IsUnmanaged() || m_indices.IsUnmanaged())
        pDevice->AddUnmanagedDevObject(this);
    pDevice->GetV3DEngine()->GetStatistics().Add(V3DCounter::Stream, 1);
    m_bCounted = true;
    return true;
}

bool V3DStream::Release()
{
    // The flag pairs with the count added in Init, so a second Release does not subtract again.
    if (m_bCounted) {
        m_pDevice->GetV3DEngine()->GetStatistics().Add(V3DCounter::Stream, -1);
        m_pDevice->RemoveUnmanagedDevObject(this);
    }
    for (Store* pStore : {&m_vertices, &m_indices}) {
        pStore->pBuffer.reset();
        pStore->pReference = nullptr;
    }
    m_bCounted = false;
    m_pDevice = nullptr;
    return true;
}

bool V3DStream::CreateVertexBuffer()
{
    if (!m_pDevice)
        return true;
    // A negative count gives 0 bytes; converted to size_t it would become a huge size.
    const std::size_t bytes = m_vertices.BytesOf(std::max(m_vertices.iCount, 0));
    m_vertices.pBuffer = m_pDevice->GetD3DDevice()->CreateVertexBuffer(bytes, UsageOf(m_vertices.uFlags));
    return m_vertices.pBuffer
           || V3DFail("V3DStream::CreateVertexBuffer, CreateVertexBuffer Fail, with %d vertices, err=%x",
                      m_vertices.iCount, gpu::LastErrorCode());
}

bool V3DStream::CreateIndexBuffer()
{
    // A count of 0 is a success that makes nothing and leaves the current buffer pointer as it is.
    if (!m_pDevice || m_indices.iCount == 0)
        return true;
    const std::size_t bytes = m_indices.BytesOf(std::max(m_indices.iCount, 0));
    const auto format = m_indices.uFlags & V3DSTRM_INDEX32 ? gpu::IndexFormat::Bits32 : gpu::IndexFormat::Bits16;
    m_indices.pBuffer = m_pDevice->GetD3DDevice()->CreateIndexBuffer(bytes, format, UsageOf(m_indices.uFlags));
    return m_indices.pBuffer
           || V3DFail("V3DStream::CreateIndexBuffer(), CreateIndexBuffer Fail, with %d indices, err=%x",
                      m_indices.iCount, gpu::LastErrorCode());
}

bool V3DStream::SetVerts(const void* pVertices, int count)
{
    // With no failure text, Lock logs a driver fault but stays silent on other errors.
    return Fill(
        m_vertices, pVertices, count, "V3DStream::SetVerts, Vert Count Beyond m_VertCount!",
        {"V3DStream::SetVerts", nullptr, "vertex buffer lock return bad buffer address! try to reset the device"});
}

bool V3DStream::SetIndices(const void* pIndices, int count)
{
    return Fill(
        m_indices, pIndices, count, "Index Count Beyond m_nIndexCount!",
        {"V3DStream::SetIndices", nullptr, "index buffer lock return bad buffer address! try to reset the device"});
}

bool V3DStream::Fill(Store& store, const void* pData, int count, const char* szTooMany, const LockTexts& texts)
{
    // A count of 0 must stop here, since a lock of 0 bytes opens the whole buffer. Without a
    // buffer the data is ignored and the count is not checked.
    if (!store.pBuffer || count == 0)
        return true;
    if (count < 0 || count > store.iCount)
        return V3DFail("%s", szTooMany);

    void* pLocked = Lock(store, 0, store.BytesOf(count), texts);
    if (!pLocked)
        return false;
    std::memcpy(pLocked, pData, store.BytesOf(count));
    return store.pBuffer->Unlock();
}

bool V3DStream::SetVertexRef(const void* pVertices)
{
    m_vertices.pReference = pVertices;
    return true;
}

bool V3DStream::SetIndexRef(const void* pIndices)
{
    m_indices.pReference = pIndices;
    return true;
}

void* V3DStream::LockVertices(std::size_t offset, std::size_t size)
{
    return Lock(m_vertices, offset, size,
                {"V3DStream::LockVertexBuffer", "m_pVertexBuffer->Lock() Fail",
                 "vertex buffer lock return bad buffer address!, try to do device reset!"});
}

void* V3DStream::LockIndices(std::size_t offset, std::size_t size)
{
    return Lock(m_indices, offset, size,
                {"V3DStream::LockIndexBuffer", "m_pIndexBuffer->Lock() Fail",
                 "index buffer lock return bad buffer address! try to reset the device"});
}

void* V3DStream::Lock(Store& store, std::size_t offset, std::size_t size, const LockTexts& texts)
{
    if (!store.pBuffer)
        return nullptr;
    if (const std::span<std::byte> bytes = store.pBuffer->Lock(offset, size); !bytes.empty())
        return bytes.data();

    // The lock gave an empty span. Only a driver fault leads to a reset; other errors are at most
    // logged.
    if (gpu::LastError() == gpu::Error::DriverFault)
        RecoverFromBadAddress(texts);
    else if (texts.szFailure)
        g_V3DErrLog.Log("%s %s", texts.szCaller, texts.szFailure);
    return nullptr;
}

/// A driver that gives no address for a good lock needs a reset. The caller draws again in a later frame.
void V3DStream::RecoverFromBadAddress(const LockTexts& texts)
{
    g_V3DErrLog.Log("%s, %s", texts.szCaller, texts.szBadAddress);
    // With automatic reset off, the device is only flagged as needing one. With it on, the reset
    // runs inside this call, and the lock that led here still returns null.
    if (!m_pDevice->GetAutoResetFlag())
        m_pDevice->SetNeedResetFlag(true);
    else if (m_pDevice->Reset())
        g_V3DErrLog.Log("%s, ... device reset done successfully!", texts.szCaller);
    else
        g_V3DErrLog.Log("%s, ... device reset failed!", texts.szCaller);
}

bool V3DStream::UnlockVertexBuffer()
{
    return m_vertices.pBuffer
           && (m_vertices.pBuffer->Unlock() || V3DFail("V3DStream::UnlockVertexBuffer m_pVertexBuffer->Unlock() Fail"));
}

bool V3DStream::UnlockIndexBuffer()
{
    // Without an index buffer this succeeds only when there is no device, while UnlockVertexBuffer
    // fails whenever its buffer is null.
    if (!m_indices.pBuffer)
        return !m_pDevice;
    return m_indices.pBuffer->Unlock() || V3DFail("V3DStream::UnlockIndexBuffer m_pIndexBuffer->Unlock() Fail");
}

bool V3DStream::Appear(int streamIndex, bool setFormat)
{
    // With no vertex buffer nothing is bound, yet the result is true, so a stream without a device
    // does not look like a failure.
    if (!m_vertices.pBuffer)
        return true;

    gpu::Device& device = *m_pDevice->GetD3DDevice();
    device.SetStreamSource(streamIndex, m_vertices.pBuffer.get(), m_vertices.iElementSize);
    if (m_indices.pBuffer)
        device.SetIndices(m_indices.pBuffer.get());
    if (setFormat) {
        m_pDevice->ClearVertexShader();
        m_pDevice->SetDeviceVertexShader(m_uFormatCode);
    }
    return true;
}

bool V3DStream::BeforeDeviceReset()
{
    for (Store* pStore : {&m_vertices, &m_indices}) {
        // Only the buffer goes; the sizes, flags and reference stay for AfterDeviceReset.
        if (pStore->IsUnmanaged())
            pStore->pBuffer.reset();
    }
    return true;
}

bool V3DStream::AfterDeviceReset()
{
    // Not through Fill, whose failure would ask for another reset.
    const auto refill = [](const Store& store) {
        // Reads all iCount elements, so the caller's array must still exist and be that long: 100
        // vertices of 32 bytes take 3200 bytes. Without a reference the new buffer is left
        // unfilled.
        return !store.pReference || !store.pBuffer
               || store.pBuffer->Write({static_cast<const std::byte*>(store.pReference), store.BytesOf(store.iCount)});
    };
    // Managed buffers count as done. If the vertex buffer fails, the index buffer is not made.
    return (!m_vertices.IsUnmanaged() || (CreateVertexBuffer() && refill(m_vertices)))
           && (!m_indices.IsUnmanaged() || (CreateIndexBuffer() && refill(m_indices)));
}

#pragma once

#include "engine/device/V3DDevObject.h"
#include "engine/stream/V3DVertexType.h"
#include "platform/gpu/Buffer.h"

class V3DDevice;

/// How a stream makes either of its buffers.
enum V3DStreamFlag : std::uint32_t {
    V3DSTRM_STATIC = 0x1,      ///< written seldom
    V3DSTRM_DEFAULTPOOL = 0x2, ///< a device reset empties it
    V3DSTRM_INDEX32 = 0x100,
    V3DSTRM_SOFTWARE = 0x200, ///< for software vertex processing, which needs no buffer of another kind here
};

/// A vertex buffer and, unless the index count is 0, an index buffer. Without a device, or on a server, it holds only
/// its sizes: filling it succeeds and locking it fails.
class V3DStream : public V3DDevObject {
public:
    V3DStream() : V3DDevObject(V3DClassID::Stream) {}
    V3DStream(const V3DStream&) = delete;
    V3DStream& operator=(const V3DStream&) = delete;
    ~V3DStream() override { Release(); }

    // The flags are of V3DSTRM_....
    bool Init(V3DDevice* pDevice, V3DVertexType type, int vertexCount, int indexCount, std::uint32_t vertexFlags,
              std::uint32_t indexFlags);
    bool Init(V3DDevice* pDevice, int vertexSize, std::uint32_t formatCode, int vertexCount, int indexCount,
              std::uint32_t vertexFlags, std::uint32_t indexFlags);
    bool Release();

    // For growing: set a count, then make that buffer anew.
    void SetVertCount(int count) { m_vertices.iCount = count; }
    void SetIndexCount(int count) { m_indices.iCount = count; }
    bool CreateVertexBuffer();
    bool CreateIndexBuffer();

    // These fill the buffer from its start.
    bool SetVerts(const void* pVertices, int count);
    bool SetIndices(const void* pIndices, int count);

    // The caller's arrays, from which a default-pool buffer is filled again after a device reset.
    bool SetVertexRef(const void* pVertices);
    bool SetIndexRef(const void* pIndices);

    /// Opens `size` bytes, or with 0 all from the offset on. What is not written stays, so no lock flag matters.
    template <class Vertex>
    bool LockVertexBuffer(std::size_t offset, std::size_t size, Vertex** ppVertices, std::uint32_t /*lockFlags*/ = 0)
    {
        return (*ppVertices = static_cast<Vertex*>(LockVertices(offset, size))) != nullptr;
    }

    template <class Index>
    bool LockIndexBuffer(std::size_t offset, std::size_t size, Index** ppIndices, std::uint32_t /*lockFlags*/ = 0)
    {
        return (*ppIndices = static_cast<Index*>(LockIndices(offset, size))) != nullptr;
    }

    bool UnlockVertexBuffer();
    bool UnlockIndexBuffer();

    /// Binds both buffers. `setFormat` also selects the fixed vertex pipeline, with the stream's format.
    bool Appear(int streamIndex = 0, bool setFormat = true);

    bool BeforeDeviceReset() override;
    bool AfterDeviceReset() override;

    V3DVertexType GetVertexType() const { return m_type; }
    std::uint32_t GetVertexFormat() const { return m_uFormatCode; }
    int GetVertexSize() const { return m_vertices.iElementSize; }
    int GetVertCount() const { return m_vertices.iCount; }
    int GetIndexSize() const { return m_indices.iElementSize; }
    int GetIndexCount() const { return m_indices.iCount; }
    gpu::Buffer* GetVertexBuffer() const { return m_vertices.pBuffer.get(); }
    gpu::Buffer* GetIndexBuffer() const { return m_indices.pBuffer.get(); }

private:
    /// Either buffer, with what it takes to make it again.
    struct Store {
        int iElementSize = 0;
        int iCount = 0;
        std::uint32_t uFlags = 0;
        gpu::BufferPtr pBuffer = {};
        const void* pReference = nullptr;

        std::size_t BytesOf(int count) const { return static_cast<std::size_t>(count) * iElementSize; }
        bool IsUnmanaged() const { return uFlags & V3DSTRM_DEFAULTPOOL; }
    };

    /// The log lines of one operation that locks a buffer.
    struct LockTexts {
        const char* szCaller;
        const char* szFailure;
        const char* szBadAddress;
    };

    void* Lock(Store& store, std::size_t offset, std::size_t size, const LockTexts& texts);
    void* LockVertices(std::size_t offset, std::size_t size);
    void* LockIndices(std::size_t offset, std::size_t size);
    bool Fill(Store& store, const void* pData, int count, const char* szTooMany, const LockTexts& texts);
    void RecoverFromBadAddress(const LockTexts& texts);

    V3DDevice* m_pDevice = nullptr; ///< null on a server too
    bool m_bCounted = false;
    V3DVertexType m_type = V3DVT_CUSTOM;
    std::uint32_t m_uFormatCode = 0;
    Store m_vertices;
    Store m_indices{sizeof(std::uint16_t)};
};

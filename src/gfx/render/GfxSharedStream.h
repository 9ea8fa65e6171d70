#pragma once

#include "engine/stream/V3DStream.h"
#include "foundation/thread/VScopedLock.h"

#include <span>
#include <vector>

/// The one vertex buffer through which all effects are drawn, with the indices of as many quads as it holds.
class GfxSharedStream {
public:
    static constexpr int kVertexBytes = 0x50000;
    static constexpr int kMaxQuads = 2560;
    static constexpr int kVerticesPerQuad = 4;

    /// The buffers are there from the first user to the last.
    bool AddUser(V3DDevice* pDevice);
    void RemoveUser();

    /// Selects the fixed vertex pipeline too.
    void Bind(std::uint32_t vertexFormat, int iVertexSize);
    /// Where a batch is put together. Elements often write less than they reserve, so only that is uploaded.
    std::span<std::byte> GetBatchMemory() { return m_aBatch; }
    bool UploadBatch(int iBytes);

    VCriticalSection& GetLock() { return m_csStream; }

private:
    bool CreateBuffers(V3DDevice* pDevice);

    VCriticalSection m_csStream;
    V3DDevice* m_pDevice = nullptr;
    V3DStream m_stream;
    std::vector<std::byte> m_aBatch;
    int m_nUsers = 0;
};

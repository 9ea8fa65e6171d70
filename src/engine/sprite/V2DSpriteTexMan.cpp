/*
 * Streams sprite vertices to the device and keeps the queue of groups whose buffers wait for a
 * flush. Single sprites and flushed buckets both go through DrawTriangles, which locks room in a
 * shared stream, copies, unlocks and draws, while the write position moves on and wraps to the
 * start. Two-layer sprites have a small stream of their own. Init must come before any drawing. A
 * queued group points back to its manager, and the two links are set and cleared together.
 */
#include "engine/sprite/V2DSpriteTexMan.h"

#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/sprite/V2DSpriteBuffer.h"
#include "engine/sprite/V2DSpriteTextures.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"

#include <algorithm>

namespace {

constexpr int kVerticesPerTriangle = 3;

} // namespace

// Defined here, where the types held by the unique_ptr members are complete.
V2DSpriteTexMan::V2DSpriteTexMan() = default;

V2DSpriteTexMan::~V2DSpriteTexMan()
{
    Release();
}

bool V2DSpriteTexMan::Init(V3DDevice* pDevice, int iSpriteCount)
{
    // A repeated Init also destroys the groups added so far.
    Release();
    m_pDevice = pDevice;
    m_pSpriteStream = std::make_unique<V3DStream>();
    m_pTwoLayerStream = std::make_unique<V3DStream>();
    const int capacity = iSpriteCount * kVerticesPerSprite;
    if (!m_pSpriteStream->Init(pDevice, V3DVT_SCREEN_COLOR_TEX1, capacity, 0, V3DSTRM_DEFAULTPOOL, 0)
        || !m_pTwoLayerStream->Init(pDevice, V3DVT_SCREEN_COLOR_TEX2, kVerticesPerSprite, 0, V3DSTRM_DEFAULTPOOL, 0))
        return V3DFail("V2DSpriteTexMan::Init(), failed to initialize the stream!");
    m_iVertexCapacity = capacity;
    return true;
}

bool V2DSpriteTexMan::Release()
{
    // Destroyed groups take themselves out of the queue, so the loop below meets only groups that
    // are owned elsewhere.
    ReleaseAllTextures();
    while (!m_aQueued.empty())
        DequeueTexture(m_aQueued.back());
    m_pTwoLayerStream.reset();
    m_pSpriteStream.reset();
    m_iVertexCapacity = m_iWritePosition = 0;
    return true;
}

V2DSpriteTextures* V2DSpriteTexMan::AddTextures(std::unique_ptr<V2DSpriteTextures> pTextures)
{
    return m_aGroups.emplace_back(std::move(pTextures)).get();
}

void V2DSpriteTexMan::ReleaseAllTextures()
{
    m_aGroups.clear();
}

bool V2DSpriteTexMan::LockSpriteBuffer(V3DTLVERTEX** ppVertices, int iCount, int* piFirstVertex)
{
    if (iCount <= 0 || iCount > m_iVertexCapacity)
        return false;
    // One request needs contiguous vertices: with capacity 600 and position 594, a request for 12
    // starts again at 0 and leaves the last 6 unused.
    if (m_iWritePosition + iCount > m_iVertexCapacity)
        m_iWritePosition = 0;

    if (!m_pSpriteStream->LockVertexBuffer(m_iWritePosition * sizeof(V3DTLVERTEX), iCount * sizeof(V3DTLVERTEX),
                                           ppVertices))
        return false;
    *piFirstVertex = m_iWritePosition;
    // Moves only after a successful lock, so a failed one uses up no room.
    m_iWritePosition += iCount;
    return true;
}

bool V2DSpriteTexMan::UnlockSpriteBuffer()
{
    return m_pSpriteStream && m_pSpriteStream->UnlockVertexBuffer();
}

bool V2DSpriteTexMan::LockTwoLayerBuffer(V2DTwoLayerVertex** ppVertices, int iCount)
{
    return m_pTwoLayerStream && iCount > 0 && iCount <= kVerticesPerSprite
           && m_pTwoLayerStream->LockVertexBuffer(0, iCount * sizeof(V2DTwoLayerVertex), ppVertices);
}

bool V2DSpriteTexMan::UnlockTwoLayerBuffer()
{
    return m_pTwoLayerStream && m_pTwoLayerStream->UnlockVertexBuffer();
}

bool V2DSpriteTexMan::DrawTriangles(V3DTexture& texture, std::span<const V3DTLVERTEX> vertices)
{
    while (!vertices.empty()) {
        // With capacity 600, 1500 vertices go out as 600, 600 and 300. The capacity is a multiple
        // of 6, so a full chunk never splits a triangle. Before Init it is 0, and the lock refuses
        // a count of 0, which ends the loop.
        const int count = std::min(static_cast<int>(vertices.size()), m_iVertexCapacity);
        V3DTLVERTEX* pLocked = nullptr;
        int first = 0;
        if (!LockSpriteBuffer(&pLocked, count, &first))
            return false;
        std::copy_n(vertices.begin(), count, pLocked);
        if (!UnlockSpriteBuffer() || !Draw(*m_pSpriteStream, texture, first, count))
            return false;
        vertices = vertices.subspan(count);
    }
    return true;
}

bool V2DSpriteTexMan::DrawTwoLayerSprite(V3DTexture& texture,
                                         std::span<const V2DTwoLayerVertex, kVerticesPerSprite> vertices)
{
    V2DTwoLayerVertex* pLocked = nullptr;
    if (!LockTwoLayerBuffer(&pLocked, kVerticesPerSprite))
        return false;
    std::ranges::copy(vertices, pLocked);
    return UnlockTwoLayerBuffer() && Draw(*m_pTwoLayerStream, texture, 0, kVerticesPerSprite);
}

bool V2DSpriteTexMan::Draw(V3DStream& stream, V3DTexture& texture, int iFirstVertex, int iVertexCount)
{
    stream.Appear(0, true);
    texture.Appear(0);
    const bool bDrawn =
        m_pDevice->DrawPrimitive(gpu::Primitive::TriangleList, iFirstVertex, iVertexCount / kVerticesPerTriangle);
    texture.Disappear(0);
    return bDrawn;
}

bool V2DSpriteTexMan::QueueTexture(V2DSpriteTextures* pTextures)
{
    if (pTextures && !pTextures->IsQueued()) {
        // This pointer marks the group as queued and lets it leave the queue when it is released.
        pTextures->m_pQueuedIn = this;
        m_aQueued.push_back(pTextures);
    }
    return true;
}

void V2DSpriteTexMan::DequeueTexture(V2DSpriteTextures* pTextures)
{
    // A group that is not in this queue keeps its pointer, which may name another manager.
    if (std::erase(m_aQueued, pTextures) != 0)
        pTextures->m_pQueuedIn = nullptr;
}

bool V2DSpriteTexMan::FlushQueued()
{
    bool bAllDrawn = true;
    for (V2DSpriteTextures* pTextures : m_aQueued) {
        // Without this, QueueTexture would take the group for a waiting one and skip it in later
        // frames.
        pTextures->m_pQueuedIn = nullptr;
        if (V2DSpriteBuffer* pBuffer = pTextures->GetBuffer())
            bAllDrawn &= pBuffer->Flush(*this);
    }
    m_aQueued.clear();
    return bAllDrawn;
}

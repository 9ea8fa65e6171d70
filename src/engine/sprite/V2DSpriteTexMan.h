#pragma once

#include "engine/stream/V3DVertexType.h"

#include <memory>
#include <span>
#include <vector>

class V2DSpriteTextures;
class V3DDevice;
class V3DStream;
class V3DTexture;

/// Owns the streams that all sprites are drawn through, and knows which buffered groups wait to be drawn.
class V2DSpriteTexMan {
public:
    static constexpr int kVerticesPerSprite = 6;

    V2DSpriteTexMan();
    virtual ~V2DSpriteTexMan();

    /// `iSpriteCount` is how many the stream holds before it starts again.
    bool Init(V3DDevice* pDevice, int iSpriteCount);
    bool Release();

    /// Keeps a group until `ReleaseAllTextures`.
    V2DSpriteTextures* AddTextures(std::unique_ptr<V2DSpriteTextures> pTextures);
    void ReleaseAllTextures();

    /// Opens the next free vertices, and tells from which index to draw them. More than the capacity are refused.
    bool LockSpriteBuffer(V3DTLVERTEX** ppVertices, int iCount, int* piFirstVertex);
    bool UnlockSpriteBuffer();
    /// Opens the vertices of one sprite with two pairs of texture coordinates.
    bool LockTwoLayerBuffer(void** ppVertices, int iCount);
    bool UnlockTwoLayerBuffer();
    /// Draws a triangle list with the texture on stage 0.
    bool DrawTriangles(V3DTexture& texture, std::span<const V3DTLVERTEX> vertices);

    /// A group that waits already is not queued again.
    bool QueueTexture(V2DSpriteTextures* pTextures);
    void DequeueTexture(V2DSpriteTextures* pTextures);
    /// Draws the buffers of the waiting groups and empties the queue. The engine calls it at the end of each frame.
    bool FlushQueued();

    V3DDevice* GetDevice() const { return m_pDevice; }
    V3DStream* GetTwoLayerStream() const { return m_pTwoLayerStream.get(); }

private:
    V3DDevice* m_pDevice = nullptr;
    std::vector<std::unique_ptr<V2DSpriteTextures>> m_aGroups;
    std::vector<V2DSpriteTextures*> m_aQueued;
    std::unique_ptr<V3DStream> m_pSpriteStream;
    std::unique_ptr<V3DStream> m_pTwoLayerStream;
    int m_iVertexCapacity = 0;
    int m_iWritePosition = 0;
};

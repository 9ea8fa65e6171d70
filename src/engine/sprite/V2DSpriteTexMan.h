#pragma once

#include "engine/stream/V3DVertexType.h"

#include <memory>
#include <span>
#include <vector>

class V2DSpriteTextures;
class V3DDevice;
class V3DStream;
class V3DTexture;

/// A screen vertex with the coordinates of a second texture.
struct V2DTwoLayerVertex {
    V3DTLVERTEX first;
    float u2 = 0.0f;
    float v2 = 0.0f;
};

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
    bool LockTwoLayerBuffer(V2DTwoLayerVertex** ppVertices, int iCount);
    bool UnlockTwoLayerBuffer();

    // These draw a triangle list with the texture on stage 0.
    bool DrawTriangles(V3DTexture& texture, std::span<const V3DTLVERTEX> vertices);
    bool DrawTwoLayerSprite(V3DTexture& texture, std::span<const V2DTwoLayerVertex, kVerticesPerSprite> vertices);

    /// A group that waits already is not queued again.
    bool QueueTexture(V2DSpriteTextures* pTextures);
    void DequeueTexture(V2DSpriteTextures* pTextures);
    /// Draws the buffers of the waiting groups and empties the queue. The engine calls it at the end of each frame.
    bool FlushQueued();

    V3DDevice* GetDevice() const { return m_pDevice; }

private:
    bool Draw(V3DStream& stream, V3DTexture& texture, int iFirstVertex, int iVertexCount);

    V3DDevice* m_pDevice = nullptr;
    std::vector<std::unique_ptr<V2DSpriteTextures>> m_aGroups;
    std::vector<V2DSpriteTextures*> m_aQueued;
    std::unique_ptr<V3DStream> m_pSpriteStream;
    std::unique_ptr<V3DStream> m_pTwoLayerStream;
    int m_iVertexCapacity = 0;
    int m_iWritePosition = 0;
};

#pragma once

#include "engine/sprite/V2DSpriteStyle.h"
#include "engine/stream/V3DVertexType.h"

#include <array>
#include <vector>

class V2DSpriteTexMan;
class V3DTexture;

/// The corners top-left, top-right, bottom-left and bottom-right.
using V2DSpriteQuad = std::array<V3DTLVERTEX, 4>;

/// The corners of a quad's two triangles.
inline constexpr std::array<std::size_t, 6> kSpriteTriangleCorners{0, 1, 2, 1, 3, 2};

/// Collects the quads of many sprites by texture, so that each texture costs one draw.
class V2DSpriteBuffer {
public:
    void AddBucket(V3DTexture* pTexture);
    bool Release();

    /// False when the texture has no bucket. A bucket is drawn in the style of its last quad.
    bool AddToBuffer(V3DTexture* pTexture, const V2DSpriteQuad& quad, const V2DSpriteStyle& style);
    /// Draws the buckets through the manager's stream, and empties them even when that fails.
    bool Flush(V2DSpriteTexMan& manager);

private:
    struct Bucket {
        V3DTexture* pTexture = nullptr;
        std::vector<V3DTLVERTEX> aVertices;
        V2DSpriteStyle style;
    };

    std::vector<Bucket> m_aBuckets; ///< a group has few textures, so they are searched in turn
};

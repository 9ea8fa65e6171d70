/*
 * Gathers sprite quads by texture as ready triangles, in buckets that must be added first and that
 * a flush empties but keeps for reuse.
 */
#include "engine/sprite/V2DSpriteBuffer.h"

#include "engine/sprite/V2DScopedSpriteStyle.h"
#include "engine/sprite/V2DSpriteTexMan.h"

#include <algorithm>

void V2DSpriteBuffer::AddBucket(V3DTexture* pTexture)
{
    m_aBuckets.push_back({pTexture, {}, {}});
}

bool V2DSpriteBuffer::Release()
{
    m_aBuckets.clear();
    return true;
}

bool V2DSpriteBuffer::AddToBuffer(V3DTexture* pTexture, const V2DSpriteQuad& quad, const V2DSpriteStyle& style)
{
    // If a texture were added twice, its second bucket would stay empty, since the search ends at
    // the first match.
    const auto bucket = std::ranges::find(m_aBuckets, pTexture, &Bucket::pTexture);
    if (bucket == m_aBuckets.end())
        return false;
    for (const std::size_t corner : kSpriteTriangleCorners)
        bucket->aVertices.push_back(quad[corner]);
    bucket->style = style;
    return true;
}

bool V2DSpriteBuffer::Flush(V2DSpriteTexMan& manager)
{
    bool bAllDrawn = true;
    for (Bucket& bucket : m_aBuckets) {
        if (bucket.aVertices.empty())
            continue;
        const V2DScopedSpriteStyle style(*manager.GetDevice(), bucket.style);
        // The draw stands to the right of &=, so it runs even after an earlier bucket has failed.
        bAllDrawn &= manager.DrawTriangles(*bucket.pTexture, bucket.aVertices);
        bucket.aVertices.clear();
    }
    return bAllDrawn;
}

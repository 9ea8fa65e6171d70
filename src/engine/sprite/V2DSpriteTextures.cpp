/*
 * Owns a group of textures and, when buffered, a sprite buffer with a bucket for each texture that
 * is not null.
 */
#include "engine/sprite/V2DSpriteTextures.h"

#include "engine/sprite/V2DSpriteBuffer.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/texture/V3DTexture.h"

V2DSpriteTextures::V2DSpriteTextures(std::vector<std::unique_ptr<V3DTexture>> textures, bool bBuffered)
    : m_aTextures(std::move(textures))
{
    if (!bBuffered)
        return;
    m_pBuffer = std::make_unique<V2DSpriteBuffer>();
    for (const std::unique_ptr<V3DTexture>& pTexture : m_aTextures) {
        // A null texture keeps its index but gets no bucket.
        if (pTexture)
            m_pBuffer->AddBucket(pTexture.get());
    }
}

V2DSpriteTextures::~V2DSpriteTextures()
{
    Release();
}

bool V2DSpriteTextures::Release()
{
    // The queue holds a bare pointer to this group, which must be gone before the group is.
    if (m_pQueuedIn)
        m_pQueuedIn->DequeueTexture(this);
    m_pBuffer.reset();
    m_aTextures.clear();
    return true;
}

V3DTexture* V2DSpriteTextures::GetTexture(int index) const
{
    return index >= 0 && index < GetTextureCount() ? m_aTextures[index].get() : nullptr;
}

#pragma once

#include <memory>
#include <vector>

class V2DSpriteBuffer;
class V2DSpriteTexMan;
class V3DTexture;

/// The textures that the pieces of one or more sprites are cut from. With a buffer, those sprites are not drawn at
/// once but together, at the end of the frame.
class V2DSpriteTextures {
public:
    V2DSpriteTextures(std::vector<std::unique_ptr<V3DTexture>> textures, bool bBuffered);
    ~V2DSpriteTextures();

    bool Release();

    int GetTextureCount() const { return static_cast<int>(m_aTextures.size()); }
    /// Null for an index that it does not have.
    V3DTexture* GetTexture(int index) const;
    V2DSpriteBuffer* GetBuffer() const { return m_pBuffer.get(); }
    bool IsQueued() const { return m_pQueuedIn != nullptr; }

private:
    friend class V2DSpriteTexMan;

    std::vector<std::unique_ptr<V3DTexture>> m_aTextures;
    std::unique_ptr<V2DSpriteBuffer> m_pBuffer;
    V2DSpriteTexMan* m_pQueuedIn = nullptr;
};

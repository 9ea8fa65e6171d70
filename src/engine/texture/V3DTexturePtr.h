#pragma once

#include <memory>

class V3DTexture;
class V3DTextureMan;

/// Gives a texture back to its manager.
struct V3DTextureReturn {
    V3DTextureMan* pManager = nullptr;

    void operator()(V3DTexture* pTexture) const;
};

/// One reference to a texture, from `V3DTextureMan::Acquire` or `Hold`. It must go before the manager does.
using V3DTexturePtr = std::unique_ptr<V3DTexture, V3DTextureReturn>;

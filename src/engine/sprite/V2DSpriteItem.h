#pragma once

#include "foundation/math/VRect.h"

#include <vector>

class V2DSprite;
class V2DSpriteBuffer;

/// The part of an item that lies in one texture.
struct V2DSpritePiece {
    VRect rect; ///< in the item's pixels
    float fLeftU = 0.0f;
    float fRightU = 1.0f;
    float fTopV = 0.0f;
    float fBottomV = 1.0f;
    int iTexture = 0; ///< in the sprite's group
};

/// One picture of a sprite. Drawing stops at the first piece that fails; the sprite sets the device's states.
struct V2DSpriteItem {
    VRect rect;
    std::vector<V2DSpritePiece> aPieces;

    bool Draw(const V2DSprite& sprite, int x, int y) const;
    bool DrawToBuffer(const V2DSprite& sprite, V2DSpriteBuffer& buffer, int x, int y) const;
    /// The texture of stage 1 is stretched over the whole item.
    bool DrawWithExtraTexture(const V2DSprite& sprite, int x, int y) const;
};

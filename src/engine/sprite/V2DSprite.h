#pragma once

#include "engine/core/V3DStatistics.h"
#include "engine/sprite/V2DSpriteBuffer.h"
#include "engine/sprite/V2DSpriteItem.h"
#include "foundation/math/V3DColor.h"

#include <optional>

class V2DSpriteTextures;
class V3DDevice;
class V3DTexture;

/// A set of pictures, of which the current one is drawn on the screen, scaled, turned and tinted.
class V2DSprite {
public:
    /// The textures are not owned. The first item becomes current. False for an item without width or height. From
    /// then on the sprite counts in the engine's statistics.
    bool Init(V3DDevice* pDevice, V2DSpriteTextures* pTextures, std::vector<V2DSpriteItem> items);

    /// An index beyond the last selects the first, a negative one none.
    bool SetCurrentItem(int index);

    /// Puts the centre at (x, y): at once, or at the end of the frame when the textures have a buffer.
    bool DrawToBack(int x, int y);
    bool DrawDirect(int x, int y);
    bool DrawWithBuffer(V2DSpriteBuffer& buffer, int x, int y);
    bool DrawWithExtraTexture(int x, int y);

    /// A hidden sprite neither draws nor changes its item.
    void SetHidden(bool bHidden) { m_bHidden = bHidden; }
    void SetZ(float z) { m_fZ = z; }
    /// Clockwise about the centre.
    void SetRotation(float fDegrees) { m_fRotation = fDegrees; }
    void SetCenter(int x, int y) { m_center = {x, y}; }
    void SetScaleOrigin(int x, int y) { m_scaleOrigin = {x, y}; }
    void SetScaleX(float fScale) { m_fScaleX = fScale; }
    void SetScaleY(float fScale) { m_fScaleY = fScale; }
    void SetColor(V3DCOLOR color) { m_color = color; }
    void SetStyle(const V2DSpriteStyle& style) { m_style = style; }
    /// Modulates the picture. It is not owned, and a sprite that has one is always drawn at once.
    void SetExtraTexture(V3DTexture* pTexture) { m_pExtraTexture = pTexture; }

    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }
    int GetItemCount() const { return static_cast<int>(m_aItems.size()); }
    /// Null for an index that it does not have.
    const V2DSpriteItem* GetItem(int index) const;
    int GetCurrentItemIndex() const { return m_iCurrentItem; }

private:
    friend struct V2DSpriteItem;

    struct Point {
        int x = 0;
        int y = 0;
    };

    /// Null when there is nothing to draw.
    const V2DSpriteItem* GetShownItem() const { return m_bHidden ? nullptr : GetItem(m_iCurrentItem); }
    V2DSpriteTexMan& GetManager() const;
    V2DSpriteQuad MakeQuad(const V2DSpritePiece& piece, int x, int y) const;

    V3DDevice* m_pDevice = nullptr;
    V2DSpriteTextures* m_pTextures = nullptr;
    V3DTexture* m_pExtraTexture = nullptr;
    std::vector<V2DSpriteItem> m_aItems;
    int m_iCurrentItem = -1;
    bool m_bHidden = false;
    float m_fZ = 0.0f;
    float m_fRotation = 0.0f;
    Point m_center;
    Point m_scaleOrigin;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    V3DCOLOR m_color = kColorWhite;
    V2DSpriteStyle m_style;
    std::optional<ScopedCount> m_count; ///< from the first Init that succeeds
};

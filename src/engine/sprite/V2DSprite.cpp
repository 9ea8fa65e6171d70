#include "engine/sprite/V2DSprite.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/sprite/V2DScopedSpriteStyle.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/sprite/V2DSpriteTextures.h"
#include "engine/texture/V3DTexture.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/math/VScalar.h"

#include <algorithm>

namespace {

constexpr int kExtraStage = 1;
/// Puts the centres of texels on those of pixels.
constexpr float kHalfPixel = 0.5f;

/// Where an edge of a piece lies from the sprite's centre, along one axis.
float OffsetFromCenter(int edge, int scaleOrigin, float scale, int center)
{
    return static_cast<float>(scaleOrigin - center) + scale * static_cast<float>(edge - scaleOrigin) - kHalfPixel;
}

void SetExtraStage(V3DDevice& device, gpu::TextureOp op, gpu::TextureAddress address)
{
    device.SetTextureAddress(kExtraStage, address, address);
    device.SetTextureColorOP(kExtraStage, op);
    device.SetTextureAlphaOP(kExtraStage, op);
}

} // namespace

bool V2DSprite::Init(V3DDevice* pDevice, V2DSpriteTextures* pTextures, std::vector<V2DSpriteItem> items)
{
    if (!pDevice || !pTextures || std::ranges::any_of(items, &VRect::IsEmpty, &V2DSpriteItem::rect))
        return false;
    m_pDevice = pDevice;
    m_pTextures = pTextures;
    m_aItems = std::move(items);
    m_iCurrentItem = 0;
    if (!m_count)
        m_count.emplace(*pDevice, V3DCounter::Sprite);
    return true;
}

bool V2DSprite::SetCurrentItem(int index)
{
    if (!m_bHidden)
        m_iCurrentItem = index < GetItemCount() ? index : 0;
    return true;
}

const V2DSpriteItem* V2DSprite::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? &m_aItems[index] : nullptr;
}

bool V2DSprite::DrawToBack(int x, int y)
{
    V2DSpriteBuffer* pBuffer = m_pTextures ? m_pTextures->GetBuffer() : nullptr;
    if (!pBuffer)
        return DrawDirect(x, y);
    GetManager().QueueTexture(m_pTextures);
    return DrawWithBuffer(*pBuffer, x, y);
}

bool V2DSprite::DrawDirect(int x, int y)
{
    if (m_pExtraTexture)
        return DrawWithExtraTexture(x, y);
    const V2DSpriteItem* pItem = GetShownItem();
    if (!pItem)
        return true;
    const V2DScopedSpriteStyle style(*m_pDevice, m_style);
    return pItem->Draw(*this, x, y);
}

bool V2DSprite::DrawWithBuffer(V2DSpriteBuffer& buffer, int x, int y)
{
    if (m_pExtraTexture)
        return DrawWithExtraTexture(x, y);
    const V2DSpriteItem* pItem = GetShownItem();
    return !pItem || pItem->DrawToBuffer(*this, buffer, x, y);
}

bool V2DSprite::DrawWithExtraTexture(int x, int y)
{
    const V2DSpriteItem* pItem = GetShownItem();
    if (!pItem)
        return true;
    if (!m_pExtraTexture)
        return DrawDirect(x, y);

    const V2DScopedSpriteStyle style(*m_pDevice, m_style);
    SetExtraStage(*m_pDevice, gpu::TextureOp::Modulate, gpu::TextureAddress::Clamp);
    m_pDevice->SetTextureColorArgs(kExtraStage, gpu::TextureArg::Texture, gpu::TextureArg::Current);
    m_pDevice->SetTextureAlphaArgs(kExtraStage, gpu::TextureArg::Texture, gpu::TextureArg::Current);
    m_pExtraTexture->Appear(kExtraStage);

    const bool bDrawn = pItem->DrawWithExtraTexture(*this, x, y);

    m_pExtraTexture->Disappear(kExtraStage);
    SetExtraStage(*m_pDevice, gpu::TextureOp::Disable, gpu::TextureAddress::Wrap);
    return bDrawn;
}

V2DSpriteTexMan& V2DSprite::GetManager() const
{
    return *m_pDevice->GetV3DEngine()->GetSpriteTexMan();
}

V2DSpriteQuad V2DSprite::MakeQuad(const V2DSpritePiece& piece, int x, int y) const
{
    const V3DMATRIX4 rotation = V3DRotateZ(V3DDegToRad(m_fRotation));
    const auto corner = [&](int column, int row, float u, float v) {
        const V3DVECTOR3 offset = V3DMulVec3x3({OffsetFromCenter(column, m_scaleOrigin.x, m_fScaleX, m_center.x),
                                                OffsetFromCenter(row, m_scaleOrigin.y, m_fScaleY, m_center.y), 0.0f},
                                               rotation);
        return V3DTLVERTEX{{static_cast<float>(x) + offset.x, static_cast<float>(y) + offset.y, m_fZ},
                           1.0f,
                           m_color,
                           kColorBlack,
                           u,
                           v};
    };
    const VRect& rect = piece.rect;
    return {corner(rect.left, rect.top, piece.fLeftU, piece.fTopV),
            corner(rect.right, rect.top, piece.fRightU, piece.fTopV),
            corner(rect.left, rect.bottom, piece.fLeftU, piece.fBottomV),
            corner(rect.right, rect.bottom, piece.fRightU, piece.fBottomV)};
}

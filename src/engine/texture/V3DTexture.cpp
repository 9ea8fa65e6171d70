/*
 * Holds a device texture and keeps the counts that depend on it true. Whatever makes a texture
 * here hands it to SetDeviceTexture(), the one place that replaces m_pTexture, so that the
 * engine's texture count and the manager's byte total follow each change. Both are reached through
 * m_pDevice, which must therefore stay set as long as a texture is held. One level can be locked
 * at a time, and replacing the texture ends the lock. On a server Create() succeeds but leaves a
 * dummy without a device texture.
 */
#include "engine/texture/V3DTexture.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DSurface.h"
#include "engine/texture/V3DTextureMan.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

gpu::Rect ToDeviceRect(const VRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// The side of a texture that holds so many texels.
int RoundUpSide(int side)
{
    // A side of 3 gives 4, 100 gives 128 and 2048 stays; 2049 is past the limit and comes back
    // unrounded.
    constexpr int kSmallest = 4;
    constexpr int kLargestRounded = 2048;
    return side > kLargestRounded ? side : static_cast<int>(std::bit_ceil<unsigned>(std::max(side, kSmallest)));
}

} // namespace

V3DTexture::~V3DTexture()
{
    // Any derived part is already gone here, so this class's own version is named.
    V3DTexture::Release();
}

bool V3DTexture::Init(V3DDevice* pDevice)
{
    V3DTexture::Release();
    m_pDevice = pDevice;
    m_strMapFile.Empty();
    m_dwTextureID = 0;
    m_dwLoadFlags = 0;
    m_nRequestedMipLevel = 0;
    m_bDummy = m_bAlpha = m_bCompressed = false;
    return true;
}

bool V3DTexture::Release()
{
    // Goes before the device is forgotten, because the counts are taken back through it. An empty
    // texture changes no count and does not touch the device, so a release before Init() or a
    // second one is allowed.
    SetDeviceTexture(nullptr);
    m_dwFileTime = 0;
    m_pDevice = nullptr;
    return true;
}

void V3DTexture::SetDeviceTexture(gpu::TexturePtr pTexture)
{
    // The lock belongs to the old texture and has to end before that goes.
    UnlockRect();
    // The engine counts textures that hold a device texture, so that a file that fails to load counts nothing and
    // every count that is added is taken away again.
    const int countChange = (pTexture ? 1 : 0) - (m_pTexture ? 1 : 0);
    // Empty to filled is +1, filled to empty is -1, and one texture in place of another is 0.
    if (countChange != 0)
        m_pDevice->GetV3DEngine()->GetStatistics().Add(V3DCounter::Texture, countChange);
    m_pTexture = std::move(pTexture);
    V3DTexture::UpdateTextureMemory();
}

void V3DTexture::UpdateTextureMemory()
{
    const std::size_t size = m_pTexture ? m_pTexture->GetByteSize() : 0;
    if (size == m_nMemorySize)
        return;
    // The difference is signed, since a texture may shrink: from 4096 bytes to 1024 the total
    // changes by -3072.
    if (V3DTextureMan* pManager = m_pDevice->GetV3DEngine()->GetTextureMan())
        pManager->AddTextureMemory(static_cast<std::int64_t>(size) - static_cast<std::int64_t>(m_nMemorySize));
    m_nMemorySize = size;
}

bool V3DTexture::Appear(int iStage)
{
    // An empty texture passes null to the stage, while a dummy leaves the stage alone.
    if (m_pDevice && !m_bDummy)
        m_pDevice->SetTexture(iStage, m_pTexture.get());
    return true;
}

bool V3DTexture::Disappear(int iStage)
{
    if (m_pTexture)
        m_pDevice->ClearTexture(iStage);
    return true;
}

int V3DTexture::FullChainLength(int iWidth, int iHeight)
{
    // The side counts as if rounded up to a power of two: 256 gives 1 + 8 = 9, 100 gives 1 + 7 = 8
    // just as 128 does, and 1 gives 1. The lower bound of 1 keeps a side of 0 from wrapping around
    // in the subtraction.
    const auto smallerSide = static_cast<unsigned>(std::max(std::min(iWidth, iHeight), 1));
    return 1 + static_cast<int>(std::bit_width(smallerSide - 1));
}

bool V3DTexture::Create(V3DDevice* pDevice, int iWidth, int iHeight, gpu::PixelFormat format, int iMipLevel)
{
    // A filled texture has to be released by the caller first; Init() would otherwise drop its
    // picture silently.
    if (m_pTexture)
        return V3DFail("V3DTexture::Create This texture has been created, can not recreated!");
    if (!Init(pDevice))
        return false;

    const int fullLength = FullChainLength(iWidth, iHeight);
    // For 256x64 the chain has 7 levels, so requests for 0 and for 10 both become 7, while 3 stays
    // 3.
    m_nMipLevel = iMipLevel > 0 ? std::min(iMipLevel, fullLength) : fullLength;
    m_bDummy = V3DIsServer();
    return m_bDummy || CreateDXTExture(iWidth, iHeight, format, m_nMipLevel);
}

bool V3DTexture::CreateDXTExture(int iWidth, int iHeight, gpu::PixelFormat format, int iMipLevel)
{
    // Sides that are no power of two reach 1 a level sooner than doubling reaches them.
    const int levels = std::min(iMipLevel, image::FullLevelCount(iWidth, iHeight));
    if (m_pDevice)
        SetDeviceTexture(m_pDevice->GetD3DDevice()->CreateTexture(iWidth, iHeight, levels, format));
    if (!m_pTexture)
        return V3DFail("V3DTexture::CreateDXTExture(), Fail in creating format[%d], [%d]x[%d], [%d]mip texture",
                       static_cast<int>(format), iWidth, iHeight, iMipLevel);
    // Noted as made, not as asked, because Lock() checks its level against this count.
    m_nMipLevel = levels;
    return true;
}

bool V3DTexture::CreateFromSurface(V3DDevice* pDevice, const V3DSurface* pSurface, const VRect* pRect, int* piWidth,
                                   int* piHeight, gpu::PixelFormat format)
{
    const VRect area = pRect ? *pRect : pSurface ? VRect{0, 0, pSurface->GetWidth(), pSurface->GetHeight()} : VRect{};
    const bool bServer = V3DIsServer();
    // A server reports the plain sides: 100 stays 100 where a device gives 128.
    const int width = bServer ? area.Width() : RoundUpSide(area.Width());
    const int height = bServer ? area.Height() : RoundUpSide(area.Height());
    if (!Create(pDevice, width, height, pSurface ? pSurface->GetFormat() : format, 1))
        return false;

    if (pSurface && !m_bDummy
        && !pDevice->CopyRects(pSurface->GetD3DSurface(), ToDeviceRect(area), m_pTexture->GetSurface())) {
        g_V3DErrLog.Log("V3DTexture::CreateFromSurface CopyRects Fail!");
        // The texture is emptied again, and the caller's width and height stay as they were.
        SetDeviceTexture(nullptr);
        return false;
    }

    if (piWidth)
        *piWidth = width;
    if (piHeight)
        *piHeight = height;
    return true;
}

std::unique_ptr<V3DTexture> V3DTexture::CreateColorTexture(V3DDevice* pDevice, int iWidth, int iHeight, V3DCOLOR color)
{
    auto pTexture = std::make_unique<V3DTexture>();
    if (!pTexture->Create(pDevice, iWidth, iHeight, gpu::PixelFormat::A8R8G8B8, 1)) {
        g_V3DErrLog.Log("V3DTexture::CreateColorTexture, Failed to create texture.");
        return nullptr;
    }

    const std::optional<gpu::LockedRect> locked = pTexture->Lock();
    if (!locked) {
        g_V3DErrLog.Log("V3DTexture::CreateColorTexture, Failed to lock texture");
        return nullptr;
    }
    // Rows may lie further apart than their texels need, so each is filled from its own start.
    for (int y = 0; y < iHeight; ++y)
        std::fill_n(locked->Row<V3DCOLOR>(y), iWidth, color);
    pTexture->UnlockRect();
    return pTexture;
}

std::optional<gpu::LockedRect> V3DTexture::Lock(int iMipLevel, const VRect* pRect)
{
    // Only one level can be remembered, so a second lock is refused until UnlockRect().
    if (!m_pTexture || m_lockedLevel)
        return std::nullopt;
    if (iMipLevel >= m_nMipLevel) {
        g_V3DErrLog.Log("V3DTexture::LockRect(), mip level [%d] larger than m_nMipLevel [%d]", iMipLevel, m_nMipLevel);
        return std::nullopt;
    }

    const gpu::Surface level = m_pTexture->GetSurface(iMipLevel);
    const std::optional<gpu::LockedRect> locked = pRect ? level.Lock(ToDeviceRect(*pRect)) : level.Lock();
    // Kept only when the lock worked, so that UnlockRect() does not end one that was not opened.
    if (locked)
        m_lockedLevel = level;
    return locked;
}

bool V3DTexture::LockRect(const VRect* pRect, void** ppBits, int* piPitch, std::uint32_t /*lockFlags*/, int iMipLevel)
{
    // On failure the two outputs are left untouched.
    const std::optional<gpu::LockedRect> locked = Lock(iMipLevel, pRect);
    if (!locked)
        return false;
    *ppBits = locked->bits;
    *piPitch = locked->pitch;
    return true;
}

bool V3DTexture::UnlockRect()
{
    // The member is emptied before the unlock, so the texture can be locked again even if that
    // fails. False when nothing was locked.
    return m_lockedLevel && std::exchange(m_lockedLevel, {}).Unlock();
}

gpu::PixelFormat V3DTexture::GetSize(int iLevel) const
{
    if (!m_pTexture)
        return gpu::PixelFormat::Unknown;
    if (const std::optional<gpu::SurfaceDesc> desc = m_pTexture->GetLevelDesc(iLevel))
        return desc->format;
    g_V3DErrLog.Log("V3DTexture::GetSize, Failed to get level %d desc", iLevel);
    return gpu::PixelFormat::Unknown;
}

#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VRect.h"
#include "platform/gpu/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class V3DDevice;
class V3DSurface;
struct V3DTextureCacheEntry;

/// How an image file becomes a texture.
enum V3DTextureFlag : std::uint32_t {
    V3DTF_DETAIL = 0x1,   ///< a chain of levels that ends in neutral grey, so that the detail fades with distance
    V3DTF_LIGHTMAP = 0x2, ///< one level, never scaled
    V3DTF_MIPLEVEL = 0x4, ///< notes the level count that the caller passes; it limits nothing
    V3DTF_KEEPSIZE = 0x8, ///< not scaled down for the texture quality
};

/// A picture on the device. An image that is missing or cannot be decoded still loads: the texture is then empty and
/// draws as no texture. Any thread may load, fill and release one.
class V3DTexture : public V3DObject {
public:
    V3DTexture() = default;
    V3DTexture(const V3DTexture&) = delete;
    V3DTexture& operator=(const V3DTexture&) = delete;
    ~V3DTexture() override;

    /// Makes it an empty texture of that device.
    virtual bool Init(V3DDevice* pDevice);
    virtual bool Release();
    /// Reads the file again when it has changed, or when forced.
    virtual bool Reload(bool bForce);
    virtual bool TickAnimation() { return true; }
    virtual bool Appear(int iStage = 0);
    virtual bool Disappear(int iStage = 0);
    /// Brings the texture manager's total up to date with the size of this texture.
    virtual void UpdateTextureMemory();

    /// `flags` is of V3DTF_...; they hold for the next load by path, and for every reload.
    void SetLoadFlags(std::uint32_t flags, int iMipLevel = 0);
    /// Loads as the flags and the texture quality say. The extension of `name` tells whether the image has alpha.
    bool LoadFromFile(V3DDevice* pDevice, std::string_view fullPath, std::string_view name);

    // A size of 0 and an unknown format are those of the image; 0 levels are a full chain.
    bool LoadFromFile(V3DDevice* pDevice, std::string_view file, int iWidth, int iHeight, gpu::PixelFormat format,
                      int iMipLevel);
    bool LoadFromMemory(V3DDevice* pDevice, const void* pData, int iDataLen, int iWidth = 0, int iHeight = 0,
                        gpu::PixelFormat format = gpu::PixelFormat::Unknown, int iMipLevel = 1);

    /// A texture of zeros. A level count below 1, or beyond what the smaller side allows, becomes all that it allows.
    bool Create(V3DDevice* pDevice, int iWidth, int iHeight, gpu::PixelFormat format, int iMipLevel = 1);
    /// Copies a rectangle of the surface (null for all of it) to the corner of a new texture whose sides are powers
    /// of two, and gives those sides. `format` is for a texture without a surface.
    bool CreateFromSurface(V3DDevice* pDevice, const V3DSurface* pSurface, const VRect* pRect, int* piWidth = nullptr,
                           int* piHeight = nullptr, gpu::PixelFormat format = gpu::PixelFormat::Unknown);
    static std::unique_ptr<V3DTexture> CreateColorTexture(V3DDevice* pDevice, int iWidth, int iHeight, V3DCOLOR color);

    /// Opens a rectangle (null for all) of one level. No lock flag has a meaning for textures.
    bool LockRect(const VRect* pRect, void** ppBits, int* piPitch, std::uint32_t lockFlags = 0, int iMipLevel = 0);
    /// The same, with the rows at hand.
    std::optional<gpu::LockedRect> Lock(int iMipLevel = 0, const VRect* pRect = nullptr);
    bool UnlockRect();

    /// The format of a level, despite the name; unknown for an empty texture.
    gpu::PixelFormat GetSize(int iLevel = 0) const;
    /// Null when the texture is empty.
    gpu::Texture* GetD3DTexture() const { return m_pTexture.get(); }
    V3DDevice* GetDevice() const { return m_pDevice; }
    /// Relative to the base directory; empty unless it was loaded from a file.
    const VString& GetMapFile() const { return m_strMapFile; }
    /// The case-blind CRC of the map file name.
    std::uint32_t GetTextureID() const { return m_dwTextureID; }
    /// For a loaded texture, the level count of its file.
    int GetMipLevel() const { return m_nMipLevel; }
    int GetRequestedMipLevel() const { return m_nRequestedMipLevel; }
    std::size_t GetMemorySize() const { return m_nMemorySize; }

    /// Follows the file's name or format, never its pixels. It picks the pass in which a mesh is drawn.
    bool IsAlphaTexture() const { return m_bAlpha; }
    bool IsCompressed() const { return m_bCompressed; }
    /// True of a `V3DShader`.
    bool IsShaderTexture() const { return m_bShader; }
    /// True when the engine runs without textures.
    bool IsDummy() const { return m_bDummy; }

    /// The levels of a chain that halves until one side is 1.
    static int FullChainLength(int iWidth, int iHeight);

protected:
    /// Replaces the device texture, which may be a cube or null, and keeps the engine's counts true.
    void SetDeviceTexture(gpu::TexturePtr pTexture);

    V3DDevice* m_pDevice = nullptr;
    int m_nMipLevel = 0;
    bool m_bDummy = false;
    bool m_bAlpha = false;
    bool m_bShader = false;

private:
    friend class V3DTextureMan;

    void SetMapFile(std::string_view path);
    /// Keeps the device. False when nothing is to be read: there is none, or the engine runs without textures.
    bool BeginLoad(V3DDevice* pDevice);
    bool LoadByFlags(std::string_view fullPath, const char* szCaller);
    void LoadNormalTexture(std::span<const std::uint8_t> bytes);
    void LoadLightMapTexture(std::span<const std::uint8_t> bytes);
    bool LoadDetailTexture(std::span<const std::uint8_t> bytes);
    bool LoadSized(std::span<const std::uint8_t> bytes, gpu::Size size, gpu::PixelFormat format);
    bool CreateDXTExture(int iWidth, int iHeight, gpu::PixelFormat format, int iMipLevel);

    gpu::TexturePtr m_pTexture;
    gpu::Surface m_lockedLevel;
    VString m_strMapFile;
    std::uint32_t m_dwTextureID = 0;
    std::uint32_t m_dwLoadFlags = 0;
    std::uint32_t m_dwFileTime = 0;
    int m_nRequestedMipLevel = 0;
    std::size_t m_nMemorySize = 0;
    V3DTextureCacheEntry* m_pCacheEntry = nullptr; ///< null unless the manager shares it
    bool m_bCompressed = false;
};

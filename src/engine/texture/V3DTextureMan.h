#pragma once

#include "engine/texture/V3DTexture.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/thread/VScopedLock.h"

#include <atomic>
#include <string>
#include <unordered_map>

/// A shared texture and the number of its holders.
struct V3DTextureCacheEntry {
    std::string strKey;
    std::unique_ptr<V3DTexture> pTexture;
    int iRefCount = 1;
};

/// Shares textures by file name, in any case. A name that contains ".sdr." stands for a shader script, which it shares
/// in the same way. Any thread may load and release.
class V3DTextureMan {
public:
    ~V3DTextureMan();

    bool Init(V3DDevice* pDevice);
    /// Frees every shared texture, whoever still holds it.
    bool Release();
    bool TickAnimation();

    /// An empty name is true and gives null; a missing image is true and gives an empty texture. `flags` is of
    /// V3DTF_..., and counts only for the first load of a name.
    bool LoadTextureFromFile(const char* szFile, V3DTexture** ppTexture, std::uint32_t flags = 0, int iMipLevel = 0);
    /// Each format of a file is a texture of its own.
    bool LoadTextureFromFile(const char* szFile, int iWidth, int iHeight, gpu::PixelFormat format, int iMipLevel,
                             V3DTexture** ppTexture);
    bool LoadTextureFromFileInFolder(const char* szFile, const char* szFolder, V3DTexture** ppTexture,
                                     std::uint32_t flags = 0, int iMipLevel = 0);

    /// Null for a texture that is not shared.
    V3DTexture* AddTextureRef(V3DTexture* pTexture);
    /// Drops one reference and clears the pointer. A texture that is not shared is deleted.
    bool ReleaseTexture(V3DTexture*& pTexture);

    /// `LoadTextureFromFile` for an owner; null for an empty name and on failure.
    V3DTexturePtr Acquire(const char* szFile, std::uint32_t flags = 0, int iMipLevel = 0);
    /// Takes over a reference that a load or `AddTextureRef` gave.
    V3DTexturePtr Hold(V3DTexture* pTexture) { return {pTexture, {this}}; }
    /// Lets a texture that is not shared stand where shared ones do.
    V3DTexturePtr Hold(std::unique_ptr<V3DTexture> pTexture) { return Hold(pTexture.release()); }

    bool IsFormatSupported(gpu::PixelFormat format);

    int GetSharedCount() const;
    /// The bytes of all textures, shared or not.
    std::int64_t GetTextureMemory() const { return m_nTextureMemory; }
    void AddTextureMemory(std::int64_t bytes) { m_nTextureMemory += bytes; }

private:
    template <class Loader>
    bool FindOrLoad(const char* szFile, gpu::PixelFormat format, V3DTexture** ppTexture, Loader load);
    std::unique_ptr<V3DTexture> LoadImageOrScript(const char* szFile, std::uint32_t flags, int iMipLevel);
    void ReleaseScripts();

    V3DDevice* m_pDevice = nullptr;
    std::atomic<std::int64_t> m_nTextureMemory = 0;
    mutable VCriticalSection m_csCache;
    std::unordered_map<std::string, V3DTextureCacheEntry> m_cache;
};

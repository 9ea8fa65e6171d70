/*
 * Keeps one texture for each pair of file name and format in a reference-counted table, and reads
 * a file only when the table lacks it. The loaders end in FindOrLoad, handing it a format for the
 * key and a function that reads the file. A texture in the table points back to its entry, so
 * AddTextureRef and ReleaseTexture reach the count without a search; a null back pointer marks a
 * texture with a single owner instead. One lock guards table and counts, and nested calls take it
 * again on the same thread, so it must be re-entrant.
 */
#include "engine/texture/V3DTextureMan.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DShader.h"
#include "engine/shader/V3DShaderMan.h"
#include "foundation/file/VFilePath.h"

#include <utility>
#include <vector>

namespace {

/// Tools name a script after the image that it replaces: "water.sdr.tga".
constexpr std::string_view kScriptMark = ".sdr.";

std::string MakeKey(std::string_view file, gpu::PixelFormat format)
{
    // In a format numbered 21, "Rock.TGA" becomes "21:rock.tga".
    return std::to_string(static_cast<std::uint32_t>(format)) + ':' + os::ToLower(file);
}

} // namespace

void V3DTextureReturn::operator()(V3DTexture* pTexture) const
{
    pManager->ReleaseTexture(pTexture);
}

V3DTextureMan::~V3DTextureMan()
{
    // Scripts that let go come back through ReleaseTexture, so this has to run while the table and
    // the lock still exist.
    Release();
}

bool V3DTextureMan::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return true;
}

bool V3DTextureMan::Release()
{
    const VScopedLock lock(m_csCache);
    ReleaseScripts();
    m_cache.clear();
    return true;
}

// A script gives its textures back as it goes, and those may be scripts. So every script is held before any lets go.
void V3DTextureMan::ReleaseScripts()
{
    // The added reference keeps a listed pointer valid until its turn: if script A holds script B,
    // whose count is 1, B goes to 2 here and back to 1 when A returns it, instead of being
    // deleted.
    std::vector<V3DTexture*> scripts;
    for (auto& [key, entry] : m_cache) {
        if (entry.pTexture->IsShaderTexture())
            scripts.push_back(AddTextureRef(entry.pTexture.get()));
    }
    for (V3DTexture* pScript : scripts)
        pScript->Release();
}

bool V3DTextureMan::TickAnimation()
{
    const VScopedLock lock(m_csCache);
    for (auto& [key, entry] : m_cache)
        entry.pTexture->TickAnimation();
    return true;
}

template <class Loader>
bool V3DTextureMan::FindOrLoad(const char* szFile, gpu::PixelFormat format, V3DTexture** ppTexture, Loader load)
{
    *ppTexture = nullptr;
    if (!szFile || !*szFile)
        return true;

    const std::string key = MakeKey(szFile, format);
    const VScopedLock lock(m_csCache);
    if (const auto found = m_cache.find(key); found != m_cache.end()) {
        *ppTexture = AddTextureRef(found->second.pTexture.get());
        return true;
    }

    // Loading under the lock makes two threads that ask for one name read it once. The entry is
    // made only afterwards, so a failed load leaves none behind and the next request tries again.
    std::unique_ptr<V3DTexture> pTexture = load();
    if (!pTexture)
        return false;
    V3DTextureCacheEntry& entry = m_cache[key];
    entry = {key, std::move(pTexture)};
    // The address stays good while the entry lives, because an unordered_map does not move its
    // elements, even on a rehash.
    entry.pTexture->m_pCacheEntry = &entry;
    entry.pTexture->TickAnimation(); // starts a script's clock
    *ppTexture = entry.pTexture.get();
    return true;
}

bool V3DTextureMan::LoadTextureFromFile(const char* szFile, V3DTexture** ppTexture, std::uint32_t flags, int iMipLevel)
{
    return FindOrLoad(szFile, gpu::PixelFormat::Unknown, ppTexture,
                      [&] { return LoadImageOrScript(szFile, flags, iMipLevel); });
}

std::unique_ptr<V3DTexture> V3DTextureMan::LoadImageOrScript(const char* szFile, std::uint32_t flags, int iMipLevel)
{
    const std::string lowerName = os::ToLower(szFile);
    if (const std::size_t mark = os::FindText(lowerName, kScriptMark); mark != std::string_view::npos) {
        // For "Water.SDR.tga" the mark is at 5, and 5 + 5 - 1 keeps nine characters: "water.sdr".
        // The load flags and mip level do not apply to a script.
        const std::string script = lowerName.substr(0, mark + kScriptMark.size() - 1);
        return m_pDevice->GetV3DEngine()->GetShaderMan()->LoadShaderFile(script.c_str());
    }

    auto pTexture = std::make_unique<V3DTexture>();
    pTexture->SetLoadFlags(flags, iMipLevel);
    if (!pTexture->LoadFromFile(m_pDevice, VFGetFullPath(szFile), szFile)) {
        g_V3DErrLog.Log("V3DTextureMan::LoadTextureFromFile(), Create new V3DTexture fail!");
        return nullptr;
    }
    return pTexture;
}

bool V3DTextureMan::LoadTextureFromFile(const char* szFile, int iWidth, int iHeight, gpu::PixelFormat format,
                                        int iMipLevel, V3DTexture** ppTexture)
{
    return FindOrLoad(szFile, format, ppTexture, [&] {
        auto pTexture = std::make_unique<V3DTexture>();
        if (!pTexture->LoadFromFile(m_pDevice, szFile, iWidth, iHeight, format, iMipLevel)) {
            g_V3DErrLog.Log("V3DTextureMan::LoadTextureFromFile(), Failed to call V3DTexture::LoadFromFile!");
            pTexture.reset();
        }
        return pTexture;
    });
}

bool V3DTextureMan::LoadTextureFromFileInFolder(const char* szFile, const char* szFolder, V3DTexture** ppTexture,
                                                std::uint32_t flags, int iMipLevel)
{
    return LoadTextureFromFile(VFGetFullPathOf(VString(szFolder), VString(szFile)), ppTexture, flags, iMipLevel);
}

V3DTexturePtr V3DTextureMan::Acquire(const char* szFile, std::uint32_t flags, int iMipLevel)
{
    V3DTexture* pTexture = nullptr;
    // The result can be ignored: FindOrLoad nulls the pointer before anything can fail, and a
    // unique_ptr that holds null does not call its deleter.
    LoadTextureFromFile(szFile, &pTexture, flags, iMipLevel);
    return Hold(pTexture);
}

V3DTexture* V3DTextureMan::AddTextureRef(V3DTexture* pTexture)
{
    // The entry is read before the lock is taken, so the caller must already hold a reference or
    // the lock.
    if (!pTexture || !pTexture->m_pCacheEntry)
        return nullptr;
    const VScopedLock lock(m_csCache);
    ++pTexture->m_pCacheEntry->iRefCount;
    return pTexture;
}

bool V3DTextureMan::ReleaseTexture(V3DTexture*& pTexture)
{
    V3DTexture* pGiven = std::exchange(pTexture, nullptr);
    if (!pGiven)
        return true;

    // It is deleted last, when the table is whole again: a script comes back here with its own textures.
    std::unique_ptr<V3DTexture> pUnused;
    // Declared after pUnused, the lock is let go before the texture is destroyed.
    const VScopedLock lock(m_csCache);
    V3DTextureCacheEntry* pEntry = pGiven->m_pCacheEntry;
    if (!pEntry) {
        pUnused.reset(pGiven);
    } else if (--pEntry->iRefCount == 0) {
        pUnused = std::move(pEntry->pTexture);
        // Erasing by iterator matters, as strKey lies inside the entry that goes away. pEntry
        // dangles from here on.
        m_cache.erase(m_cache.find(pEntry->strKey));
    }
    return true;
}

bool V3DTextureMan::IsFormatSupported(gpu::PixelFormat format)
{
    constexpr int kProbeSide = 16;
    V3DTexture probe;
    if (!probe.Create(m_pDevice, kProbeSide, kProbeSide, format, 1))
        return V3DFail("V3DTextureMan::IsFormatSupported(), Falied to create texture of format [%d]!",
                       static_cast<int>(format));
    return probe.GetSize(0) == format;
}

int V3DTextureMan::GetSharedCount() const
{
    // Counts entries, not holders: one texture held three times counts once.
    const VScopedLock lock(m_csCache);
    return static_cast<int>(m_cache.size());
}

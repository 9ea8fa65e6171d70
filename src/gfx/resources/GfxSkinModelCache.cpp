/*
 * Shares models by path through weak pointers, so that the elements' handles alone keep a model
 * alive and the map merely finds it again.
 */
#include "gfx/resources/GfxSkinModelCache.h"

#include "gfx/core/GfxHost.h"
#include "skin/model/V3DSkinModel.h"

GfxSkinModelHandle GfxSkinModelCache::LoadSkinModel(const char* szPath, bool bCached)
{
    if (!bCached)
        return GfxLoadSkinModel(szPath);

    const VScopedLock lock(m_csModels);
    std::weak_ptr<V3DSkinModel>& shared = m_models[szPath];
    GfxSkinModelHandle handle = shared.lock();
    // A failed load stores an empty pointer, so the next request for the path tries again.
    if (!handle)
        shared = handle = GfxLoadSkinModel(szPath);
    return handle;
}

void GfxSkinModelCache::ReleaseSkinModel(GfxSkinModelHandle& handle)
{
    const VScopedLock lock(m_csModels);
    // The handle is dropped first, so that its own entry already counts as expired in the sweep.
    handle.reset();
    std::erase_if(m_models, [](const auto& entry) { return entry.second.expired(); });
}

void GfxSkinModelCache::Release()
{
    const VScopedLock lock(m_csModels);
    for (const auto& [path, shared] : m_models) {
        if (const GfxSkinModelHandle handle = shared.lock())
            handle->Release();
    }
    m_models.clear();
}

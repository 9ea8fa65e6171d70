#pragma once

#include "foundation/thread/VScopedLock.h"

#include <memory>
#include <string>
#include <unordered_map>

class V3DSkinModel;

/// The model goes with its last handle.
using GfxSkinModelHandle = std::shared_ptr<V3DSkinModel>;

/// Lets model elements share a model.
class GfxSkinModelCache {
public:
    /// Without `bCached` the model is the caller's alone. Null on failure.
    GfxSkinModelHandle LoadSkinModel(const char* szPath, bool bCached);
    void ReleaseSkinModel(GfxSkinModelHandle& handle);
    /// Empties the shared models, whoever still holds them.
    void Release();

    /// Held while a model is posed and drawn, since another element may pose it otherwise.
    VCriticalSection& GetLock() { return m_csModels; }

private:
    VCriticalSection m_csModels;
    std::unordered_map<std::string, std::weak_ptr<V3DSkinModel>> m_models;
};

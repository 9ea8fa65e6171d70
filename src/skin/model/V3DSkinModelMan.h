#pragma once

#include "engine/core/V3DEngineModule.h"
#include "foundation/thread/VScopedLock.h"
#include "skin/hangers/V3DHungEffect.h"
#include "skin/model/V3DSkinModel.h"

#include <map>

class RecordReader;

/// Reads skin-model files, and keeps what all models of one file share: its actions. Any thread may load.
class V3DSkinModelMan : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = V3DModuleSlot::SkinModelMan;
    static constexpr std::uint32_t kUnloadIntervalMs = 30'000;

    /// Lives from the first model of a file until the last is released.
    struct FileEntry {
        VString strFileName;
        int iRefCount = 0;
        std::size_t nEndOfActions = 0; ///< a position in the file
        std::vector<std::unique_ptr<V3DSkinModelActionCore>> aActions;
    };

    bool Init(V3DEngine* /*pEngine*/) override { return true; }
    void Release() override;
    bool TickAnimation() override { return Tick(); }

    /// A failure leaves the model empty.
    bool LoadModelFromFile(V3DSkinModel* pModel, VFile* pFile, V3DSkinModel::SkinFlag skinFlag);
    void ReleaseModel(const V3DSkinModel* pModel);

    /// An empty name matches any file of that id.
    FileEntry* SearchModel(std::string_view fileName, std::uint32_t dwFileId);
    int GetFileNum() const;

    /// Where effect hangers get their effects. Without it, or before it is set, an effect hanger hangs nothing.
    void SetHungEffectLoader(V3DHungEffect::Loader loader) { m_loadEffect = std::move(loader); }
    std::unique_ptr<V3DHungEffect> LoadHungEffect(std::string_view file) const
    {
        return m_loadEffect ? m_loadEffect(file) : nullptr;
    }

    /// While on and the track manager is over its budget, Tick unloads the track sets that have long been idle.
    void EnableAutoUnload(bool bEnable) { m_bAutoUnload = bEnable; }
    bool Tick();

private:
    using Files = std::multimap<std::uint32_t, FileEntry>; ///< by file id, which two names may share

    bool LoadParts(V3DSkinModel& model, VFile& file, V3DSkinModel::SkinFlag skinFlag);
    bool ShareActions(V3DSkinModel& model, Record& record, int count);
    void ReadHangersAndProperties(V3DSkinModel& model, RecordReader& record, int hangers, int properties);
    Files::iterator Find(std::string_view fileName, std::uint32_t dwFileId);
    void UnloadIdleTrackSets(std::uint32_t now);

    mutable VCriticalSection m_csFiles;
    Files m_files;
    V3DHungEffect::Loader m_loadEffect;
    bool m_bAutoUnload = false;
    std::optional<std::uint32_t> m_lastTick;
    std::uint32_t m_uSinceUnload = 0;
};

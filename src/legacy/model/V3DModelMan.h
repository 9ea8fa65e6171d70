#pragma once

#include "engine/core/V3DEngineModule.h"
#include "legacy/model/V3DModel.h"

/// Reads each legacy model of the folder "Models" once, as a master, and hands out duplicates, which must go before it
/// does. Names may have any case.
class V3DModelMan : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = V3DModuleSlot::ModelMan;
    static constexpr char kFolder[] = "Models";

    ~V3DModelMan() override { Release(); }

    bool Init(V3DEngine* pEngine) override;
    void Release() override;

    // Null, with a log line, for a file that is missing or faulty.
    std::unique_ptr<V3DModel> LoadModelFile(std::string_view file);
    /// It stays the manager's.
    V3DModel* LoadMaster(std::string_view file);

private:
    V3DDevice* m_pDevice = nullptr;
    std::vector<std::unique_ptr<V3DModel>> m_aMasters; ///< each after its children
};

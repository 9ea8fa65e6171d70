#pragma once

#include "engine/core/V3DEngineModule.h"
#include "engine/frame/V3DFrame.h"

#include <string>
#include <unordered_map>

/// Reads each frame file of the folder "Models" once, and hands out duplicates that share its meshes and matrices.
/// They must go before the engine's textures do.
class V3DMoxMan : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = V3DModuleSlot::MoxMan;

    bool Init(V3DEngine* pEngine) override;
    void Release() override { m_masters.clear(); }

    /// Null, with a log line, for a file that is missing or faulty. The name may have any case.
    std::unique_ptr<V3DFrame> LoadMoxFile(std::string_view file);
    std::unique_ptr<V3DFrame> DuplicateFrame(const V3DFrame& source);
    void ReleaseFrame(std::unique_ptr<V3DFrame>& pFrame) { pFrame.reset(); }

private:
    std::unique_ptr<V3DFrame> LoadMaster(const std::string& file);

    V3DDevice* m_pDevice = nullptr;
    std::unordered_map<std::string, std::unique_ptr<V3DFrame>> m_masters; ///< by lower-case name
};

#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"
#include "VPhysXIntegration/terrain/VPhysXStreamGrid.h"

/// One patch file of a terrain: a grid of rigid bodies, of which those near the centre exist in the scene.
class VPhysXTerrainPatch final : public VPhysXSerializer, public VPhysXStreamGrid, public VPhysXCellContent {
public:
    /// Lets a loaded patch stream into the scene, with its first corner here instead of where the file put it.
    void Place(VPhysXScene& scene, float fOriginX, float fOriginZ);
    void Release();

    /// A patch needs at least one body, and a positive width and depth.
    void Fields(VPhysXRecord& record) override;

private:
    void DiscardContent() override { Release(); }
    void BodyFields(VPhysXRecord& record, std::int64_t count);
    std::unique_ptr<VPhysXCellContent> LoadCell(VPhysXCellIndex index) override;

    VPhysXScene* m_pScene = nullptr;
    std::vector<VPhysXTerrainRBObjectDesc> m_aBodyDescs; ///< Row by row.
    std::array<std::uint32_t, 2> m_aToolValues{};        ///< Kept for whatever wrote the file.
    float m_fLowHeight = 0.0f;
    float m_fHighHeight = 0.0f;
    float m_fWidth = 0.0f;
    float m_fDepth = 0.0f;
};

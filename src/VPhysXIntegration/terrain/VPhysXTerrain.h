#pragma once

#include "VPhysXIntegration/terrain/VPhysXStreamGrid.h"

#include <string>

class VPhysXPatchWorker;
class VPhysXScene;

struct VPhysXTerrainSettings {
    VPhysXGridLayout layout; ///< One cell is one patch file.
    float radius = 0.0f;
    /// What each patch streams its own bodies with.
    float patchRadius = 0.0f;
    std::size_t patchCapacity = VPhysXStreamGrid::kInitialCapacity;
    /// Both go in front of a patch's number, unless they are empty.
    std::string folder{};
    std::string prefix{};
    bool threaded = false; ///< Whether a worker reads the patch files.
};

/// A large static world, of which only the patches near the simulation's centre are loaded. It stays empty until
/// `Init`.
class VPhysXTerrain final : public VPhysXStreamGrid {
public:
    VPhysXTerrain();
    ~VPhysXTerrain();

    /// False for a layout without cells or area.
    bool Init(VPhysXScene& scene, const VPhysXTerrainSettings& settings);
    /// Stops the worker and unloads every patch.
    void Release();

    /// Streams the patches, and then the bodies of those in use. Always true.
    bool UpdateSimCenter(const physics::NxVec3& vCenter) override;
    /// Also for the patches that are loaded now; later ones get the settings' patch radius.
    void SetRadius(float fRadius) override;
    /// Blocks until the worker has read what was requested; the next update takes it in.
    void WaitForWorker();

    /// Patches are numbered from 1, row by row, beginning with the last row.
    std::string GetPatchFileName(VPhysXCellIndex index) const;

private:
    std::unique_ptr<VPhysXCellContent> LoadCell(VPhysXCellIndex index) override;
    void RequestCell(VPhysXCellIndex index) override;
    void FlushLoaded() override;

    // The worker reads these and the layout, so they change only while there is none.
    VPhysXScene* m_pScene = nullptr;
    VPhysXTerrainSettings m_Settings;
    std::unique_ptr<VPhysXPatchWorker> m_pWorker;
};

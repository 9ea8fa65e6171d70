#pragma once

#include "engine/light/V3DLightParam.h"
#include "foundation/math/V3DAABB.h"
#include "scene/lights/CHCSceneLight.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CHCSceneHost;
class V3DDevice;
class V3DSkinModel;
class VLogFile;

/// The point lights that light the dancers: the stage's own, from its lights file, and those that effects register
/// with the resource manager every frame. They are sorted into a square grid of cells that travels with the camera,
/// so that a lookup only weighs the lights of one cell.
class CHCSceneLights {
public:
    static constexpr std::uint32_t kFileVersion = 0x80000001;
    /// Effect lights that one cell keeps; later ones are left out.
    static constexpr int kMaxCellEffectLights = 3;

    CHCSceneLights();

    /// The cell size must be positive, and so must the number of cells along a side. The log may be null.
    bool Init(V3DDevice* pDevice, float fCellSize, int iDimension, VLogFile* pLog);
    /// Replaces the stage's lights; a failure leaves none.
    bool Load(std::string_view path);
    /// Safe to repeat.
    void Release();

    /// Moves the window when the camera has left its cell, and takes in the effect lights of this frame, which it
    /// hands back to the resource manager. `fLightFactor` scales the lights that follow the time of day.
    void Update(int iDeltaTime, float fLightFactor, const V3DVECTOR3& vCameraPos);
    /// The light nearest to the point among those of its cell. False outside the window, or in a cell without lights.
    bool GetNearestLight(const V3DVECTOR3& vPos, CHCSceneLight& light) const;

    const V3DAABB& GetWindow() const { return m_window; }
    const std::vector<CHCSceneLight>& GetStaticLights() const { return m_aLights; }

private:
    struct Cell {
        std::vector<int> aStatic;
        std::vector<V3DLIGHTPARAM> aEffect; ///< copies, since an effect's light may go before the next update
    };

    struct CellRange {
        int iFirstColumn, iLastColumn, iFirstRow, iLastRow;
    };

    void MoveWindow(const V3DVECTOR3& vCameraPos);
    void TakeEffectLights();
    bool OverlapsWindow(const V3DVECTOR3& vMins, const V3DVECTOR3& vMaxs) const;
    CellRange CellsOf(const V3DVECTOR3& vMins, const V3DVECTOR3& vMaxs) const;
    int ClampedCell(float fOffset) const;
    Cell& CellAt(int iColumn, int iRow) { return m_aCells[iColumn + m_iDimension * iRow]; }

    V3DDevice* m_pDevice = nullptr;
    VLogFile* m_pLog = nullptr;
    std::vector<CHCSceneLight> m_aLights;
    V3DAABB m_window;
    float m_fCellSize = 0;
    int m_iDimension = 0;
    V3DVECTOR3 m_vLastCentre;
    float m_fLightFactor = 1;
    std::vector<Cell> m_aCells;
};

/// Lights a dancer's model: the sun and the device's ambient light, and the nearest stage light as its point light.
/// Without scene lights the point light stays as it was.
void UpdateSkinModelLight(V3DSkinModel& model, const CHCSceneHost& host, const CHCSceneLights* pLights);

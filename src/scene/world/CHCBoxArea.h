#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DOBB.h"
#include "foundation/text/VString.h"
#include "scene/world/CHCSceneObject.h"

#include <array>

class VFile;

/// A box of the stage that holds an environment: fog above and under water, ambient light, the sun and the sky. Each
/// value comes in two sets, A and B, which the time of day blends.
class CHCBoxArea : public CHCSceneObject {
public:
    struct Fog {
        float fStart = 0;
        float fEnd = 0;
        float fDensity = 0;
        V3DCOLOR color = 0;
    };

    template <class T>
    using Pair = std::array<T, 2>;
    using SkyNames = std::array<VString, 3>; ///< cap, front and back surround

    CHCBoxArea() : CHCSceneObject(Type::BoxArea) {}

    /// Reads the record at the file's position, for a companion of that version. Older records have no sun
    /// direction of their own, and take the sun's as it is now.
    bool Load(VFile& file, std::uint32_t uCompanionVersion, float fOriginX, float fOriginZ,
              const V3DVECTOR3& vSunDirNow);

    const V3DOBB& GetBox() const { return m_box; }
    bool IsDefault() const { return m_bDefault; }
    std::uint32_t GetFlags() const { return m_dwFlags; }
    const Pair<Fog>& GetFog() const { return m_aFog; }
    const Pair<Fog>& GetUnderWaterFog() const { return m_aUnderWaterFog; }
    const V3DVECTOR3& GetSunDir() const { return m_vSunDir; }
    const Pair<V3DCOLOR>& GetAmbient() const { return m_aAmbient; }
    /// The sun's colours times their intensities.
    Pair<V3DCOLORVALUE> GetSunLight() const;
    const Pair<SkyNames>& GetSky() const { return m_aSky; }

private:
    template <class Record>
    void ReadOldLayout(Record& record);
    template <class Record>
    void ReadLayout(Record& record, std::uint32_t uVersion);
    void RaiseFogEnds();

    V3DOBB m_box;
    bool m_bDefault = false;
    std::uint32_t m_dwFlags = 0;
    Pair<Fog> m_aFog;
    Pair<Fog> m_aUnderWaterFog;
    V3DVECTOR3 m_vSunDir;
    Pair<V3DCOLOR> m_aAmbient = {};
    Pair<V3DCOLOR> m_aSunColor = {};
    Pair<float> m_aSunIntensity = {1, 1};
    Pair<SkyNames> m_aSky;

    // Carried with the record, without effect.
    std::uint32_t m_dwTransitionTime = 0;
    std::array<float, 2> m_aCarriedFloats = {};
    std::array<std::uint32_t, 6> m_aCarriedValues = {};
    std::array<V3DCOLOR, 4> m_aFurtherColors = {};
    VString m_strSeventhName;
};

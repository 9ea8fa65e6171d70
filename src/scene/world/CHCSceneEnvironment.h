#pragma once

#include "foundation/containers/hashtab.h"
#include "scene/world/CHCBoxArea.h"

#include <memory>

class V3DDevice;
class V3DLight;
class V3DParticleSystem;
class V3DSkySphere;
class V3DTerrainWater;
class V3DViewport;

/// Applies the environment of the box area around the camera, blended by the time of day, to the sun, the device's
/// ambient light and fog, the viewport's clear colour, the water's fogs and the sky.
class CHCSceneEnvironment {
public:
    using Areas = hashtab<std::unique_ptr<CHCBoxArea>, std::uint32_t>;

    /// What the environment drives. Any may be null but the device.
    struct Targets {
        float fDayNight = 0; ///< 0 gives set A, 1 set B
        V3DDevice* pDevice = nullptr;
        V3DLight* pSun = nullptr;
        V3DViewport* pViewport = nullptr;
        V3DTerrainWater* pWater = nullptr;
        V3DSkySphere* pSky = nullptr;
        std::array<V3DParticleSystem*, 2> aParticles = {};
    };

    static constexpr std::uint32_t kFirstParticlesFlag = 2;
    static constexpr std::uint32_t kSecondParticlesFlag = 4;
    static constexpr int kSkyFadeTime = 1000;

    /// False, with nothing changed, when no area holds the camera. While the sky fades, only the area's choice, the
    /// sun's direction and the particles follow.
    bool Update(const Areas& areas, const V3DVECTOR3& vCamera, const Targets& targets);

    bool IsUnderWater() const { return m_bUnderWater; }
    /// Of the area applied last; 0 before any.
    std::uint32_t GetAreaID() const { return m_dwAreaID; }

private:
    static const CHCBoxArea* FindArea(const Areas& areas, const V3DVECTOR3& vCamera);
    void TakeValues(const CHCBoxArea& area);
    static void SwitchParticles(const CHCBoxArea& area, const Targets& targets);
    /// Whether the sky is still fading, so that the rest waits.
    static bool FollowSky(const CHCBoxArea& area, const Targets& targets);
    void Apply(bool bUnderWater, const Targets& targets) const;

    std::uint32_t m_dwAreaID = 0;
    CHCBoxArea::Pair<CHCBoxArea::Fog> m_aFog = {};
    CHCBoxArea::Pair<CHCBoxArea::Fog> m_aUnderWaterFog = {};
    CHCBoxArea::Pair<V3DCOLOR> m_aAmbient = {};
    CHCBoxArea::Pair<V3DCOLORVALUE> m_aSun = {};
    bool m_bUnderWater = false;
};

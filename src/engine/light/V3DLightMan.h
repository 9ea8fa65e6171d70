#pragma once

#include "engine/light/V3DLight.h"

#include <memory>
#include <vector>

/// Makes lights, and lists them while they live so that a device reset can set them again.
class V3DLightMan {
public:
    virtual ~V3DLightMan() { Release(); }

    bool Init(V3DDevice* pDevice);

    /// Cuts the lights that still live off from the device.
    bool Release();

    bool SetAmbient(V3DCOLOR color);
    std::unique_ptr<V3DLight> CreateLight(int index);

    /// The light is on.
    std::unique_ptr<V3DLight> CreateDirectoinalLight(int index, const V3DVECTOR3& position, const V3DVECTOR3& direction,
                                                     const V3DCOLORVALUE& diffuse, const V3DCOLORVALUE& specular,
                                                     const V3DCOLORVALUE& ambient);

    /// Turns every light on, even one that was off.
    bool RestoreLights();

private:
    friend class V3DLight;

    V3DDevice* m_pDevice = nullptr;
    std::vector<V3DLight*> m_aLights;
};

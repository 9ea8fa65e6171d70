/*
 * Gives lights to callers, who own them, and keeps bare pointers so that a reset device can be set
 * up again; a light erases its own entry when destroyed. Init comes first, since the ambient
 * colour and new lights go to the device it stores.
 */
#include "engine/light/V3DLightMan.h"

#include "engine/device/V3DDevice.h"

bool V3DLightMan::Init(V3DDevice* pDevice)
{
    constexpr V3DCOLOR kFirstAmbient = 0xFF202020;

    m_pDevice = pDevice;
    return SetAmbient(kFirstAmbient);
}

bool V3DLightMan::Release()
{
    // Without both links, a light that outlives the manager leaves the list alone in its
    // destructor and stores changes without calling the device.
    for (V3DLight* pLight : m_aLights) {
        pLight->m_pManager = nullptr;
        pLight->m_pDevice = nullptr;
    }
    m_aLights.clear();
    return true;
}

bool V3DLightMan::SetAmbient(V3DCOLOR color)
{
    return m_pDevice->SetAmbient(color);
}

std::unique_ptr<V3DLight> V3DLightMan::CreateLight(int index)
{
    auto pLight = std::make_unique<V3DLight>();
    pLight->Init(m_pDevice, index);
    pLight->m_pManager = this;
    m_aLights.push_back(pLight.get());
    return pLight;
}

std::unique_ptr<V3DLight> V3DLightMan::CreateDirectoinalLight(int index, const V3DVECTOR3& position,
                                                              const V3DVECTOR3& direction, const V3DCOLORVALUE& diffuse,
                                                              const V3DCOLORVALUE& specular,
                                                              const V3DCOLORVALUE& ambient)
{
    std::unique_ptr<V3DLight> pLight = CreateLight(index);
    pLight->SetLightParam({gpu::LightType::Directional, diffuse, specular, ambient, position, V3DNormalize(direction)});
    pLight->TurnOn();
    return pLight;
}

bool V3DLightMan::RestoreLights()
{
    // TurnOn sends the stored parameters before it enables the light.
    for (V3DLight* pLight : m_aLights)
        pLight->TurnOn();
    return true;
}

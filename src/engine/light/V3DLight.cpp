/*
 * Stores one light's parameters and switch state and forwards each change to the device light at
 * its index, or just stores it while there is no device.
 */
#include "engine/light/V3DLight.h"

#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLightMan.h"

V3DLight::~V3DLight()
{
    // Null after V3DLightMan::Release, when the manager's list may be gone.
    if (!m_pManager)
        return;
    Release();
    std::erase(m_pManager->m_aLights, this);
}

bool V3DLight::Init(V3DDevice* pDevice, int index)
{
    m_pDevice = pDevice;
    m_iIndex = index;
    return TurnOff();
}

bool V3DLight::SetLightParam(const V3DLIGHTPARAM& param)
{
    m_param = param;
    if (m_pDevice)
        m_pDevice->SetLight(m_iIndex, m_param);
    return true;
}

bool V3DLight::TurnOn()
{
    m_bOn = true;
    return SetLightParam(m_param) && (!m_pDevice || m_pDevice->LightEnable(m_iIndex, true));
}

bool V3DLight::TurnOff()
{
    m_bOn = false;
    return !m_pDevice || m_pDevice->LightEnable(m_iIndex, false);
}

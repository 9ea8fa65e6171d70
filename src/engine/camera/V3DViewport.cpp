/*
 * Maps projection space to a rectangle of pixels and back, and makes that rectangle current
 * together with its camera. `SetParam` derives both screen matrices from the rectangle, and the
 * two transforms chain them with the camera's own.
 */
#include "engine/camera/V3DViewport.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"

bool V3DViewport::Init(V3DDevice* pDevice, const gpu::Viewport& param, bool clearColor, bool clearDepth, V3DCOLOR color)
{
    m_pDevice = pDevice;
    m_pCamera = nullptr;
    m_bClearColor = clearColor;
    m_bClearDepth = clearDepth;
    m_clClear = color;
    return SetParam(param);
}

bool V3DViewport::Release()
{
    // The engine holds a plain pointer to its active viewport, so it has to let go before this
    // object dies.
    if (m_pActiveIn)
        m_pActiveIn->SetActiveViewport(nullptr);
    return true;
}

bool V3DViewport::SetParam(const gpu::Viewport& param)
{
    m_param = param;
    // Projection space runs from -1 to 1 with y up, while pixels run down, hence the negative
    // height. For 800 x 600 at 0, 0 the point (1, 1) lands on 400 + 400 and 300 - 300, the top
    // right corner.
    m_matScreen = V3DScaling(param.width * 0.5f, param.height * -0.5f, param.maxZ - param.minZ);

    // The centre is a whole pixel.
    m_matScreen.SetPosition(
        {static_cast<float>(param.x + param.width / 2), static_cast<float>(param.y + param.height / 2), param.minZ});
    m_matInvScreen = m_matScreen.GetInverse();
    return true;
}

bool V3DViewport::BindCamera(V3DCameraBase* pCamera)
{
    m_pCamera = pCamera;
    return true;
}

bool V3DViewport::Active()
{
    V3DEngine& engine = *m_pDevice->GetV3DEngine();
    engine.SetActiveViewport(this);
    m_pDevice->SetViewport(m_param);
    if (m_pCamera) {
        engine.SetActiveCamera(m_pCamera);
        m_pCamera->Active();
    }
    return true;
}

bool V3DViewport::ClearDevice()
{
    // With neither flag set the device is not called at all.
    if (const std::uint32_t planes = (m_bClearColor ? gpu::kClearTarget : 0) | (m_bClearDepth ? gpu::kClearDepth : 0))
        m_pDevice->Clear(planes, m_clClear);
    return true;
}

bool V3DViewport::Transform(const V3DVECTOR3& world, V3DVECTOR3& screen) const
{
    // Without a camera each point counts as clipped, and `screen` is left untouched.
    if (!m_pCamera)
        return true;
    V3DVECTOR3 projected;
    const bool clipped = m_pCamera->Transform(world, projected);
    screen = projected * m_matScreen;
    return clipped || projected.z < m_param.minZ || projected.z > m_param.maxZ;
}

bool V3DViewport::InvTransform(const V3DVECTOR3& screen, V3DVECTOR3& world) const
{
    return m_pCamera && m_pCamera->InvTransform(screen * m_matInvScreen, world);
}

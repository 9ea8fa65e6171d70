#include "engine/sky/V3DSky.h"

#include "engine/camera/V3DCamera.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/texture/V3DTexture.h"

namespace {

constexpr float kCloudStep = 0.0002f;
constexpr V3DMATRIX4 kHalfTurn = V3DScaling(-1, 1, -1);

} // namespace

bool V3DSky::Layer::Create(V3DDevice* pDevice)
{
    const auto vertCount = static_cast<int>(aVertices.size());
    const auto indexCount = static_cast<int>(aIndices.size());
    stream.Release();
    if (!stream.Init(pDevice, V3DVT_POS_COLOR_TEX1, vertCount, indexCount, V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL))
        return false;
    stream.SetVertexRef(aVertices.data());
    stream.SetIndexRef(aIndices.data());
    return stream.SetVerts(aVertices.data(), vertCount) && stream.SetIndices(aIndices.data(), indexCount);
}

void V3DSky::Layer::Release()
{
    stream.Release();
    aVertices = {};
    aIndices = {};
}

bool V3DSky::Release()
{
    for (V3DTexturePtr* ppTexture : {&m_pCapTexture, &m_pFrontTexture, &m_pBackTexture, &m_pCloudTexture})
        ppTexture->reset();
    for (Layer* pLayer : {&m_cap, &m_surround, &m_clouds})
        pLayer->Release();
    return true;
}

bool V3DSky::SetCamera(V3DCamera* pCamera)
{
    if (m_pDevice && pCamera)
        m_pCamera = pCamera;
    return true;
}

V3DMATRIX4 V3DSky::EyeMatrix() const
{
    if (!m_pCamera)
        return g_matIdentity;
    const V3DVECTOR3& eye = m_pCamera->GetPos();
    return V3DTranslate(m_pCamera->IsMirrored() ? eye * m_pCamera->GetMirrorTM().GetInverse() : eye);
}

bool V3DSky::Render()
{
    if (!m_pDevice)
        return true;

    const auto setSolidStates = [&](bool bOn, bool bFog) {
        m_pDevice->SetLightingEnable(bOn);
        m_pDevice->SetZTestEnable(bOn);
        m_pDevice->SetZWriteEnable(bOn);
        m_pDevice->SetFogEnable(bFog);
        m_pDevice->SetDefaultBlend();
    };
    const ScopeExit finish([&, bFog = m_pDevice->GetFogEnable()] { setSolidStates(true, bFog); });
    setSolidStates(false, false);

    const V3DMATRIX4 world = EyeMatrix();
    return DrawDome(world) && (!g_pV3DConfig->m_bHighQualitySky || DrawLayer(m_clouds, m_pCloudTexture.get(), world));
}

bool V3DSky::DrawDome(const V3DMATRIX4& world)
{
    m_pDevice->SetTextureAddress(0, gpu::TextureAddress::Clamp, gpu::TextureAddress::Clamp);
    const ScopeExit finish(
        [&] { m_pDevice->SetTextureAddress(0, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap); });
    return DrawLayer(m_cap, m_pCapTexture.get(), world) && DrawLayer(m_surround, m_pFrontTexture.get(), world)
           && DrawLayer(m_surround, m_pBackTexture.get(), kHalfTurn * world);
}

bool V3DSky::DrawLayer(Layer& layer, V3DTexture* pTexture, const V3DMATRIX4& world)
{
    m_pDevice->SetWorldMatrix(world);
    pTexture ? pTexture->Appear(0) : m_pDevice->ClearTexture(0);
    layer.stream.Appear();
    const bool bDrawn =
        m_pDevice->DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, static_cast<int>(layer.aVertices.size()), 0,
                                        static_cast<int>(layer.aIndices.size() / 3));
    if (pTexture)
        pTexture->Disappear(0);
    return bDrawn || V3DFail("V3DSky::Render DrawIndexPrimitive Fail!");
}

bool V3DSky::TickAnimation()
{
    if (!m_pDevice)
        return true;
    for (V3DLVERTEX& vertex : m_clouds.aVertices) {
        vertex.u += kCloudStep;
        vertex.v += kCloudStep;
    }
    return m_clouds.stream.SetVerts(m_clouds.aVertices.data(), static_cast<int>(m_clouds.aVertices.size()))
           || V3DFail("V3DSky::Render Stream Flat Set Verts Fail!");
}

/*
 * Draws the sky around the eye and fades it from one set of three textures to another. TransSky
 * starts a worker that fills the incoming set; while m_bLoading is set, that set belongs to the
 * worker and the fade stands still. TickAnimation then moves m_iFadeLeft until FinishTrans keeps
 * one of the sets, and Render draws either the current set alone or both through DrawFading. Init
 * must have set the device first, as without one ticking, drawing and fading do nothing.
 */
#include "legacy/sky/V3DSkySphere.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "legacy/common/LegacyTexture.h"
#include "legacy/sky/SkyGeometry.h"

#include <algorithm>

namespace {

constexpr char kFolder[] = "Textures\\Sky";
constexpr float kCapTiles = 8.0f;
constexpr int kTickMs = 33;
constexpr int kBlendStage = 1;

/// The old surround stays whole until the last quarter of a fade, so that nothing shows through the two.
constexpr float kOldSurroundHold = 4.0f;

bool CreateStream(V3DDevice* pDevice, V3DStream& stream, const SkyGeometry& geometry)
{
    const int iVertCount = static_cast<int>(geometry.aVertices.size());
    const int iIndexCount = static_cast<int>(geometry.aIndices.size());
    return stream.Init(pDevice, V3DVT_POS_COLOR_TEX2, iVertCount, iIndexCount, V3DSTRM_STATIC, V3DSTRM_STATIC)
           && stream.SetVerts(geometry.aVertices.data(), iVertCount)
           && stream.SetIndices(geometry.aIndices.data(), iIndexCount);
}

void SetAddress(V3DDevice& device, int iStage, gpu::TextureAddress address)
{
    device.SetTextureAddress(iStage, address, address);
}

/// Multiplies the alpha of what is drawn by that of the gradient at `fU`.
void SetFade(V3DDevice& device, float fU)
{
    V3DMATRIX4 matShift = g_matIdentity;
    // The second texture coordinates are zero in every vertex, so this shift alone decides where
    // the gradient is read, the same for the whole mesh.
    matShift._31 = fU;
    device.SetTextureMatrix(kBlendStage, matShift);
    // The first argument is the result of the stage before, so the colour passes unchanged and
    // only the alpha is multiplied.
    device.SetTextureColorOP(kBlendStage, gpu::TextureOp::SelectArg1);
    device.SetTextureAlphaOP(kBlendStage, gpu::TextureOp::Modulate);
}

} // namespace

bool V3DSkySphere::Init(V3DDevice* pDevice, V3DCamera* pCamera, const char* szCap, const char* szSurroundF,
                        const char* szSurroundB)
{
    // The device stays null here, which turns the later calls into successes that do nothing.
    if (V3DIsServer())
        return true;

    Release();
    m_pDevice = pDevice;
    m_pCamera = pCamera;
    // Repeats the clouds eight times across the cap, and starts the scroll from zero.
    m_matCapTexture = V3DScaling(kCapTiles, kCapTiles, 1);
    if (!CreateStream(pDevice, m_surroundStream, SkyGeometry::Surround()))
        return V3DFail("V3DSkySphere::Init(), Stream Surround Init Fail!");
    if (!CreateStream(pDevice, m_capStream, SkyGeometry::Cap()))
        return V3DFail("V3DSkySphere::Init(), Init the V3DStream fail!");
    return LoadTexture(szCap, m_current[kCap]) && LoadTexture(szSurroundF, m_current[kFront])
           && LoadTexture(szSurroundB, m_current[kBack]) && LoadTexture("trans.tga", m_pBlendTexture);
}

bool V3DSkySphere::Release()
{
    // Assigning an empty thread joins the old one. This has to come first, since the worker still
    // uses the device and writes the incoming textures.
    m_loader = {};
    m_pBlendTexture.reset();
    m_current = {};
    m_incoming = {};
    m_capStream.Release();
    m_surroundStream.Release();
    m_iFadeTime = m_iFadeLeft = 0;
    m_pDevice = nullptr;
    return V3DSky::Release();
}

bool V3DSkySphere::LoadTexture(const char* szName, V3DTexturePtr& pTexture) const
{
    return LoadLegacyTexture(*m_pDevice, szName, pTexture, kFolder);
}

// Fading

bool V3DSkySphere::TickAnimation()
{
    if (!m_pDevice)
        return true;

    m_matCapTexture._31 += m_fScrollU * V3DEngine::kAnimationStep;
    m_matCapTexture._32 += m_fScrollV * V3DEngine::kAnimationStep;
    if (!IsFading())
        return true;

    // A fade forward counts down to 0 and one turned back counts up to the full time. With 1000
    // ms, ten ticks leave 670; turned back there, ten more reach 1000 and end it.
    m_iFadeLeft += m_bFadeForward ? -kTickMs : kTickMs;
    if (m_iFadeLeft <= 0 || m_iFadeLeft >= m_iFadeTime)
        FinishTrans();
    return true;
}

bool V3DSkySphere::Holds(const TextureSet& set, const Names& names)
{
    // Compares part by part in the order cap, front, back, ignoring case. An empty slot matches no
    // name.
    return std::ranges::equal(set, names, [](const V3DTexturePtr& pTexture, const VString& name) {
        return pTexture
               && os::EqualsNoCase(pTexture->GetMapFile(), VString::Formatted("%s\\%s", kFolder, name.c_str()));
    });
}

bool V3DSkySphere::CanTransSky(const char* szCap, const char* szSurroundF, const char* szSurroundB) const
{
    return m_iFadeLeft == 0 && !IsLoading() && !Holds(m_current, {szCap, szSurroundF, szSurroundB});
}

bool V3DSkySphere::TransSky(const char* szCap, const char* szSurroundF, const char* szSurroundB, int iTransTime)
{
    if (!m_pDevice || IsLoading())
        return true;

    Names names = {szCap, szSurroundF, szSurroundB};
    // Asking for the current textures turns a running fade back, and asking again for the incoming
    // ones sends it forward from where it stands. Neither loads anything. Other names drop the
    // incoming set and start a new fade from the current one.
    m_bFadeForward = !Holds(m_current, names);
    if (!m_bFadeForward || Holds(m_incoming, names))
        return true;

    m_iFadeTime = m_iFadeLeft = std::max(iTransTime, 0);
    // Set before the thread starts, so that no tick or frame touches the incoming set before the
    // worker has handed it back.
    m_bLoading = true;
    if (iTransTime > 0) {
        // The worker takes its own copy of the names, as it outlives this call. An earlier thread
        // has already cleared the flag, so joining it here hardly waits.
        m_loader = std::jthread([this, names = std::move(names)] { TransSkyThread(names); });
        return true;
    }

    if (!TransSkyThread(names))
        return false;
    FinishTrans();
    return true;
}

bool V3DSkySphere::TransSkyThread(const Names& names)
{
    // Runs on success and failure alike. The release store pairs with the acquire in IsLoading, so
    // whoever sees the flag cleared also sees the textures written before it.
    const ScopeExit handBack([this] { m_bLoading.store(false, std::memory_order_release); });
    m_incoming = {};
    for (int part = 0; part < kPartNum; ++part) {
        if (!LoadTexture(names[part], m_incoming[part]))
            return V3DFail("V3DSkySphere::TransSky(), Can't load texture [%s]", names[part].c_str());
    }
    return true;
}

void V3DSkySphere::FinishTrans()
{
    m_iFadeLeft = 0;
    // A fade that was turned back keeps the current set; the incoming one is dropped below.
    if (m_bFadeForward)
        m_current = std::move(m_incoming);
    m_incoming = {};
}

// Drawing

bool V3DSkySphere::Render()
{
    if (!m_pDevice)
        return true;

    V3DDevice& device = *m_pDevice;
    const ScopedRenderState lighting(device, gpu::RenderState::Lighting, false, true);
    const ScopedRenderState depthTest(device, gpu::RenderState::ZEnable, false, true);
    // The sky leaves no depth behind, so whatever is drawn after it covers it.
    const ScopedRenderState depthWrite(device, gpu::RenderState::ZWriteEnable, false, true);
    const ScopeExit restoreFog([&device, bFog = device.GetFogEnable()] { device.SetFogEnable(bFog); });
    device.SetFogEnable(false);
    device.SetDefaultBlend();
    device.SetAlphaTestEnable(false);
    device.SetAlphaBlendEnable(true);

    const V3DMATRIX4 world = EyeMatrix();
    return IsFading() ? DrawFading(world) : DrawCap(m_current, world) && DrawSurround(m_current, world);
}

bool V3DSkySphere::DrawFading(const V3DMATRIX4& world)
{
    // The old cap is drawn whole and the new one laid over it, so the background never shows
    // through overhead.
    if (!DrawCap(m_current, world))
        return false;

    V3DDevice& device = *m_pDevice;
    m_pBlendTexture->Appear(kBlendStage);
    device.SetTextureColorArgs(kBlendStage, gpu::TextureArg::Current, gpu::TextureArg::Texture);
    device.SetTextureAlphaArgs(kBlendStage, gpu::TextureArg::Current, gpu::TextureArg::Texture);
    device.SetTextureCoordIndex(kBlendStage, 1);
    device.SetTextureTransformFlags(kBlendStage, gpu::kTransformCount2);
    SetAddress(device, kBlendStage, gpu::TextureAddress::Clamp);
    // Puts the blend stage back on every way out, including a failed draw, so that later drawing
    // does not inherit the fade.
    const ScopeExit finish([&] {
        m_pBlendTexture->Disappear(kBlendStage);
        device.SetTextureTransformFlags(kBlendStage, 0);
        SetAddress(device, kBlendStage, gpu::TextureAddress::Wrap);
        device.SetTextureColorArgs(kBlendStage, gpu::TextureArg::Texture, gpu::TextureArg::Current);
        device.SetTextureColorOP(kBlendStage, gpu::TextureOp::Disable);
        device.SetTextureAlphaOP(kBlendStage, gpu::TextureOp::Disable);
    });

    const float fProgress = 1 - static_cast<float>(m_iFadeLeft) / static_cast<float>(m_iFadeTime);
    SetFade(device, fProgress);
    if (!DrawCap(m_incoming, world))
        return false;
    // At three quarters of the fade this is 0.25 * 4 = 1, and at seven eighths 0.5. Earlier values
    // lie above 1 and are held at the gradient's edge by the clamped addressing.
    SetFade(device, (1 - fProgress) * kOldSurroundHold);
    if (!DrawSurround(m_current, world))
        return false;
    SetFade(device, fProgress);
    return DrawSurround(m_incoming, world);
}

bool V3DSkySphere::DrawCap(const TextureSet& set, const V3DMATRIX4& world)
{
    m_pDevice->SetTextureMatrix(0, m_matCapTexture);
    m_pDevice->SetTextureTransformFlags(0, gpu::kTransformCount2);
    const ScopeExit finish([this] { m_pDevice->SetTextureTransformFlags(0, 0); });
    // The drop is applied after the world matrix, so it goes straight down in world space.
    return Draw(m_capStream, set[kCap].get(), world * V3DTranslate(0, -SkyGeometry::CapDrop(), 0))
           || V3DFail("V3DSky::Render DrawIndexPrimitive Fail!");
}

bool V3DSkySphere::DrawSurround(const TextureSet& set, const V3DMATRIX4& world)
{
    // Clamping keeps the filter from mixing in the opposite edge of the texture where the pieces
    // meet.
    SetAddress(*m_pDevice, 0, gpu::TextureAddress::Clamp);
    const ScopeExit finish([this] { SetAddress(*m_pDevice, 0, gpu::TextureAddress::Wrap); });
    if (!Draw(m_surroundStream, set[kFront].get(), world))
        return V3DFail("V3DSky::Render DrawIndexPrimitive Fail!");
    // The mesh covers only the half toward +z. Negating both x and z is a half turn about the
    // vertical, not a mirroring, so the triangles keep their winding.
    return Draw(m_surroundStream, set[kBack].get(), V3DScaling(-1, 1, -1) * world)
           || V3DFail("V3DSkySphere::Render DrawIndexPrimitive Fail!");
}

bool V3DSkySphere::Draw(V3DStream& stream, V3DTexture* pTexture, const V3DMATRIX4& world)
{
    // A part without a texture is skipped and counts as drawn.
    if (!pTexture)
        return true;
    m_pDevice->SetWorldMatrix(world);
    return DrawTriangles(*m_pDevice, stream, pTexture, stream.GetVertCount(), stream.GetIndexCount());
}

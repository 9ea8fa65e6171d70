/*
 * Draws a cached skinned model through a render slot. Start loads the model and registers the
 * slot, each tick stores world matrix, colour and step in UpdateModel, Render queues the element,
 * and PrepareRender sets the last state before the draw. A model with an action belongs to this
 * element and is posed in the tick. One without is shared, so its pose waits in the members until
 * PrepareRender.
 */
#include "gfx/elements/V3DGFXModel.h"

#include "engine/device/V3DDevice.h"
#include "engine/math/V3DRotation.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/GfxMath.h"
#include "gfx/resources/GfxResMan.h"
#include "skin/model/V3DSkinModel.h"

#include <utility>

namespace {

/// The first version of text files that has each line.
enum FirstVersion : std::uint32_t { kWithAction = 19, kWithAlphaCmp = 29, kWithLoops = 31, kWithWriteZ = 49 };

GfxSkinModelCache& Cache()
{
    return GetGfxResMan()->GetSkinModelCache();
}

V3DSkinModel::LIGHTINFO DefaultLight(const V3DDevice& device)
{
    const V3DLIGHTPARAM& light = GfxGetDefaultLightInfo();
    return {device.GetAmbientValue(), light.direction, light.diffuse, light.specular};
}

} // namespace

std::span<const V3DGFXModel::Row> V3DGFXModel::Rows()
{
    // The versions tell which lines a text file has: one of version 30 has ModelActName and
    // AlphaCmp, but neither Loops nor WriteZ.
    static constexpr Row kTable[] = {
        {"ModelPath", kModelPath, "模型路径", &Source::strModelPath, GfxShownAs(GfxValueType::ModelPath)},
        {"ModelActName", kActionName, "模型动作", &Source::strActionName, GfxBinaryOrSince(kWithAction)},
        {"Loops", kLoops, "循环次数", &Source::iLoops, GfxBinaryOrSince(kWithLoops)},
        {"AlphaCmp", kAlphaCmp, "Alpha比较", &Source::bAlphaCmp, GfxBinaryOrSince(kWithAlphaCmp)},
        {"WriteZ", kWriteZ, "遮挡其它特效", &Source::bWriteZ, GfxTextSince(kWithWriteZ)},
    };
    return kTable;
}

void V3DGFXModel::Release()
{
    // The destructor runs this again after an explicit release, so an empty handle must pass.
    V3DGFXElement::Release();
    if (m_pModel)
        Cache().ReleaseSkinModel(m_pModel);
}

bool V3DGFXModel::Start()
{
    // A failed load returns before the base class starts, so m_bStarted stays false and the next
    // Start tries again.
    if (!m_bStarted) {
        if (!LoadModel())
            return true;
        RegisterSlot({.iRenderLayer = m_settings.iRenderLayer,
                      .primitive = GfxPrimitive::SkinModel,
                      .blend = {gpu::Blend::SrcAlpha, gpu::Blend::InvSrcAlpha},
                      .b3D = m_pOwner->Is3D()});
    }
    // The action itself is played by the first UpdateModel after this, which finds the flag
    // cleared.
    m_bActionBegun = false;
    return V3DGFXElement::Start();
}

bool V3DGFXModel::LoadModel()
{
    if (m_source.strModelPath.IsEmpty())
        return false;

    const bool bShared = m_source.strActionName.IsEmpty();
    GfxSkinModelHandle pModel =
        Cache().LoadSkinModel(VString::Formatted("gfx\\Models\\%s", m_source.strModelPath.c_str()), bShared);
    if (!pModel)
        return false;
    // The old model goes back only once the new one is there, so a failed load leaves both
    // m_pModel and m_bShared as they were.
    Cache().ReleaseSkinModel(m_pModel);
    m_pModel = std::move(pModel);
    m_bShared = bShared;

    const VScopedLock lock(Cache().GetLock());
    m_pModel->SetLightInfo(DefaultLight(*m_pDevice));
    m_pModel->EnableSpecular(true);
    m_pModel->SetAABBType(V3DSkinModel::AABBType::Skins);
    m_pModel->SetAbsoluteTM(g_matIdentity);
    return true;
}

bool V3DGFXModel::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs))
        return false;
    if (m_settings.iPriority > GetGfxResMan()->GetEffectLevel())
        return true;

    const GFX_KEY_POINT key = *GetCurKeyPoint();
    // The effect's own fade multiplies that of the key point: alpha 128 in an effect at 0.5 gives
    // 64.
    const int alpha = V3DClampChannel(static_cast<float>(V3DColorAlpha(key.color)) * m_pOwner->GetCurAlpha());
    // The scale comes first in the product, so the model grows about its own origin and its
    // distance from the effect stays the same.
    UpdateModel(V3DScaling(V3DVECTOR3(key.fScale)) * GetWorldMatrix(key), V3DColorWithAlpha(key.color, alpha),
                elapsedMs);
    return true;
}

void V3DGFXModel::TickAsDummy(std::uint32_t elapsedMs)
{
    // A dummy does not move along the track. The first key point, or a default one, serves as a
    // fixed offset within the dummy's matrix, and the colour is the dummy's.
    const GFX_KEY_POINT first =
        m_track.GetKeyPoints().empty() ? GFX_KEY_POINT() : m_track.GetKeyPoints().front().GetValue();
    UpdateModel(QuatToMatrix(first.qDir, first.vPos) * m_dummyState.matrix, m_dummyState.color, elapsedMs);
}

void V3DGFXModel::UpdateModel(const V3DMATRIX4& world, V3DCOLOR color, std::uint32_t elapsedMs)
{
    if (!m_pModel)
        return;
    // The flag is set on the first update even for a shared model, but only an unshared one plays
    // an action.
    if (!std::exchange(m_bActionBegun, true) && !m_bShared)
        m_pModel->PlayActionByName(m_source.strActionName, 0, m_source.iLoops, 0);

    m_color = m_pOwner->Tinted(color);
    m_matWorld = world;
    m_dwLastStep = elapsedMs;
    m_pModel->SetLightInfo(DefaultLight(*m_pDevice));
    // A shared model posed here would be posed again by the next element that uses it, before
    // either is drawn.
    if (!m_bShared)
        PoseModel();

    const V3DOBB& box = m_pModel->GetSkinOBB();
    m_aabb = V3DAABB::FromCenterExts(box.Center * world, box.Extents);
}

void V3DGFXModel::PoseModel()
{
    const V3DCOLORVALUE color(m_color);
    // Alpha is masked out, so half-transparent white still counts as white and keeps the mesh's
    // own material.
    const bool bWhite = (m_color & kColorRGBMask) == kColorRGBMask;
    m_pModel->SetColorMode(bWhite ? V3DSkinModel::ColorMode::MeshMaterial : V3DSkinModel::ColorMode::Tinted);
    m_pModel->SetColor({color.r, color.g, color.b, 1});
    // The model takes transparency, the reverse of alpha: an opacity of 0.25 becomes 0.75. Full
    // alpha is given as kOpaque instead of 0.
    m_pModel->SetTransparent(V3DColorAlpha(m_color) == kColorChannelMax ? V3DSkinModel::kOpaque : 1 - color.a);
    m_pModel->SetBlend(m_settings.blend.source, m_settings.blend.destination);
    m_pModel->SetAlphaTest(m_source.bAlphaCmp);
    m_pModel->SetAbsoluteTM(m_matWorld);
    m_pModel->Update(static_cast<int>(m_dwLastStep));
}

bool V3DGFXModel::Render(V3DViewport*)
{
    if (IsShowing())
        QueueInSlot();
    return true;
}

void V3DGFXModel::PrepareRender()
{
    // The shared model still has the pose of whichever element used it last.
    if (m_pModel && m_bShared)
        PoseModel();
    m_pDevice->SetZWriteEnable(m_source.bWriteZ);
}

// The bounds and the appearance of a V3DSkinModel, and what it hands the skin renderer.

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinRegisters.h"
#include "skin/render/V3DSkinRender.h"
#include "skin/skeleton/V3DSkeleton.h"

#include <algorithm>

namespace {

constexpr V3DCOLOR kHitBoxColor = 0xFF00A000;
constexpr V3DCOLOR kModelBoxColor = 0xFF00FF00;
constexpr V3DCOLOR kPhyShapeColor = 0xFF800080;

// Copies the light's parameters, overwrites three fields and writes the whole set back, so the
// fields not named here keep what the light held.
void ApplyDirectional(const V3DSkinModel::LIGHTINFO& info, V3DLight& light)
{
    V3DLIGHTPARAM param = light.GetLightParam();
    param.diffuse = info.colDirDiff;
    param.specular = info.colDirSpec;
    param.direction = info.vLightDir;
    light.SetLightParam(param);
}

void ApplyPoint(const V3DSkinModel::LIGHTINFO& info, V3DLight& light)
{
    constexpr float kShortestRange = 0.01f;

    // A model without a point light only switches the light off; the old parameters stay in it
    // until a later model turns it on and overwrites them.
    if (!info.bPtLight) {
        if (light.IsOn())
            light.TurnOff();
        return;
    }
    if (!light.IsOn())
        light.TurnOn();

    V3DLIGHTPARAM param = light.GetLightParam();
    param.position = info.vPtLightPos;
    param.diffuse = info.colPtDiff;
    param.ambient = info.colPtAmb;
    param.attenuation0 = info.vPtAtten.x;
    param.attenuation1 = info.vPtAtten.y;
    param.attenuation2 = info.vPtAtten.z;
    // A range of 0.01 or less counts as unset and gives way to the default of a fresh LIGHTINFO: 0
    // is replaced, 0.02 is kept.
    param.range = info.fPtRange > kShortestRange ? info.fPtRange : V3DSkinModel::LIGHTINFO().fPtRange;
    light.SetLightParam(param);
}

} // namespace

// On false the old box and m_bAABBValid are left as they were, because BuildOwnBox gives up before
// it clears anything. The boxes of the children are merged as they stand, not recomputed, so a
// child that has moved must be updated before its parent.
bool V3DSkinModel::UpdateAABB(int)
{
    if (!BuildOwnBox())
        return false;
    for (const V3DSkinModel* pChild : m_aChildModels) {
        if (!pChild->m_bHidden && Carries(*pChild))
            V3DExpandAABB(m_aabb.Mins, m_aabb.Maxs, pChild->m_aabb);
    }
    // Centre and extents derive from the corners, so this has to follow the last merge.
    m_aabb.CompleteCenterExts();
    m_bAABBValid = true;
    return true;
}

/// Sets the corners only.
bool V3DSkinModel::BuildOwnBox()
{
    // Past this test an empty hit box list implies a skeleton, which is why the two branches
    // without hit boxes use m_pSkeleton unchecked.
    if (!m_pSkeleton && m_aHitBoxes.empty())
        return false;

    m_aabb.Clear();
    if (!m_aHitBoxes.empty()) {
        for (V3DSkinHitBox& box : m_aHitBoxes) {
            // A hit box whose bone cannot be found keeps its last position and still counts
            // towards the bounds.
            if (const V3DBone* pBone = m_pSkeleton ? m_pSkeleton->GetBone(box.iBone) : nullptr)
                box.Update(*pBone);
            V3DExpandAABB(m_aabb.Mins, m_aabb.Maxs, box.obb);
        }
    } else if (m_eAABBType == AABBType::Bones) {
        for (int i = 0; i < m_pSkeleton->GetBoneNum(); ++i)
            m_aabb.AddVertex(m_pSkeleton->GetBone(i)->GetAbsoluteTM().GetPosition());
    } else {
        // A negative reference bone becomes bone 0. If there is no such bone either, the box is
        // placed by the model's own transform.
        const V3DBone* pBone = m_pSkeleton->GetBone(std::max(m_pSkeleton->GetRefBone(), 0));
        const V3DMATRIX4 mat = pBone ? pBone->GetBoneInitTM() * pBone->GetAbsoluteTM() : GetAbsoluteTM();
        for (const V3DVECTOR3& vCorner : m_skinOBB.GetVertices())
            m_aabb.AddVertex(vCorner * mat);
    }
    return true;
}

void V3DSkinModel::SetAABBType(AABBType type)
{
    if (type == m_eAABBType)
        return;
    m_eAABBType = type;
    UpdateSkinOBB();
}

void V3DSkinModel::UpdateSkinOBB()
{
    if (m_eAABBType != AABBType::Skins)
        return;

    V3DAABB box;
    box.Clear();
    for (const SKIN& slot : m_aSkins) {
        // An empty slot stands in with the box gathered so far; merging that with itself changes
        // nothing.
        const V3DAABB skinBox = slot.pSkin ? slot.pSkin->GetAABB() : box;
        if (!skinBox.IsEmpty())
            V3DExpandAABB(box.Mins, box.Maxs, skinBox);
    }
    if (box.IsEmpty()) {
        m_skinOBB.Clear();
    } else {
        box.CompleteCenterExts();
        m_skinOBB.Build(box);
    }
}

void V3DSkinModel::SetLightInfo(const LIGHTINFO& info)
{
    m_lightInfo = info;
    for (V3DSkinModel* pChild : m_aChildModels)
        pChild->SetLightInfo(info);
}

void V3DSkinModel::EnableSpecular(bool bSpecular)
{
    m_bSpecular = bSpecular;
    for (V3DSkinModel* pChild : m_aChildModels)
        pChild->EnableSpecular(bSpecular);
}

// Unlike the light and the specular switch, which reach every child, this stops at a child that
// does not inherit transparency, and so the children below that one are not reached through it
// either.
void V3DSkinModel::SetTransparent(float fTransparent)
{
    m_fTransparent = fTransparent;
    for (const SKIN& slot : m_aSkins) {
        if (slot.pSkin)
            slot.pSkin->SetTransparent(fTransparent);
    }
    for (V3DSkinModel* pChild : m_aChildModels) {
        if (pChild->m_bInheritTransparency)
            pChild->SetTransparent(fTransparent);
    }
}

void V3DSkinModel::SetBlend(gpu::Blend source, gpu::Blend destination)
{
    m_eSrcBlend = source;
    m_eDestBlend = destination;
}

bool V3DSkinModel::IsVisible(const V3DCameraBase* pCamera) const
{
    // Without a camera only the hidden flag counts. The frustum test uses the stored box, so it is
    // only as fresh as the last UpdateAABB.
    return !m_bHidden && (!pCamera || pCamera->AABBInViewFrustum(m_aabb));
}

// True also means there was nothing to draw. When GetRenderer gives null the walk ends here, so
// the children of a hidden, culled or skinless model are not drawn either.
bool V3DSkinModel::Render(V3DViewport* pViewport, bool bCheckVis)
{
    V3DSkinRender* pRenderer = GetRenderer(pViewport, bCheckVis);
    if (!pRenderer)
        return true;
    {
        // The block closes before the children are visited, so their time, which their own calls
        // measure, is not nested in this one.
        const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SkinModelRender);
        PrepareToDraw();
        for (const SKIN& slot : m_aSkins) {
            if (slot.bVisible && slot.pSkin)
                pRenderer->RegisterRenderSkin(pViewport, slot.pSkin, this);
        }
    }
    for (V3DSkinModel* pChild : m_aChildModels)
        pChild->Render(pViewport, bCheckVis);
    return true;
}

// Hands the renderer the whole model in one call, where Render registers its visible skins one by
// one. The rules for children and for the return value are the same.
bool V3DSkinModel::RenderAtOnce(V3DViewport* pViewport, std::uint32_t dwFlags, bool bCheckVis)
{
    V3DSkinRender* pRenderer = GetRenderer(pViewport, bCheckVis);
    if (!pRenderer)
        return true;
    {
        const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SkinModelRender);
        PrepareToDraw();
        pRenderer->RenderSkinModelAtOnce(pViewport, this, dwFlags);
    }
    for (V3DSkinModel* pChild : m_aChildModels)
        pChild->RenderAtOnce(pViewport, dwFlags, bCheckVis);
    return true;
}

/// Null when there is nothing to draw, or nothing to draw with.
V3DSkinRender* V3DSkinModel::GetRenderer(V3DViewport* pViewport, bool bCheckVis) const
{
    // The viewport is touched only when bCheckVis is set, so a caller that skips the check gets no
    // frustum test, though a hidden model is still refused.
    if (!m_pDevice || m_aSkins.empty() || !GetSkinMan() || !IsVisible(bCheckVis ? pViewport->GetCamera() : nullptr))
        return nullptr;
    return GetSkinMan()->GetCurSkinRender();
}

void V3DSkinModel::PrepareToDraw()
{
    // Matrices are rebuilt only when the flag is down. A model without a skeleton never raises it
    // here, as UpdateBlendMatrices returns early.
    if (!m_bBlendMatricesReady)
        UpdateBlendMatrices();
    DrawDebugShapes();
}

void V3DSkinModel::DrawDebugShapes() const
{
    V3DWireCollector* pWires = m_pEngine->GetWireCollector();
    if (!pWires)
        return;
    if (g_pV3DConfig->m_bShowBoundingBoxes) {
        for (const V3DSkinHitBox& box : m_aHitBoxes)
            pWires->AddOBB(box.obb, kHitBoxColor);
        pWires->AddAABB(m_aabb, kModelBoxColor);
    }
    if (g_pV3DConfig->m_bShowPhysicsShapes) {
        for (const V3DSkinPhyShape& shape : m_aPhyShapes)
            pWires->AddCapsule(shape, kPhyShapeColor);
    }
}

// The count must be at least the number of bones plus one, because UpdateBlendMatrices writes one
// matrix past the last bone. With 60 bones, indices 0 to 59 follow the bones and index 60 follows
// the model itself.
void V3DSkinModel::SizeBlendMatrices(int count)
{
    for (auto* pMatrices : {&m_aSkinningMatrices, &m_aWorldBlendMatrices, &m_aTransposedBlendMatrices})
        pMatrices->assign(count, g_matIdentity);
    m_bBlendMatricesReady = false;
}

bool V3DSkinModel::UpdateBlendMatrices()
{
    if (!m_pSkeleton)
        return false;

    V3DMATRIX4 matSelf = GetAbsoluteTM();
    V3DMATRIX4 matWorld = matSelf;
    // World blend matrices are relative to the skin manager's world origin: a model at x = 10005
    // with the origin at x = 10000 gets x = 5. GetBlendViewTM makes up for the shift.
    matWorld.SetPosition(GetPos() - GetSkinMan()->GetWorldOrigin());

    const int iBoneNum = m_pSkeleton->GetBoneNum();
    for (int i = 0; i < iBoneNum; ++i) {
        const V3DBone& bone = *m_pSkeleton->GetBone(i);
        m_aSkinningMatrices[i] = bone.GetBoneInitTM() * bone.GetAbsoluteTM();
        m_aWorldBlendMatrices[i] =
            bone.Ground(bone.GetBoneInitTM() * bone.GetWholeScaleTM() * bone.GetUpToRootTM() * matWorld);
    }

    // Vertices that follow no bone sink with the foot.
    const V3DBone* pFoot = m_pSkeleton->GetBone(m_pSkeleton->GetFootBone());
    if (!pFoot || pFoot->IsAnimDriven()) {
        matSelf._42 -= m_pSkeleton->GetFootOffset();
        matWorld._42 -= m_pSkeleton->GetFootOffset();
    }
    m_aSkinningMatrices[iBoneNum] = matSelf;
    m_aWorldBlendMatrices[iBoneNum] = matWorld;

    // Runs after the extra matrix is written, so that one is transposed too; the ready flag goes
    // up only once all three arrays agree.
    std::ranges::transform(m_aWorldBlendMatrices, m_aTransposedBlendMatrices.begin(),
                           [](const V3DMATRIX4& mat) { return V3DTransposeMatrix(mat); });
    m_bBlendMatricesReady = true;
    return true;
}

// Moves the origin into the view. For a point w and origin o, the blend matrices yield w - o, and
// (w - o)R + t + oR = wR + t, the plain view result.
V3DMATRIX4 V3DSkinModel::GetBlendViewTM(const V3DCameraBase& camera) const
{
    V3DMATRIX4 matView = camera.GetViewTM();
    matView.SetPosition(matView.GetPosition() + V3DMulVec3x3(GetSkinMan()->GetWorldOrigin(), matView));
    return matView;
}

bool V3DSkinModel::SetBlendMatrixVSConsts(V3DViewport* pViewport, int iBone, int iFirstReg) const
{
    // The cast turns a negative index into a huge one, so this single test rejects both ends of
    // the range.
    if (static_cast<std::size_t>(iBone) >= m_aTransposedBlendMatrices.size())
        return false;
    // Both factors are transposed, so they stand in reverse: the product equals the transpose of
    // blend matrix times view.
    const V3DMATRIX4 mat =
        V3DTransposeMatrix(GetBlendViewTM(*pViewport->GetCamera())) * m_aTransposedBlendMatrices[iBone];
    return m_pDevice->SetVertexShaderConstants(iFirstReg, mat.Data(), kSkinRegistersPerBone);
}

bool V3DSkinModel::SetLightVSConsts(V3DViewport* pViewport) const
{
    const auto set = [this](V3DSkinRegister reg, const V3DVECTOR4& value) {
        return m_pDevice->SetVertexShaderConstants(reg, &value, 1);
    };
    constexpr float kHalf = 0.5f;
    constexpr V3DVECTOR4 kBlack{0, 0, 0, 1};

    const V3DMATRIX4& matView = pViewport->GetCamera()->GetViewTM();
    // A direction is only rotated into view space, while the point light's position below goes
    // through the full matrix, translation included.
    if (!set(kSkinRegLightDirection, {V3DMulVec3x3(m_lightInfo.vLightDir, matView), kHalf}))
        return false;
    // Black makes the point light's terms vanish. With the light on, these two registers are left
    // to V3DSkinPass, which multiplies the light's colours by the material's.
    if (!m_lightInfo.bPtLight)
        return set(kSkinRegPointAmbient, kBlack) && set(kSkinRegPointDiffuse, kBlack);
    return set(kSkinRegPointPosition, {m_lightInfo.vPtLightPos * matView, 1})
           && set(kSkinRegPointAttenuation, {m_lightInfo.vPtAtten, 1});
}

// Either light may be null and is then skipped. The device's ambient goes along with the
// directional light, so without that light it stays as it was.
void V3DSkinModel::ApplyLightInfo(V3DLight* pDirLight, V3DLight* pPtLight) const
{
    if (pDirLight)
        ApplyDirectional(m_lightInfo, *pDirLight);
    if (pPtLight)
        ApplyPoint(m_lightInfo, *pPtLight);
    if (pDirLight && m_pDevice)
        m_pDevice->SetAmbient(m_lightInfo.colAmbient.ToRGBA());
}

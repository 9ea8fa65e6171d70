#include "engine/litmodel/V3DLitModel.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DLog.h"
#include "foundation/record/Record.h"

namespace {

constexpr std::uint32_t kFirstVersion = 0x10000001;
constexpr std::uint32_t kLastVersion = 0x10000002;

} // namespace

bool V3DLitModel::Load(V3DDevice* pDevice, VFile* pFile)
{
    Release();
    BinaryReader record(*pFile);
    record.VersionField();
    if (!record.Since(kFirstVersion) || record.Version() > kLastVersion)
        return V3DFail("V3DLitModel::Load(), Wrong version!");

    V3DVECTOR3 scale, direction, up, position;
    record.Value(scale, direction, up, position);
    const std::size_t meshCount = record.Count("");
    for (std::size_t i = 0; i < meshCount && record.Ok(); ++i) {
        // A mesh that does not load leaves the others be. One that cannot be passed over, of a version that we do not
        // read or cut short, fails the model: all that follows, here or in the record of the caller, would be read
        // from the wrong place, or be missing.
        auto pMesh = std::make_unique<V3DLitMesh>(*this);
        if (pMesh->Load(pDevice, pFile))
            AddMesh(std::move(pMesh));
        else
            record.Check(pMesh->IsRecordPassed(), "a lit mesh cannot be passed over");
    }
    if (!record.Ok()) {
        Release();
        return V3DFail("V3DLitModel::Load(), failed to read from the file!");
    }
    SetPlacement(scale, direction, up, position);
    return true;
}

void V3DLitModel::AddMesh(std::unique_ptr<V3DLitMesh> pMesh)
{
    for (const auto& pOwn : m_aMeshes) {
        if (pOwn->GetTexture() == pMesh->GetTexture() && pOwn->GetMaterial() == pMesh->GetMaterial()
            && pOwn->Merge(*pMesh))
            return;
    }
    m_aMeshes.push_back(std::move(pMesh));
}

void V3DLitModel::Release()
{
    m_aMeshes.clear();
    m_matBaked = g_matIdentity;
    m_aabb.Clear();
}

void V3DLitModel::SetPlacement(const V3DVECTOR3& scale, const V3DVECTOR3& direction, const V3DVECTOR3& up,
                               const V3DVECTOR3& position)
{
    m_vScale = scale;
    m_vDir = direction;
    m_vUp = up;
    m_vPos = position;
    UpdateTransform();
}

void V3DLitModel::UpdateTransform()
{
    m_matAbsolute = m_matBaked.GetInverse() * V3DScaling(m_vScale) * V3DTransformMatrix(m_vDir, m_vUp, m_vPos);
    m_bIdentity = m_matAbsolute == g_matIdentity;

    m_aabb.Clear();
    for (const auto& pMesh : m_aMeshes) {
        const V3DAABB& box = pMesh->GetAABB();
        for (const V3DVECTOR3& corner : V3DAABB::FromMinsMaxs(box.Mins, box.Maxs).GetVertices())
            m_aabb.AddVertex(corner * m_matAbsolute);
    }
    m_aabb.CompleteCenterExts();
}

bool V3DLitModel::NormalizeTransforms()
{
    if (m_bIdentity)
        return true;
    for (const auto& pMesh : m_aMeshes)
        pMesh->Bake(m_matAbsolute);
    m_matBaked *= m_matAbsolute;
    m_matAbsolute = g_matIdentity;
    m_bIdentity = true;
    return true;
}

bool V3DLitModel::Render(V3DViewport* pViewport)
{
    const V3DCameraBase& camera = *pViewport->GetCamera();
    if (!m_bVisible || !camera.AABBInViewFrustum(m_aabb))
        return true;

    for (const auto& pMesh : m_aMeshes) {
        // A mesh's box is one in the world only while the model has no transform.
        if (!m_bIdentity || camera.AABBInViewFrustum(pMesh->GetAABB()))
            pMesh->Render(pViewport);
    }
    return true;
}

/*
 * Sorts the meshes that models register into two queues and draws both through a V3DSkinPass.
 * Opaque meshes go into slots keyed by texture, so that a texture is set once per slot; the others
 * go into one list that is kept in drawing order as it grows. Drawing leaves both queues full, so
 * they can be drawn again until ResetRenderInfo empties them. RenderSkinModelAtOnce goes past the
 * queues and draws a single model directly.
 */
#include "skin/render/V3DSkinRender.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "engine/texture/V3DTexture.h"
#include "skin/mesh/V3DDrawingDevice.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/mesh/V3DSkinMeshBase.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinPass.h"

namespace {

using Node = V3DSkinRender::MESHNODE;
using Slot = V3DSkinRender::RENDERSLOT;

constexpr V3DClassID kQueuedKinds[] = {V3DClassID::SkinMesh, V3DClassID::RigidMesh, V3DClassID::MorphSkinMesh,
                                       V3DClassID::MorphRigidMesh};
constexpr V3DClassID kKindsDrawnAtOnce[] = {V3DClassID::SkinMesh, V3DClassID::RigidMesh};

// Both morph kinds share a list. A kind without one gives nullopt, which RegisterRenderMesh turns
// into false.
std::optional<Slot::List> ListOf(const V3DSkinMeshBase& mesh)
{
    switch (mesh.GetClassID()) {
    case V3DClassID::SkinMesh: return Slot::kSkinMeshes;
    case V3DClassID::RigidMesh: return Slot::kRigidMeshes;
    case V3DClassID::MorphSkinMesh:
    case V3DClassID::MorphRigidMesh: return Slot::kMorphMeshes;
    default: return std::nullopt;
    }
}

bool HasOwnBlend(const V3DSkinModel& model)
{
    return model.GetSrcBlend() != gpu::Blend::SrcAlpha || model.GetDestBlend() != gpu::Blend::InvSrcAlpha;
}

/// A plain texture with alpha does not count: hair and lashes are drawn with the opaque meshes.
bool IsAlphaMesh(const Node& node)
{
    const V3DTexture* pTexture = node.Mesh().GetTexture(node.pSkin);
    // A transparency of 0 already counts as set; only a negative value leaves the decision to the
    // blend and the texture.
    return node.pItem->fTransparent >= 0 || HasOwnBlend(*node.pModel)
           || (pTexture && pTexture->IsShaderTexture() && pTexture->IsAlphaTexture());
}

// Takes the corners into world space, where the eye is. Corners 4 and 6 away give 4; an eye inside
// the box still gets the distance to a corner, not 0.
float DistanceToNearestCorner(const Node& node, const V3DVECTOR3& eye)
{
    float distance = kEmptyBoxBound;
    for (const V3DVECTOR3& corner : node.Mesh().GetAABB().GetVertices())
        distance = std::min(distance, V3DMagnitude(corner * node.pModel->GetAbsoluteTM() - eye));
    return distance;
}

// True if `node` must be drawn ahead of `other`. Between models the farther goes first, and at
// equal distance the newcomer does. Within a model this is no strict order, since two boxes can
// each reach past the other on a different axis; it suits the insertion in QueueAlphaMesh, but not
// std::sort.
bool IsDrawnBefore(const Node& node, const Node& other)
{
    if (other.pModel != node.pModel)
        return other.fDistance <= node.fDistance;

    // Within a model, what reaches higher or further out lies over the rest, as hair does over a head.
    const V3DAABB& box = node.Mesh().GetAABB();
    const V3DAABB& otherBox = other.Mesh().GetAABB();
    return otherBox.Maxs.y > box.Maxs.y || otherBox.Maxs.z > box.Maxs.z || otherBox.Mins.z < box.Mins.z;
}

} // namespace

bool V3DSkinRender::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    m_pDevice = V3DDrawingDeviceOf(pEngine);
    m_pSkinMan = pEngine->GetSkinMan();
    return true;
}

void V3DSkinRender::Release()
{
    m_aSlots = {};
    // The count must fall with the slots, or GetUsedSlots would span elements that are gone.
    m_nUsedSlots = 0;
    m_aAlphaList = {};
    m_pSkinMan = nullptr;
    m_pDevice = nullptr;
    m_pEngine = nullptr;
}

// The queues

bool V3DSkinRender::RegisterRenderSkin(V3DViewport* pViewport, V3DSkin* pSkin, V3DSkinModel* pModel)
{
    for (const V3DClassID kind : kQueuedKinds) {
        // The node keeps the address of the item, not a copy, so the skin's mesh lists must stay
        // as they are while it is queued.
        for (const V3DSkin::MESHITEM& item : pSkin->GetMeshes(kind))
            RegisterRenderMesh(pViewport, pModel, pSkin, &item);
    }
    return true;
}

bool V3DSkinRender::RegisterRenderMesh(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin* pSkin,
                                       const V3DSkin::MESHITEM* pItem)
{
    if (pItem->IsHidden())
        return true;

    const MESHNODE node{pModel, pSkin, pItem};
    // Asked before the kind, so a transparent mesh is queued and reported as a success whatever
    // its kind.
    if (IsAlphaMesh(node)) {
        QueueAlphaMesh(*pViewport, node);
        return true;
    }

    const auto list = ListOf(node.Mesh());
    if (list)
        SelectRenderSlot(pSkin, pItem->pMesh).aLists[*list].push_back(node);
    return list.has_value();
}

V3DSkinRender::RENDERSLOT& V3DSkinRender::SelectRenderSlot(const V3DSkin* pSkin, const V3DSkinMeshBase* pMesh)
{
    V3DTexture* pTexture = pMesh->GetTexture(pSkin);
    const std::span used(m_aSlots.data(), m_nUsedSlots);
    if (const auto found = std::ranges::find(used, pTexture, &RENDERSLOT::pTexture); found != used.end())
        return *found;

    // Slots beyond the count are left from earlier frames with empty lists. With 3 slots and 2 in
    // use, a new texture takes index 2, and the next one makes the vector grow. Growing may move
    // the slots, so the returned reference holds only until the next call.
    if (m_nUsedSlots == m_aSlots.size())
        m_aSlots.emplace_back();
    RENDERSLOT& slot = m_aSlots[m_nUsedSlots++];
    slot.pTexture = pTexture;
    return slot;
}

void V3DSkinRender::QueueAlphaMesh(const V3DViewport& viewport, MESHNODE node)
{
    node.fDistance = DistanceToNearestCorner(node, viewport.GetCamera()->GetPos());
    // The mesh goes in before the first entry that must follow it: between different models, 7
    // joins 9 and 5 as 9, 7, 5.
    const auto follows = [&](const MESHNODE& other) { return IsDrawnBefore(node, other); };
    m_aAlphaList.insert(std::ranges::find_if(m_aAlphaList, follows), node);
}

void V3DSkinRender::ResetRenderInfo(bool bAlpha)
{
    if (bAlpha) {
        m_aAlphaList.clear();
        return;
    }
    for (RENDERSLOT& slot : std::span(m_aSlots.data(), m_nUsedSlots)) {
        // Clearing keeps each list's memory, and SelectRenderSlot relies on unused slots having
        // empty lists.
        for (std::vector<MESHNODE>& list : slot.aLists)
            list.clear();
    }
    m_nUsedSlots = 0;
}

// The passes

bool V3DSkinRender::Render(V3DViewport* pViewport, bool bRenderAlpha)
{
    if (!m_pDevice)
        return true;

    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SkinModelRender);
    V3DSkinPass pass(*m_pDevice, *m_pSkinMan, *pViewport);
    RenderSlots(pass);
    if (bRenderAlpha && !m_aAlphaList.empty())
        RenderAlphaList(pass);
    return true;
}

bool V3DSkinRender::RenderAlpha(V3DViewport* pViewport)
{
    if (!m_pDevice || m_aAlphaList.empty())
        return true;

    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::SkinModelRender);
    V3DSkinPass pass(*m_pDevice, *m_pSkinMan, *pViewport);
    RenderAlphaList(pass);
    return true;
}

void V3DSkinRender::RenderSlots(V3DSkinPass& pass)
{
    for (const RENDERSLOT& slot : GetUsedSlots()) {
        pass.UseTexture(slot.pTexture);
        for (const std::vector<MESHNODE>& list : slot.aLists) {
            for (const MESHNODE& node : list)
                pass.Draw(node);
        }
    }
    pass.UseTexture(nullptr);
}

void V3DSkinRender::RenderAlphaList(V3DSkinPass& pass)
{
    // The alpha test state is captured here, before the loop can switch it on, and is put back at
    // the end.
    const ScopeExit finish([&, alphaTest = m_pDevice->GetAlphaTestEnable()] {
        pass.UseTexture(nullptr);
        m_pDevice->SetDefaultBlend();
        m_pDevice->SetAlphaTestEnable(alphaTest);
    });

    for (const MESHNODE& node : m_aAlphaList) {
        pass.UseTexture(node.Mesh().GetTexture(node.pSkin));
        m_pDevice->SetBlend(node.pModel->GetSrcBlend(), node.pModel->GetDestBlend());
        if (node.pModel->GetAlphaTest())
            m_pDevice->SetAlphaTestEnable(true);
        pass.Draw(node);
    }
}

bool V3DSkinRender::RenderSkinModelAtOnce(V3DViewport* pViewport, V3DSkinModel* pModel, std::uint32_t dwFlags)
{
    if (!m_pDevice)
        return true;

    const bool ownBlend = HasOwnBlend(*pModel);
    if (ownBlend) {
        m_pDevice->SetBlend(pModel->GetSrcBlend(), pModel->GetDestBlend());
        m_pDevice->SetAlphaBlendEnable(true);
    }
    // Declared before the pass, so it runs after the pass has been destroyed.
    const ScopeExit finish([&] {
        if (ownBlend) {
            m_pDevice->SetDefaultBlend();
            m_pDevice->SetAlphaBlendEnable(false);
        }
    });

    V3DSkinPass pass(*m_pDevice, *m_pSkinMan, *pViewport);
    for (const V3DSkinModel::SKIN& slot : pModel->GetSkins()) {
        if (slot.bVisible && slot.pSkin)
            RenderSkinAtOnce(pass, pModel, slot.pSkin, dwFlags);
    }
    return true;
}

void V3DSkinRender::RenderSkinAtOnce(V3DSkinPass& pass, V3DSkinModel* pModel, V3DSkin* pSkin, std::uint32_t dwFlags)
{
    for (const V3DClassID kind : kKindsDrawnAtOnce) {
        // A copy, so that dropping the transparency below does not reach the skin's own item.
        for (V3DSkin::MESHITEM item : pSkin->GetMeshes(kind)) {
            if (dwFlags & kNoTransparency)
                item.fTransparent = V3DSkin::kOpaque;
            if (!(dwFlags & kNoTexture))
                pass.UseTexture(item.pMesh->GetTexture(pSkin));
            pass.Draw({pModel, pSkin, &item}, dwFlags & kDefaultMaterial);
        }
    }
}

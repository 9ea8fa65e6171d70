/*
 * Collects elements into reference-counted slots of equal device state, and draws them layer by
 * layer. A holder registers a slot, queues its element with AddToSlot for each drawing, and
 * releases the slot at the end. Render sorts the slots that have a queue, sends models to
 * DrawModels and the rest through DrawGeometry to DrawBatches, and empties the queues. The slot
 * lock is held throughout Render, and the locks of the stream and the model cache are taken inside
 * it, so taking them in the opposite order elsewhere could deadlock.
 */
#include "gfx/render/GfxRenderSlotMan.h"

#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/render/GfxBatch.h"
#include "gfx/render/GfxScopedStates.h"
#include "gfx/resources/GfxResMan.h"
#include "skin/model/V3DSkinModel.h"

#include <algorithm>

namespace {

/// Odd layers lie under layer 0 and even ones over it, the farther the higher their number.
constexpr int kLayerOrder[] = {7, 5, 3, 1, 0, 2, 4, 6, 8};
constexpr int kFewestVertices = 2;

/// -1 for a layer that is not in the order.
int RankOf(int layer)
{
    // Layer 7 gives 0, layer 0 gives 4 and layer 8 gives 8. An unknown layer sorts before them
    // all, so it is drawn first.
    const auto found = std::ranges::find(kLayerOrder, layer);
    return found != std::end(kLayerOrder) ? static_cast<int>(found - kLayerOrder) : -1;
}

} // namespace

void GfxRenderSlotMan::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    m_palette.Init(pDevice);
}

void GfxRenderSlotMan::Release()
{
    const VScopedLock lock(m_csSlots);
    m_palette.Release();
    // The ids do not start again after this, as m_iNextId keeps counting, so an old id finds no
    // slot.
    m_slots.clear();
    m_pDevice = nullptr;
}

int GfxRenderSlotMan::RegisterSlot(const GfxSlotKey& key, int iVertexSize)
{
    const VScopedLock lock(m_csSlots);
    auto found = std::ranges::find_if(m_slots, [&key](const auto& entry) { return entry.second.key == key; });
    if (found == m_slots.end()) {
        // Only a new slot loads the texture. Its count starts at 0 and is raised below, as for a
        // slot that was found.
        found = m_slots.emplace(m_iNextId++, Slot{key, iVertexSize}).first;
        found->second.pTexture = m_resources.GetTexCache().LoadTexture(key.strTexFile, key.bNoDownSample);
    }
    ++found->second.iRefCount;
    return found->first;
}

void GfxRenderSlotMan::ReleaseSlot(int id, const V3DGFXElement* pHolder)
{
    const VScopedLock lock(m_csSlots);
    const auto found = m_slots.find(id);
    if (found == m_slots.end())
        return;
    // A holder that goes between its queueing and the drawing must not be asked for vertices when it is gone.
    std::erase(found->second.aQueue, pHolder);
    if (--found->second.iRefCount == 0)
        m_slots.erase(found);
}

void GfxRenderSlotMan::AddToSlot(int id, V3DGFXElement* pElement)
{
    const VScopedLock lock(m_csSlots);
    if (const auto found = m_slots.find(id); found != m_slots.end()) {
        // The queue does not own the element, which must live until Render or until ReleaseSlot is
        // called with it.
        found->second.aQueue.push_back(pElement);
        found->second.nQueuedVertices += pElement->GetVertexCount();
    }
}

int GfxRenderSlotMan::GetSlotCount() const
{
    const VScopedLock lock(m_csSlots);
    return static_cast<int>(m_slots.size());
}

void GfxRenderSlotMan::Render(V3DViewport* pViewport)
{
    const VScopedLock lock(m_csSlots);
    const auto rank = [](const Slot* pSlot) { return RankOf(pSlot->key.iRenderLayer); };
    for (auto& [id, slot] : m_slots) {
        // Inserting after equal ranks keeps the slots of one layer in the order of their ids.
        // Layers 2, 1 and 0 come out as 1, 0, 2.
        if (!slot.aQueue.empty())
            m_aDrawOrder.insert(std::ranges::upper_bound(m_aDrawOrder, rank(&slot), {}, rank), &slot);
    }

    for (Slot* pSlot : m_aDrawOrder) {
        if (pSlot->key.primitive == GfxPrimitive::SkinModel)
            DrawModels(*pSlot, pViewport);
        else if (pSlot->nQueuedVertices >= kFewestVertices)
            DrawGeometry(*pSlot, pViewport);
        pSlot->aQueue.clear();
        pSlot->nQueuedVertices = 0;
    }
    m_aDrawOrder.clear();
}

void GfxRenderSlotMan::DrawGeometry(const Slot& slot, V3DViewport* pViewport)
{
    const GfxSlotKey& key = slot.key;
    const bool bPoints = key.primitive == GfxPrimitive::PointSprites;
    if (!m_pDevice || (bPoints && m_palette.GetMode() == GfxPaletteMode::None))
        return;

    m_pDevice->SetTextureColorOP(0, gpu::TextureOp::Modulate);
    m_pDevice->SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
    const ScopedRenderState depthTest(*m_pDevice, gpu::RenderState::ZEnable, key.b3D, true);
    // GfxScopedStates turns the lighting off and leaves it so; this guard turns it on again.
    const ScopedRenderState lighting(*m_pDevice, gpu::RenderState::Lighting, false, true);
    const ScopedRenderState sprites(*m_pDevice, gpu::RenderState::PointSpriteEnable, bPoints, false);
    const ScopedRenderState pointScale(*m_pDevice, gpu::RenderState::PointScaleEnable, bPoints, false);
    const GfxScopedStates states(*m_pDevice, key.blend, slot.pTexture.get(), key.bTileMode);
    DrawBatches(slot, pViewport);
}

void GfxRenderSlotMan::DrawBatches(const Slot& slot, V3DViewport* pViewport)
{
    GfxSharedStream& stream = m_resources.GetSharedStream();
    // Held from Bind to the last flush, because the batch memory and the buffers are shared.
    const VScopedLock lock(stream.GetLock());
    stream.Bind(slot.key.vertexFormat, slot.iVertexSize);
    const bool bPalette = slot.key.vertexFormat == GfxVertex::kFormat;
    if (bPalette)
        m_palette.Appear(*pViewport->GetCamera());

    GfxBatch batch(*m_pDevice, stream, slot.key.primitive, slot.iVertexSize, bPalette ? m_palette.GetSize() : 0);
    // Stops at the first failed upload. Otherwise elements that filled neither the stream nor the
    // palette may still be waiting, and need the flush.
    if (std::ranges::all_of(slot.aQueue, [&](V3DGFXElement* pElement) { return batch.Add(*pElement, pViewport); }))
        batch.Flush();

    if (bPalette)
        m_palette.Disappear();
}

void GfxRenderSlotMan::DrawModels(const Slot& slot, V3DViewport* pViewport)
{
    const VScopedLock lock(m_resources.GetSkinModelCache().GetLock());
    for (V3DGFXElement* pElement : slot.aQueue) {
        V3DSkinModel* pModel = pElement->GetSkinModel();
        if (!pModel)
            continue;
        pElement->PrepareRender();
        pModel->RenderAtOnce(pViewport, 0, true);
        // Set after each model, so that what follows does not depend on the blending and depth
        // writing its rendering left behind.
        m_pDevice->SetAlphaBlendEnable(true);
        m_pDevice->SetZWriteEnable(true);
    }
}

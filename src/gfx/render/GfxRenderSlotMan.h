#pragma once

#include "engine/texture/V3DTexturePtr.h"
#include "foundation/thread/VScopedLock.h"
#include "gfx/render/GfxPalette.h"
#include "gfx/render/GfxSlotKey.h"

#include <map>
#include <vector>

class GfxResMan;
class V3DGFXElement;
class V3DViewport;

/// Draws the elements of all effects, slot by slot. A slot is one set of device states, shared by all elements that
/// want the same.
class GfxRenderSlotMan {
public:
    explicit GfxRenderSlotMan(GfxResMan& resources) : m_resources(resources) {}

    void Init(V3DDevice* pDevice);
    void Release();

    /// Gives the id of the slot, never 0, and counts a holder. The size is that of the slot's first holder.
    int RegisterSlot(const GfxSlotKey& key, int iVertexSize);
    /// The element, if it is still queued, is not drawn.
    void ReleaseSlot(int id, const V3DGFXElement* pHolder = nullptr);
    void AddToSlot(int id, V3DGFXElement* pElement);
    /// Draws and empties every queue.
    void Render(V3DViewport* pViewport);

    const GfxPalette& GetPalette() const { return m_palette; }
    int GetSlotCount() const;

private:
    struct Slot {
        GfxSlotKey key;
        int iVertexSize = 0;
        int iRefCount = 0;
        V3DTexturePtr pTexture = {};
        std::vector<V3DGFXElement*> aQueue = {};
        std::int64_t nQueuedVertices = 0;
    };

    void DrawGeometry(const Slot& slot, V3DViewport* pViewport);
    void DrawBatches(const Slot& slot, V3DViewport* pViewport);
    void DrawModels(const Slot& slot, V3DViewport* pViewport);

    GfxResMan& m_resources;
    V3DDevice* m_pDevice = nullptr;
    GfxPalette m_palette;
    mutable VCriticalSection m_csSlots;
    std::map<int, Slot> m_slots;
    std::vector<Slot*> m_aDrawOrder; ///< of the slots with a queue; kept for its memory
    int m_iNextId = 1;
};

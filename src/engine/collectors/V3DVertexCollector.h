#pragma once

#include "engine/stream/V3DVertexType.h"
#include "platform/gpu/States.h"

#include <memory>

class V3DDevice;
class V3DMaterial;
class V3DTexture;
struct V3DVertexSlot;

struct V3DBlendPair {
    gpu::Blend source = gpu::Blend::SrcAlpha;
    gpu::Blend destination = gpu::Blend::InvSrcAlpha;

    friend bool operator==(const V3DBlendPair&, const V3DBlendPair&) = default;
};

/// Gathers the small triangle lists of billboards, decals and particles into slots of one texture, material and blend,
/// and draws each slot's in one call. A kind is one of the first three vertex types.
class V3DVertexCollector {
public:
    // What one call draws.
    static constexpr int kMaxVertices = 256;
    static constexpr int kMaxIndices = 1024;

    V3DVertexCollector();
    ~V3DVertexCollector();

    bool Init(V3DDevice* pDevice);
    void Release();

    /// The slot, which lasts until Release; null on failure. Without a blend pair, a slot with any will do.
    V3DVertexSlot* RegisterTexture(V3DVertexType kind, V3DTexture* pTexture, const V3DMaterial* pMaterial,
                                   const V3DBlendPair* pBlend = nullptr);

    /// The indices count from the first of these vertices. A slot that is full is drawn at once.
    bool PushVertices(V3DVertexSlot* pSlot, V3DVertexType kind, const void* pVertices, int iVertCount,
                      const std::uint16_t* pIndices, int iIndexCount);

    /// Draws and empties all slots, under the caller's depth, cull and lighting states.
    bool Flush();

private:
    V3DVertexSlot* AllocateSlot(V3DVertexType kind, V3DTexture* pTexture, const V3DMaterial* pMaterial,
                                const V3DBlendPair& blend);
    bool AllocateSlotBuffer(V3DVertexSlot& slot, V3DVertexType kind);
    bool DrawFullBuffer(V3DVertexSlot& slot, V3DVertexType kind);
    bool DrawSlot(V3DVertexSlot& slot, std::optional<V3DVertexType> onlyKind);

    V3DDevice* m_pDevice = nullptr; ///< null on a server too
    std::vector<std::unique_ptr<V3DVertexSlot>> m_aSlots;
};

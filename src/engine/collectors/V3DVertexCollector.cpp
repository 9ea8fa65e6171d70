/*
 * Gathers triangles in slots, one for each combination of texture, material and blend, and inside
 * a slot in one stream for each vertex kind. Callers register to get a slot, push vertices into it
 * during the frame, and `Flush` draws what has gathered. A buffer that would overflow is drawn
 * early, in the middle of pushing. On a server there is no device, and each step succeeds without
 * doing anything.
 */
#include "engine/collectors/V3DVertexCollector.h"

#include "engine/collectors/V3DBatchLook.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/stream/V3DStream.h"

#include <algorithm>
#include <cstring>

namespace {

// Relies on this kind being the last of the enum; one added after it would fail `IsKind`.
constexpr int kKindCount = V3DVT_SCREEN_COLOR_TEX1 + 1;

/// Callers take null for a failure, so a server hands out this, and never looks behind it.
constexpr std::uintptr_t kServerSlot = 0x12345678;

/// What a slot has gathered of one kind.
struct Gathered {
    // Null until this kind is first registered for the slot.
    std::unique_ptr<V3DStream> pStream;
    int iVertCount = 0;
    int iIndexCount = 0;

    bool Append(const void* pVertices, int vertCount, std::span<const std::uint16_t> indices);
    bool Draw(V3DDevice& device);
};

// A kind is used directly as an index into `aKinds`, so it is checked first wherever it comes from
// a caller.
bool IsKind(V3DVertexType kind)
{
    return kind >= 0 && kind < kKindCount;
}

// The caller has made sure of the room. The counts move only at the end, so when the vertex lock
// fails, the indices already written lie past the count and are overwritten by the next push.
bool Gathered::Append(const void* pVertices, int vertCount, std::span<const std::uint16_t> indices)
{
    std::uint16_t* pIndexRoom = nullptr;
    // Offset and size are in bytes: after 6 indices of two bytes the lock starts at byte 12.
    if (!pStream->LockIndexBuffer(iIndexCount * sizeof *pIndexRoom, indices.size_bytes(), &pIndexRoom))
        return V3DFail("V3DVertexCollector::PushVertices, Failed to lock index buffer!");
    // Each push numbers its vertices from 0; with 10 already gathered, index 2 becomes 12.
    std::ranges::transform(indices, pIndexRoom,
                           [&](int index) { return static_cast<std::uint16_t>(index + iVertCount); });
    pStream->UnlockIndexBuffer();

    // The size comes from the stream, as `pVertices` has no type; the data must really be of the
    // slot's kind.
    const std::size_t vertexSize = pStream->GetVertexSize();
    void* pVertexRoom = nullptr;
    if (!pStream->LockVertexBuffer(iVertCount * vertexSize, vertCount * vertexSize, &pVertexRoom))
        return V3DFail("V3DVertexCollector::PushVertices, Failed to lock vertex buffer!");
    std::memcpy(pVertexRoom, pVertices, vertCount * vertexSize);
    pStream->UnlockVertexBuffer();

    iVertCount += vertCount;
    iIndexCount += static_cast<int>(indices.size());
    return true;
}

bool Gathered::Draw(V3DDevice& device)
{
    // This also covers kinds without a stream, whose count never leaves 0.
    if (iVertCount == 0)
        return true;
    pStream->Appear();
    // A failed draw keeps the counts, and with them the triangles for another try.
    if (!device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, iVertCount, 0, iIndexCount / 3))
        return V3DFail("V3DVertexCollector::FlushBuffer, render failed!");
    iVertCount = 0;
    iIndexCount = 0;
    return true;
}

} // namespace

// One look and one blend, shared by all vertex kinds gathered under them.
struct V3DVertexSlot {
    V3DBatchLook look;
    V3DBlendPair blend;
    std::array<Gathered, kKindCount> aKinds;
};

// Constructor and destructor are defined here because destroying the slots needs the complete
// `V3DVertexSlot`.
V3DVertexCollector::V3DVertexCollector() = default;
V3DVertexCollector::~V3DVertexCollector() = default;

bool V3DVertexCollector::Init(V3DDevice* pDevice)
{
    m_pDevice = V3DIsServer() ? nullptr : pDevice;
    return true;
}

void V3DVertexCollector::Release()
{
    m_aSlots.clear();
    m_pDevice = nullptr;
}

V3DVertexSlot* V3DVertexCollector::RegisterTexture(V3DVertexType kind, V3DTexture* pTexture,
                                                   const V3DMaterial* pMaterial, const V3DBlendPair* pBlend)
{
    if (!m_pDevice)
        return reinterpret_cast<V3DVertexSlot*>(kServerSlot);

    for (const auto& pSlot : m_aSlots) {
        // Without a blend the first slot with the same look will do, whatever its blend. Only when
        // none is found does a new slot get the default pair.
        if (pSlot->look.Matches(pTexture, pMaterial) && (!pBlend || *pBlend == pSlot->blend))
            return IsKind(kind) && AllocateSlotBuffer(*pSlot, kind) ? pSlot.get() : nullptr;
    }
    return AllocateSlot(kind, pTexture, pMaterial, pBlend ? *pBlend : V3DBlendPair());
}

V3DVertexSlot* V3DVertexCollector::AllocateSlot(V3DVertexType kind, V3DTexture* pTexture, const V3DMaterial* pMaterial,
                                                const V3DBlendPair& blend)
{
    // The slot joins the list only when its buffer and look are ready, so a failure leaves the
    // list as it was. It lives on the heap, and the pointer handed out stays good while the list
    // grows.
    auto pSlot = std::make_unique<V3DVertexSlot>();
    pSlot->blend = blend;
    if (IsKind(kind) && !AllocateSlotBuffer(*pSlot, kind)) {
        V3DFail("V3DVertexCollector::AllocateSlot, Failed to create slot buffer!");
        return nullptr;
    }
    if (!pSlot->look.Init(*m_pDevice, pTexture, pMaterial))
        return nullptr;
    return m_aSlots.emplace_back(std::move(pSlot)).get();
}

bool V3DVertexCollector::AllocateSlotBuffer(V3DVertexSlot& slot, V3DVertexType kind)
{
    if (slot.aKinds[kind].pStream)
        return true;

    // The stream moves into the slot only after its `Init` succeeds, so a stream that is present
    // can be locked and drawn.
    auto pStream = std::make_unique<V3DStream>();
    if (!pStream->Init(m_pDevice, kind, kMaxVertices, kMaxIndices, V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL))
        return V3DFail("V3DVertexCollector::AllocateSlotBuffer, Failed to initialize stream!");
    slot.aKinds[kind].pStream = std::move(pStream);
    return true;
}

bool V3DVertexCollector::PushVertices(V3DVertexSlot* pSlot, V3DVertexType kind, const void* pVertices, int iVertCount,
                                      const std::uint16_t* pIndices, int iIndexCount)
{
    if (!m_pDevice)
        return true;
    // More than one whole buffer is refused, since even an early draw could not make room for it.
    if (!pSlot || !IsKind(kind) || !pSlot->aKinds[kind].pStream || iVertCount > kMaxVertices
        || iIndexCount > kMaxIndices)
        return false;
    if (iVertCount <= 0 || iIndexCount <= 0)
        return true;

    Gathered& gathered = pSlot->aKinds[kind];
    const bool bFits =
        gathered.iVertCount + iVertCount <= kMaxVertices && gathered.iIndexCount + iIndexCount <= kMaxIndices;
    // When the early draw fails, the new triangles are refused and the gathered ones stay.
    return (bFits || DrawFullBuffer(*pSlot, kind))
           && gathered.Append(pVertices, iVertCount, {pIndices, pIndices + iIndexCount});
}

/// In the middle of somebody's pass, so it sets the states of its own.
bool V3DVertexCollector::DrawFullBuffer(V3DVertexSlot& slot, V3DVertexType kind)
{
    const auto setSolidStates = [&](bool bOn) {
        m_pDevice->SetZWriteEnable(bOn);
        m_pDevice->SetLightingEnable(bOn);
        m_pDevice->SetFaceCull(bOn ? gpu::Cull::CounterClockwise : gpu::Cull::None);
    };
    // Runs after the draw, failed or not, and leaves depth writes and lighting on and culling
    // counter-clockwise, whatever they were before.
    const ScopeExit finish([&] { setSolidStates(true); });
    setSolidStates(false);
    m_pDevice->SetWorldMatrix(g_matIdentity);
    return DrawSlot(slot, kind);
}

bool V3DVertexCollector::Flush()
{
    if (!m_pDevice)
        return true;

    // Vertices are drawn as they were pushed, already in world space. Depth writes, lighting and
    // culling are left as the caller has set them.
    m_pDevice->SetWorldMatrix(g_matIdentity);
    // Stops at the first slot that fails; those after it keep their triangles for the next flush.
    return std::ranges::all_of(m_aSlots, [&](const auto& pSlot) {
        // Counts serve as truth values here, so a slot with nothing gathered costs no texture or
        // blend change.
        const bool bEmpty = std::ranges::none_of(pSlot->aKinds, &Gathered::iVertCount);
        return bEmpty || DrawSlot(*pSlot, std::nullopt);
    });
}

bool V3DVertexCollector::DrawSlot(V3DVertexSlot& slot, std::optional<V3DVertexType> onlyKind)
{
    slot.look.Appear(*m_pDevice);
    m_pDevice->SetBlend(slot.blend.source, slot.blend.destination);
    // Takes effect once the draws below have returned, on failure too, so the look and blend do
    // not leak into later drawing.
    const ScopeExit finish([&] {
        slot.look.Disappear();
        m_pDevice->SetDefaultBlend();
    });

    const auto draw = [&](Gathered& gathered) { return gathered.Draw(*m_pDevice); };
    return onlyKind ? draw(slot.aKinds[*onlyKind]) : std::ranges::all_of(slot.aKinds, draw);
}

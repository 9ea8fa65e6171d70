/*
 * Keeps one map of grass cells, a bit per cell, and draws the blades near the camera. Init cuts
 * the map into square blocks and SetBits fills in the cells. Each Tick refreshes the list of
 * blocks in view, then builds queued ones as far as the time budget allows; Render draws the built
 * blocks on that list. The type supplies the blade's shape and visible distance, and its land the
 * streams, shaders and wave. Blades pass through a batch in the land's stream, which the vertex
 * shader sways and fades, or the processor does when there is no such shader.
 */
#include "scene/plants/CHLGrassBitsMap.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"
#include "foundation/time/VTime.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/plants/CHLGrassType.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kBitsPerByte = 8;
/// With the build budget on, building stops this long after the land's tick began.
constexpr std::uint32_t kBuildBudgetMs = 6;
/// How far beyond the visible distance a block's centre may lie, in cells: a little more than half a block's
/// diagonal.
constexpr float kBlockReach = 22.624f;
constexpr int kRegLightFactor = 0;
constexpr int kRegLightMap = 5;
constexpr int kMatrixRegisters = 4;

float HorizontalDistance(const V3DVECTOR3& a, const V3DVECTOR3& b)
{
    // Height is left out, so a camera high above the grass counts as near.
    return std::hypot(a.x - b.x, a.z - b.z);
}

int FloorDiv(int value, int divisor)
{
    // Rounds down where plain division rounds toward zero: -1 by 16 gives -1, not 0, and -16 gives
    // -1 too. The divisor must be positive.
    return value / divisor - (value % divisor < 0);
}

std::uint8_t FadeAlpha(const V3DVECTOR3& vPos, const V3DVECTOR3& vEye, float reach)
{
    // Written this way round so that a reach that is not a number also gives 0, as does a zero
    // one, before the division below.
    if (!(reach > 0))
        return 0;
    const float dx = vPos.x - vEye.x;
    const float dz = vPos.z - vEye.z;
    // Falls with the square of the distance: at half the reach it is 1 - 0.25 = 0.75, an alpha of
    // 191.
    const float near = std::clamp(1 - (dz * dz + dx * dx) / (reach * reach), 0.0f, 1.0f);
    return static_cast<std::uint8_t>(255 * near);
}

/// The land's stream, locked whole, into which blades are gathered and drawn whenever it is full.
class GrassBatch {
public:
    GrassBatch(V3DDevice& device, V3DStream& stream, CHLGrassLand& land)
        : m_device(device), m_stream(stream), m_land(land)
    {
    }

    bool Lock()
    {
        // Both buffers are locked or neither is: when the index lock fails, the vertex lock is
        // given back.
        m_bLocked = m_stream.LockVertexBuffer(0, 0, &m_pVertices);
        if (m_bLocked && !m_stream.LockIndexBuffer(0, 0, &m_pIndices)) {
            m_stream.UnlockVertexBuffer();
            m_bLocked = false;
        }
        return m_bLocked;
    }

    bool Fits(int vertices, int faces) const
    {
        return m_iVertices + vertices <= CHLGrassLand::kMaxVerts && m_iFaces + faces <= CHLGrassLand::kMaxFaces;
    }

    /// Draws what it holds. With `again` it is locked anew for more.
    bool Flush(bool again)
    {
        m_bLocked = false;
        // A single & on purpose of effect: both buffers get unlocked even when the first unlock
        // fails, which && would skip.
        const bool unlocked = m_stream.UnlockIndexBuffer() & m_stream.UnlockVertexBuffer();
        if (!unlocked)
            return false;
        if (m_iFaces > 0) {
            m_device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, m_iVertices, 0, m_iFaces);
            m_land.AddFaces(m_iFaces);
        }
        // The next lock starts again at the front of the buffers, so the counts must go back to 0
        // with it.
        m_iVertices = m_iFaces = 0;
        return !again || Lock();
    }

    /// Room for one blade; the caller has made sure that it fits.
    template <class Vertex>
    Vertex* AddBlade(std::span<const std::uint16_t> aIndices, int vertices)
    {
        // The count is in units of Vertex, so one batch must hold a single vertex type; DrawBlocks
        // keeps to one for the whole call.
        Vertex* pVertices = static_cast<Vertex*>(m_pVertices) + m_iVertices;
        std::uint16_t* pIndices = m_pIndices + 3 * m_iFaces;
        // Blade indices start at 0 and are moved to where the blade lies: with 4 vertices a blade,
        // index 1 of the third blade becomes 9.
        for (const std::uint16_t index : aIndices)
            *pIndices++ = static_cast<std::uint16_t>(index + m_iVertices);
        m_iVertices += vertices;
        m_iFaces += static_cast<int>(aIndices.size() / 3);
        return pVertices;
    }

    bool IsLocked() const { return m_bLocked; }

private:
    V3DDevice& m_device;
    V3DStream& m_stream;
    CHLGrassLand& m_land;
    void* m_pVertices = nullptr;
    std::uint16_t* m_pIndices = nullptr;
    bool m_bLocked = false;
    int m_iVertices = 0;
    int m_iFaces = 0;
};

} // namespace

bool CHLGrassBitsMap::Init(V3DDevice* pDevice, CHLGrassType* pType, int id, const V3DVECTOR3& vCentre, float cellSize,
                           int width, int height)
{
    // Comes before the checks, so a failed Init leaves an empty map rather than the previous one.
    Release();
    // Multiplied in 64 bits, since width times height can overflow an int before the check below
    // sees it.
    const std::int64_t cells = std::int64_t{width} * height;
    if (!(cellSize > 0) || !std::isfinite(cellSize) || width < 0 || height < 0
        || cells / kBitsPerByte > std::numeric_limits<int>::max())
        return false;

    m_pDevice = pDevice;
    m_pType = pType;
    m_iID = id;
    m_vCenter = vCentre;
    m_fCellSize = cellSize;
    m_iWidth = width;
    m_iHeight = height;
    // The corner with the smallest x and the largest z: columns run toward greater x, rows toward
    // smaller z. For 64 by 32 cells of size 1 around (0, 0) it lies at x -32, z 16.
    m_vOrigin = {vCentre.x - width * cellSize / 2, vCentre.y, vCentre.z + height * cellSize / 2};
    // Every cell starts without grass; 64 by 32 cells take 256 bytes.
    m_aBits.assign(cells / kBitsPerByte, 0);

    // Only whole blocks are made, so cells beyond the last whole block on either side belong to
    // none.
    m_iBlocksX = width / CHLGrassBlock::kSide;
    m_iBlocksZ = height / CHLGrassBlock::kSide;
    m_ppBlocks.resize(static_cast<std::size_t>(m_iBlocksX) * m_iBlocksZ);
    for (int row = 0; row < m_iBlocksZ; ++row) {
        for (int column = 0; column < m_iBlocksX; ++column) {
            constexpr int kSide = CHLGrassBlock::kSide;
            auto& pBlock = m_ppBlocks[column + row * m_iBlocksX];
            pBlock = std::make_unique<CHLGrassBlock>();
            // The rectangle is in cells, and its right and bottom edges are the left and top of
            // the neighbouring blocks.
            pBlock->Init(this, {kSide * column, kSide * row, kSide * column + kSide, kSide * row + kSide});
        }
    }
    return true;
}

void CHLGrassBitsMap::SetBits(const unsigned char* pBits)
{
    // The caller's buffer must hold at least as many bytes as Init set aside. Before Init there
    // are none, and nothing is read.
    if (!m_aBits.empty())
        std::memcpy(m_aBits.data(), pBits, m_aBits.size());
}

void CHLGrassBitsMap::Release()
{
    for (const auto& pBlock : m_ppBlocks)
        pBlock->Release();
    m_ppBlocks.clear();
    m_aBits.clear();
    // The list holds bare pointers to the blocks freed above, so it must be emptied along with
    // them.
    m_Active.clear();
    m_iBlocksX = m_iBlocksZ = 0;
}

bool CHLGrassBitsMap::IsCellSet(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_iWidth || row >= m_iHeight)
        return false;
    // Rows are width / 8 bytes apart and the leftmost cell is the highest bit: column 10 is in
    // byte 1 of its row, under the mask 0x20.
    const std::size_t byte = static_cast<std::size_t>(row) * (m_iWidth / kBitsPerByte) + column / kBitsPerByte;
    return byte < m_aBits.size() && (m_aBits[byte] & (0x80 >> (column % kBitsPerByte)));
}

CHLGrassBlock* CHLGrassBitsMap::GetBlock(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_iBlocksX || row >= m_iBlocksZ)
        return nullptr;
    return m_ppBlocks[column + row * m_iBlocksX].get();
}

bool CHLGrassBitsMap::InRange(const V3DVECTOR3& vCameraPos) const
{
    const float reach = m_pType->GetParams().fVisibleDist;
    // A circle around the whole map, widened by the visible distance. A map 30 by 40 units has a
    // half diagonal of 25, so with a visible distance of 50 the camera counts up to 75 from the
    // centre.
    return HorizontalDistance(vCameraPos, m_vCenter) <= HorizontalDistance(m_vCenter, m_vOrigin) + reach;
}

bool CHLGrassBitsMap::Tick(const V3DVECTOR3& vCameraPos)
{
    // Out of range the list stays as it was, blades included, until the camera comes back; Render
    // makes the same test and draws nothing meanwhile.
    if (!InRange(vCameraPos))
        return true;
    UpdateActiveList(vCameraPos);
    BuildQueuedBlocks();
    return true;
}

void CHLGrassBitsMap::UpdateActiveList(const V3DVECTOR3& vCameraPos)
{
    constexpr int kSide = CHLGrassBlock::kSide;
    const float reach = m_pType->GetParams().fVisibleDist / m_fCellSize;
    // Converting a float beyond the range of int is undefined, hence the clamp. Centre and range
    // together reach 2e9 at most, which still fits in an int.
    const auto cells = [](float value) { return static_cast<int>(std::clamp(value, -1e9f, 1e9f)); };
    const int range = cells(reach);
    const int cx = cells((vCameraPos.x - m_vOrigin.x) / m_fCellSize);
    // Counted down from the origin's z, because rows run toward smaller z.
    const int cz = cells((m_vOrigin.z - vCameraPos.z) / m_fCellSize);
    const VRect view{cx - range, cz - range, cx + range, cz + range};

    // All listed blocks are marked first, the loop below clears the mark on those still in view,
    // and the ones left marked are dropped at the end.
    for (CHLGrassBlock* pBlock : m_Active)
        pBlock->SetToBeRemoved(true);

    // Every block that the view square overlaps, on all four sides, however small the square.
    const int firstRow = std::max(FloorDiv(view.top, kSide), 0);
    const int lastRow = std::min(FloorDiv(view.bottom, kSide), m_iBlocksZ - 1);
    const int firstColumn = std::max(FloorDiv(view.left, kSide), 0);
    const int lastColumn = std::min(FloorDiv(view.right, kSide), m_iBlocksX - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // The row and column limits above are clamped to the map, so GetBlock does not return
            // null here.
            CHLGrassBlock& block = *GetBlock(column, row);
            const VRect& rc = block.GetRect();
            const VRect overlap{std::max(rc.left, view.left), std::max(rc.top, view.top),
                                std::min(rc.right, view.right), std::min(rc.bottom, view.bottom)};
            // When the view's bottom or right edge falls exactly on a block's first row or column,
            // the division picks that block though they share no area.
            if (overlap.IsEmpty())
                continue;
            block.SetToBeRemoved(false);
            // A block that is built or queued counts as listed already, which keeps it from being
            // added twice.
            if (!block.IsBuilt() && !block.IsQueued()) {
                m_Active.push_back(&block);
                block.SetQueued(true);
            }
        }
    }

    std::erase_if(m_Active, [](CHLGrassBlock* pBlock) {
        if (!pBlock->IsToBeRemoved())
            return false;
        // Must happen before the entry goes, since later ticks release only blocks that are still
        // listed.
        pBlock->Release();
        return true;
    });
}

void CHLGrassBitsMap::BuildQueuedBlocks()
{
    const CHLGrassLand& land = *m_pType->GetLand();
    for (CHLGrassBlock* pBlock : m_Active) {
        if (!pBlock->IsQueued() || pBlock->IsBuilt())
            continue;
        // Measured from the land's tick start, so maps ticked one after another draw on the same
        // budget. It is checked between blocks: a build once begun runs to its end, and the
        // remaining blocks stay queued for a later tick. The unsigned difference stays right when
        // the clock wraps.
        if (land.IsBuildBudgetOn() && VGetMilliSecond32() - land.GetTickStart() > kBuildBudgetMs)
            return;
        pBlock->Build();
    }
}

bool CHLGrassBitsMap::Render(V3DViewport* pViewport)
{
    const V3DCameraBase& camera = *pViewport->GetCamera();
    if (!InRange(camera.GetPos()))
        return true;
    CHLGrassLand& land = *m_pType->GetLand();
    V3DVertexShader* pShader = land.GetVertexShader();
    // The two streams take different vertex types, and DrawBlocks picks the type by the same test
    // of the shader; the two choices must agree.
    V3DStream* pStream = pShader ? land.GetStream() : land.GetSoftStream();
    if (!pStream)
        return true;
    pStream->Appear();

    // Cleared for each draw, so that without a terrain no pointers from an earlier frame are used.
    m_pLightMap1 = m_pLightMap2 = nullptr;
    if (const V3DTerrain2* pTerrain = land.GetTerrain())
        pTerrain->GetPosLightMap(m_vCenter, &m_rcLightMap, &m_pLightMap1, &m_pLightMap2);
    // A terrain with one light map lights by day and by night alike.
    if (!m_pLightMap2)
        m_pLightMap2 = m_pLightMap1;
    // From here on both pointers are set or both are null, so later code may test the first alone.
    if (!m_pLightMap1)
        m_pLightMap2 = nullptr;

    const bool bShader = pShader != nullptr;
    SetTextureStages(bShader);
    SetLightMapMapping(bShader, *pViewport);
    if (pShader) {
        const float reach = m_pType->GetParams().fVisibleDist;
        // The last component is the inverse square of the reach, the factor that FadeAlpha divides
        // by: for a reach of 50 it is 0.0004. A reach of 0 gives 0 instead of a division by zero.
        const V3DVECTOR4 fade(1, 0, 0, reach > 0 ? 1 / (reach * reach) : 0);
        pShader->Appear();
        m_pDevice->SetVertexShaderConstants(kRegLightFactor, &fade, 1);
    }
    // The result is held back so that the states are restored after a failed draw as well.
    const bool bDrawn = DrawBlocks(*pViewport, *pStream, bShader);
    RestoreTextureStages(bShader);
    return bDrawn;
}

void CHLGrassBitsMap::SetTextureStages(bool /*bShader*/) const
{
    V3DDevice& device = *m_pDevice;
    const CHLGrassLand& land = *m_pType->GetLand();
    using enum gpu::TextureArg;
    // With the pixel shader both light maps are bound; without it stage 1 has room for one, and
    // the light factor picks it, the first below 0.5 and the second from there on.
    if (m_pLightMap1 && land.GetPixelShader()) {
        land.GetPixelShader()->Appear();
        m_pLightMap1->Appear(1);
        m_pLightMap2->Appear(2);
    } else if (m_pLightMap1) {
        device.SetTextureColorOP(0, gpu::TextureOp::SelectArg1);
        device.SetTextureColorArgs(0, Texture, Current);
        // Doubled, so a light map value of one half leaves the blade's colour as it is and
        // brighter ones lighten it.
        device.SetTextureColorOP(1, gpu::TextureOp::Modulate2X);
        device.SetTextureColorArgs(1, Texture, Current);
        // On stage 0 the current colour is the vertex's, so this brings in the fade that
        // DrawBlocks writes as vertex alpha. Stage 1 then passes the alpha on, untouched by the
        // light map.
        device.SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
        device.SetTextureAlphaArgs(0, Texture, Current);
        device.SetTextureAlphaOP(1, gpu::TextureOp::SelectArg2);
        device.SetTextureAlphaArgs(1, Texture, Current);
        (land.GetLightFactor() < 0.5f ? m_pLightMap1 : m_pLightMap2)->Appear(1);
    } else {
        device.SetTextureColorOP(0, gpu::TextureOp::SelectArg1);
        device.SetTextureColorArgs(0, Texture, Current);
        device.SetTextureColorOP(1, gpu::TextureOp::Disable);
        device.SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
        device.SetTextureAlphaArgs(0, Texture, Current);
        device.SetTextureAlphaOP(1, gpu::TextureOp::Disable);
    }
}

void CHLGrassBitsMap::SetLightMapMapping(bool bShader, const V3DViewport& viewport) const
{
    if (!m_pLightMap1)
        return;
    const TerrainRect& rc = m_rcLightMap;
    // From the ground's x and z to the light map's u and v; with a shader y passes on as the third coordinate.
    const float k = bShader ? 1.0f : 0.0f;
    const V3DMATRIX4 ground({1, 0, 0, 0}, {0, 0, k, 0}, {0, -1, 0, 0}, {-rc.left, rc.top, 0, 1});
    // Yields u = (x - left) / (right - left) and v = (top - z) / (top - bottom). With left and
    // bottom 0, right and top 100, the point x 25, z 75 maps to u 0.25, v 0.25.
    const V3DMATRIX4 mapping = ground * V3DScaling(1 / (rc.right - rc.left), 1 / (rc.top - rc.bottom), 1);

    V3DDevice& device = *m_pDevice;
    if (bShader) {
        // Transposed so that each register holds what one output coordinate needs, ready for a dot
        // product with the position.
        const V3DMATRIX4 transposed = V3DTransposeMatrix(mapping);
        device.SetVertexShaderConstants(kRegLightMap, transposed.Data(), kMatrixRegisters);
        return;
    }

    // The fixed pipeline makes the coordinates from the camera-space position.
    const V3DMATRIX4 fromCamera = V3DInverseMatrix(viewport.GetCamera()->GetViewTM()) * mapping;
    // Matches SetTextureStages: stage 2 carries a light map only with the pixel shader.
    const int lastStage = m_pType->GetLand()->GetPixelShader() ? 2 : 1;
    for (int stage = 1; stage <= lastStage; ++stage) {
        device.SetTextureMatrix(stage, fromCamera);
        device.SetTextureCoordIndex(stage, gpu::kCoordsFromPosition | 1);
        device.SetTextureTransformFlags(stage, gpu::kTransformCount3);
    }
}

bool CHLGrassBitsMap::DrawBlocks(const V3DViewport& viewport, V3DStream& stream, bool bShader)
{
    CHLGrassLand& land = *m_pType->GetLand();
    const V3DCameraBase& camera = *viewport.GetCamera();
    const V3DVECTOR3& vEye = camera.GetPos();
    const float reach = m_pType->GetParams().fVisibleDist;
    // Blocks are tested by their centre, so the reach is widened to keep blocks whose near corner
    // is still visible.
    const float blockReach = m_fCellSize * kBlockReach + reach;
    const std::span<const std::uint16_t> aIndices = m_pType->GetIndices();
    const int bladeVerts = m_pType->GetVertCount();
    const int bladeFaces = m_pType->GetFaceCount();
    const std::span<const V3DVECTOR4, CHLGrassLand::kWaveCount> aWave = land.GetWaveHistory();

    GrassBatch batch(*m_pDevice, stream, land);
    if (!batch.Lock())
        return false;
    for (const CHLGrassBlock* pBlock : m_Active) {
        const int blades = pBlock->GetBladeCount();
        // The list also holds blocks still waiting to be built, and built ones can be without
        // blades; neither has anything to draw.
        if (!pBlock->IsBuilt() || blades == 0 || pBlock->GetVerts().empty() || bladeVerts == 0
            || !camera.AABBInViewFrustum(pBlock->GetAABB())
            || HorizontalDistance(pBlock->GetCenter(), vEye) > blockReach)
            continue;

        // A block goes whole into a batch when it can; one larger than a batch is split between its blades.
        if (!batch.Fits(blades * bladeVerts, blades * bladeFaces) && !batch.Flush(true))
            return false;
        const std::span<const GrassVertex> aVerts = pBlock->GetVerts();
        for (int blade = 0; blade < blades; ++blade) {
            // Reached for a block larger than a whole batch: the full batch is drawn and the split
            // falls between two blades, as AddBlade relies on the room being there.
            if (!batch.Fits(bladeVerts, bladeFaces) && !batch.Flush(true))
                return false;
            // Vertices lie blade after blade: with 7 to a blade, blade 2 starts at vertex 14.
            const std::span<const GrassVertex> aBlade = aVerts.subspan(blade * bladeVerts, bladeVerts);
            if (bShader) {
                // Copied unchanged, since sway and fade are applied here only for the path without
                // a vertex shader.
                std::ranges::copy(aBlade, batch.AddBlade<GrassVertex>(aIndices, bladeVerts));
                continue;
            }
            V3DLVERTEX* pOut = batch.AddBlade<V3DLVERTEX>(aIndices, bladeVerts);
            for (const GrassVertex& vertex : aBlade) {
                // The wave number is stored as a float; clamping keeps the index inside the
                // history.
                const int wave = std::clamp(static_cast<int>(vertex.fWave), 0, CHLGrassLand::kWaveCount - 1);
                const V3DVECTOR4& sway = aWave[wave];
                // The vertex's own factor scales the wave, so one with factor 0 stays where it is.
                pOut->pos = vertex.pos + V3DVECTOR3(sway.x, sway.y, sway.z) * vertex.fSway;
                // White with the fade in the top byte: an alpha of 191 gives 0xBFFFFFFF.
                pOut->diffuse = (V3DCOLOR{FadeAlpha(vertex.pos, vEye, reach)} << 24) | 0x00FFFFFF;
                pOut->specular = 0xFF000000;
                pOut->u = vertex.u;
                pOut->v = vertex.v;
                ++pOut;
            }
        }
    }
    // Draws the remainder and leaves the stream unlocked; if no blades were gathered, it only
    // unlocks.
    return batch.Flush(false);
}

void CHLGrassBitsMap::RestoreTextureStages(bool bShader) const
{
    V3DDevice& device = *m_pDevice;
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate);
    device.SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
    device.SetTextureColorOP(1, gpu::TextureOp::Disable);
    device.SetTextureAlphaOP(1, gpu::TextureOp::Disable);
    if (bShader) {
        if (V3DVertexShader* pShader = m_pType->GetLand()->GetVertexShader())
            pShader->Disappear();
    } else {
        // Undoes SetLightMapMapping, which changes these stage settings only without a vertex
        // shader. Stage 2 is reset even if it was not used.
        device.SetTextureCoordIndex(1, 1);
        device.SetTextureCoordIndex(2, 2);
        device.SetTextureTransformFlags(1, gpu::kTransformDisable);
        device.SetTextureTransformFlags(2, gpu::kTransformDisable);
    }
    // The next map may have no light maps, and must not be drawn through the light-map shader.
    if (m_pLightMap1 && m_pType->GetLand()->GetPixelShader())
        m_pType->GetLand()->GetPixelShader()->Disappear();
    if (m_pLightMap1)
        device.ClearTexture(1);
    if (m_pLightMap2)
        device.ClearTexture(2);
}

/*
 * Sorts a terrain's blocks into batches by mask area and draws them from one shared vertex and
 * index stream. A frame goes through ResetBatches, AddBlock for each block, then Render, which
 * copies one batch at a time into the stream and draws it once for each pass its layers need. The
 * shader path and the fixed path share ForEachBatch and differ in how they set up stages and blend
 * layers. Init has to supply the device before OnTerrainLoaded creates the stream, whose size
 * follows from the terrain header.
 */
#include "terrain/land/V3DTerrain2Render.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DEngineHooks.h"
#include "engine/core/V3DLog.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "terrain/PassStates.h"
#include "terrain/StreamLock.h"
#include "terrain/land/V3DTerrain2.h"
#include "terrain/land/V3DTerrain2Env.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLayersPerPass = V3DTerrain2Mask::kLayersPerPass;
// The layers take stages 0 to 2, the mask comes next and two light maps fill stages 4 and 5, so
// kShaderStageCount has to grow with a stage added here.
constexpr int kMaskStage = 3;
constexpr int kLightMapStage = 4;
constexpr int kShaderStageCount = 6;
constexpr int kFixedStageCount = 2;
/// As many as 16-bit indices reach.
constexpr int kMaxStreamVertices = 1 << 16;

enum PixelRegister { kPresentLayers = 2, kLightFactor = 3 };
// The ranges must not overlap: the view-projection matrix takes registers 1 to 4, the selectors 5
// to 7, and the matrices of three layers run from 8 up to the eye at 20.
enum VertexRegister { kWater = 0, kViewProjection = 1, kSetSelectors = 5, kLayerMatrices = 8, kEye = 20, kUnitX = 21 };

/// How much of the bed one unit of water hides, and how much is hidden at once. Holding "1" or "2" with the up or
/// down key tunes them.
float g_fMurkPerUnit = 0.075f;
float g_fMurkAtSurface = 0;

void Tune(const V3DEngine& engine, int key, float& value)
{
    constexpr float kStep = 0.001f;
    // Up minus down gives 1, 0 or -1, so holding both leaves the value alone. At 0.001 a call,
    // going from 0 to 1 takes about a thousand calls.
    if (engine.IsKeyDown(key))
        value = std::clamp(value + kStep * (engine.IsKeyDown(V3DKeyState::kUp) - engine.IsKeyDown(V3DKeyState::kDown)),
                           0.0f, 1.0f);
}

void SetViewConstants(V3DDevice& device, const V3DCameraBase& camera, std::optional<float> refractHeight)
{
    // Without a refraction height both murk terms stay zero, and the tuning keys have no effect.
    V3DVECTOR4 water(1, 0, 0, 0);
    if (refractHeight) {
        Tune(*device.GetV3DEngine(), '1', g_fMurkPerUnit);
        Tune(*device.GetV3DEngine(), '2', g_fMurkAtSurface);
        water = {1, *refractHeight, g_fMurkPerUnit, g_fMurkAtSurface};
    }
    SetVectorConstant(device, kWater, water);
    SetMatrixConstant(device, kViewProjection, device.GetViewMatrix() * device.GetProjectionMatrix());
    SetVectorConstant(device, kEye, {camera.GetPos(), 1});
    SetVectorConstant(device, kUnitX, {g_vAxisX, 0});
}

TerrainCoordinates::Set CoordinateSetOf(TerrainLayer::Axis axis)
{
    if (axis == TerrainLayer::Axis::X)
        return TerrainCoordinates::kZY;
    return axis == TerrainLayer::Axis::Z ? TerrainCoordinates::kXY : TerrainCoordinates::kXZ;
}

/// For a texture that covers the mask area once.
void SetAreaStage(V3DDevice& device, int stage, V3DTexture* pTexture)
{
    // Without a texture the stage stays as it was, so a caller that needs it empty has to clear
    // it, as SetLightMapStage does.
    if (!pTexture)
        return;
    pTexture->Appear(stage);
    device.SetTextureAddress(stage, gpu::TextureAddress::Clamp, gpu::TextureAddress::Clamp);
    SetStageCoordinates(device, stage, TerrainCoordinates::kMask, g_matIdentity);
}

/// An area whose light map failed to load is drawn unlit, not in the light of the area drawn before it.
void SetLightMapStage(V3DDevice& device, int stage, V3DTexture* pLightMap)
{
    if (pLightMap)
        SetAreaStage(device, stage, pLightMap);
    else
        device.ClearTexture(stage);
}

// Rebases indices that count from a block's own first vertex: with 289 vertices ahead of the
// block, its index 5 is written as 294. Returns the position after the last index written, where
// the next block goes on.
std::uint16_t* CopyIndices(const V3DTerrain2Block::DrawRecord& draw, int firstVertex, std::uint16_t* pOut)
{
    for (const V3DTerrain2LOD::Indices indices : draw.aIndices) {
        for (const std::uint16_t index : indices)
            *pOut++ = static_cast<std::uint16_t>(index + firstVertex);
    }
    return pOut;
}

} // namespace

bool V3DTerrain2Render::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    return pDevice != nullptr;
}

bool V3DTerrain2Render::OnTerrainLoaded()
{
    return CreateStream() || V3DFail("V3DTerrain2Render::OnTerrainLoaded, Failed to create stream");
}

void V3DTerrain2Render::Release()
{
    m_stream.Release();
    m_aBatches.clear();
    m_iBatchCount = 0;
}

int V3DTerrain2Render::GetBlocksPerBatch() const
{
    const TerrainHeader& header = m_terrain.GetHeader();
    // Blocks of 289 vertices give 65536 / 289 = 226, rounded down, so a mask area of 256 such
    // blocks needs a second batch for the other 30. The header has to be loaded by now, since its
    // vertex count is a divisor.
    return std::min(header.BlocksPerMask(), kMaxStreamVertices / header.BlockVertexCount());
}

V3DTerrain2Render::Counts V3DTerrain2Render::GetBatchRoom() const
{
    constexpr int kIndicesPerCell = std::tuple_size_v<V3DTerrain2LOD::Cell>;
    const TerrainHeader& header = m_terrain.GetHeader();
    const int blocks = GetBlocksPerBatch();
    return {blocks * header.BlockVertexCount(), kIndicesPerCell * blocks * header.iBlockGrid * header.iBlockGrid};
}

bool V3DTerrain2Render::CreateStream()
{
    // Size and format describe the same struct and have to change together. Lit vertices carry
    // diffuse and specular colours in place of a normal, which is why Render turns lighting off
    // for them.
    const bool lit = m_terrain.IsVertexLit();
    const int vertexSize = lit ? sizeof(TerrainLitVertex) : sizeof(TerrainVertex);
    const std::uint32_t format =
        gpu::kVertexXYZ | gpu::kVertexTex4 | (lit ? gpu::kVertexDiffuse | gpu::kVertexSpecular : gpu::kVertexNormal);
    const Counts room = GetBatchRoom();
    m_stream.Release();
    // The ring starts over with the new stream, as an old position could lie beyond its end.
    m_written = {};
    return m_stream.Init(m_pDevice, vertexSize, format, room.iVertices, room.iIndices, V3DSTRM_DEFAULTPOOL,
                         V3DSTRM_DEFAULTPOOL)
           || V3DFail("V3DTerrain2Render::CreateStream, Failed to initialze stream Fail!");
}

void V3DTerrain2Render::ResetBatches()
{
    // Batches past the count are empty already, so after this no batch holds a block. AddBlock
    // relies on that when it takes a slot again.
    for (Batch& batch : std::span(m_aBatches).first(m_iBatchCount))
        batch.aBlocks.clear();
    m_iBatchCount = 0;
}

void V3DTerrain2Render::AddBlock(V3DTerrain2Block* pBlock)
{
    // A mask area whose blocks hold more vertices than 16-bit indices reach is drawn in several batches, each with
    // its layers, masks and light maps, so that a large mask area is drawn whole and not in wrapped triangles.
    const std::size_t room = GetBlocksPerBatch();
    for (Batch& batch : std::span(m_aBatches).first(m_iBatchCount)) {
        if (batch.iMaskIndex == pBlock->GetMaskIndex() && batch.aBlocks.size() < room)
            return batch.aBlocks.push_back(pBlock);
    }

    if (m_iBatchCount == std::ssize(m_aBatches))
        m_aBatches.emplace_back();
    // The slot may be left from an earlier frame, with an empty block list but an old mask index,
    // so the index is set anew.
    Batch& batch = m_aBatches[m_iBatchCount++];
    batch.iMaskIndex = pBlock->GetMaskIndex();
    batch.aBlocks.push_back(pBlock);
}

// Indices count from the batch's own first vertex, unlike those in the stream. The caller has to
// provide the room that GetBatchRoom gives, a stride no smaller than a position and a batch number
// below GetBatchCount.
V3DTerrain2Render::Counts V3DTerrain2Render::GetBatchGeometry(int batch, void* pPositions, std::size_t stride,
                                                              std::uint16_t* pIndices) const
{
    Counts counts;
    auto* pOut = static_cast<std::byte*>(pPositions);
    for (V3DTerrain2Block* pBlock : m_aBatches[batch].aBlocks) {
        const V3DTerrain2Block::DrawRecord& draw = pBlock->SelectLevel();
        for (int i = 0; i < draw.iVertexCount; ++i, pOut += stride)
            std::memcpy(pOut, &pBlock->GetVertexPos(i), sizeof(V3DVECTOR3));
        pIndices = CopyIndices(draw, counts.iVertices, pIndices);
        counts.iVertices += draw.iVertexCount;
        counts.iIndices += draw.iIndexCount;
    }
    return counts;
}

bool V3DTerrain2Render::FillStream(const Batch& batch)
{
    // The lock needs the totals in advance. SelectLevel is called again for the copy and has to
    // give the same record, or the data would not match the locked range.
    m_filled = {};
    for (V3DTerrain2Block* pBlock : batch.aBlocks) {
        const V3DTerrain2Block::DrawRecord& draw = pBlock->SelectLevel();
        m_filled.iVertices += draw.iVertexCount;
        m_filled.iIndices += draw.iIndexCount;
    }
    // A batch stays in one piece, so one that does not fit behind the last goes to the start. With
    // room for 65314 vertices and 60000 written, a batch of 8000 would end at 68000 and so begins
    // at 0. Vertices and indices wrap independently.
    if (m_written.iVertices + m_filled.iVertices > m_stream.GetVertCount())
        m_written.iVertices = 0;
    if (m_written.iIndices + m_filled.iIndices > m_stream.GetIndexCount())
        m_written.iIndices = 0;

    const StreamLock<std::byte> lock(m_stream, m_written.iVertices, m_filled.iVertices, m_written.iIndices,
                                     m_filled.iIndices);
    // On failure m_written has not moved past the batch, and ForEachBatch skips the draw.
    if (!lock)
        return V3DFail(lock.Vertices() ? "V3DTerrain2Render::FillStream, Failed to lock index buffer"
                                       : "V3DTerrain2Render::FillStream, Failed to lock vertex buffer");

    std::byte* pVertices = lock.Vertices();
    std::uint16_t* pIndices = lock.Indices();
    for (V3DTerrain2Block* pBlock : batch.aBlocks) {
        const V3DTerrain2Block::DrawRecord& draw = pBlock->SelectLevel();
        pVertices = std::copy_n(static_cast<const std::byte*>(draw.pVertices),
                                draw.iVertexCount * m_stream.GetVertexSize(), pVertices);
        // Stream indices count from the start of the whole vertex buffer, so the base is the ring
        // position, which has to move on after each block.
        pIndices = CopyIndices(draw, m_written.iVertices, pIndices);
        m_written.iVertices += draw.iVertexCount;
    }
    m_written.iIndices += m_filled.iIndices;
    return true;
}

// FillStream has already moved m_written past the batch, so the start is found by subtraction: 500
// vertices written and 200 filled means that it begins at 300. The call can be repeated for each
// pass until the next FillStream.
void V3DTerrain2Render::DrawFilled() const
{
    m_pDevice->DrawIndexedPrimitive(gpu::Primitive::TriangleList, m_written.iVertices - m_filled.iVertices,
                                    m_filled.iVertices, m_written.iIndices - m_filled.iIndices, m_filled.iIndices / 3);
}

/// Calls `draw(mask)` for each batch that has its mask area, with its geometry in the stream.
template <class Function>
void V3DTerrain2Render::ForEachBatch(Function draw)
{
    for (const Batch& batch : std::span(m_aBatches).first(m_iBatchCount)) {
        const V3DTerrain2Mask* pMask = m_terrain.GetMask(batch.iMaskIndex);
        // In this order, an area without a mask takes no space in the stream, and a batch that
        // could not be written is not drawn.
        if (pMask && FillStream(batch) && m_stream.Appear())
            draw(*pMask);
    }
}

bool V3DTerrain2Render::Render(V3DViewport* pViewport, std::optional<float> refractHeight)
{
    m_pDevice->SetWorldMatrix(g_matIdentity);
    m_terrain.GetMaterial().Appear();
    m_pDevice->SetLightingEnable(!m_terrain.IsVertexLit());
    m_pDevice->SetSpecularEnable(!m_terrain.IsVertexLit());
    if (g_pV3DTerrain2Env->HasPixelShaders())
        RenderWithShaders(*pViewport, refractHeight);
    else
        RenderFixedFunction();
    return true;
}

// Null leaves the vertices to the fixed pipeline, and RenderWithShaders then sets no vertex
// constants. Refraction without a shader of its own falls back to the usual choice.
V3DVertexShader* V3DTerrain2Render::ChooseVertexShader(bool bRefract) const
{
    if (m_terrain.IsVertexLit())
        return nullptr;
    if (bRefract && g_pV3DTerrain2Env->GetRefractVertexShader())
        return g_pV3DTerrain2Env->GetRefractVertexShader();
    return m_pDevice->IsHardwareVertexProcessing() ? nullptr : g_pV3DTerrain2Env->GetTerrainVertexShader();
}

void V3DTerrain2Render::RenderWithShaders(const V3DViewport& viewport, std::optional<float> refractHeight)
{
    V3DDevice& device = *m_pDevice;
    const V3DTerrain2Env& environment = *g_pV3DTerrain2Env;
    for (int stage = 1; stage < kShaderStageCount; ++stage)
        device.SetTextureFilterType(stage, gpu::TextureFilter::Linear);
    // The programs write colour that is already multiplied by the coverage.
    device.SetBlend(gpu::Blend::One, gpu::Blend::InvSrcAlpha);
    (m_terrain.IsVertexLit() ? environment.GetVertexLitShader() : environment.GetBatchShader())->Appear();
    const V3DVECTOR4 lightFactor = V3DVECTOR4(1, 1, 1, 1) * m_terrain.GetLightFactor();
    device.SetPixelShaderConstants(kLightFactor, &lightFactor, 1);

    V3DVertexShader* pVertexShader = ChooseVertexShader(refractHeight.has_value());
    std::optional<ScopedClipSpacePlane> clipPlane;
    if (pVertexShader) {
        SetViewConstants(device, *viewport.GetCamera(), refractHeight);
        // The state is a bit mask, and 1 means that plane 0 alone is on. Clip planes are taken in
        // clip space under a vertex shader but in world space under the fixed pipeline, so the
        // conversion belongs to this branch. `clipPlane` is declared outside it to last through
        // the draws below.
        if (device.GetDeviceRenderState(gpu::RenderState::ClipPlaneEnable) == 1)
            clipPlane.emplace(device, viewport.GetCamera()->GetVPTM());
    }

    ForEachBatch([&](const V3DTerrain2Mask& mask) {
        if (pVertexShader)
            pVertexShader->Appear();
        DrawShaderPasses(mask, pVertexShader != nullptr);
    });

    device.ClearPixelShader();
    device.ClearVertexShader();
    EndPasses(kShaderStageCount);
}

void V3DTerrain2Render::DrawShaderPasses(const V3DTerrain2Mask& mask, bool bVertexShader) const
{
    V3DDevice& device = *m_pDevice;
    const V3DCOLOR fogColor = device.GetFogColor();
    const int layerCount = CountDrawnLayers(mask);
    // Five layers make two passes, layers 0 to 2 and then 3 and 4; an area without layers makes
    // none.
    for (int first = 0; first < layerCount; first += kLayersPerPass) {
        const int count = std::min(layerCount - first, kLayersPerPass);
        // Every pass is dimmed by the fog, but only the last adds its colour.
        device.SetFogColor(first + count == layerCount ? fogColor : kColorBlack);

        for (int stage = 0; stage < kLayersPerPass; ++stage)
            SetLayerStage(stage, mask, stage < count ? first + stage : 0);
        // Flags the third layer in x and the second in y: two layers give (0, 1, 1, 1), one gives
        // (0, 0, 1, 1). Stages without a layer were given layer 0 above.
        const V3DVECTOR4 present(count > 2, count > 1, 1, 1);
        device.SetPixelShaderConstants(kPresentLayers, &present, 1);
        // One mask texture serves a whole pass here, so first = 3 takes texture 1, whereas
        // DrawFixedPasses takes one for each layer.
        SetAreaStage(device, kMaskStage, mask.GetMaskTexture(first / kLayersPerPass));
        if (!m_terrain.IsVertexLit()) {
            SetLightMapStage(device, kLightMapStage, mask.GetLightMap(0));
            SetLightMapStage(device, kLightMapStage + 1, mask.GetLightMap(mask.GetLightMap(1) ? 1 : 0));
        }
        // Has to follow the SetLayerStage calls, because SetLayerConstants reads back the
        // coordinate index and matrix they set.
        if (bVertexShader)
            SetLayerConstants();
        DrawFilled();
    }
}

/// Tells a vertex shader what the layers' stages would do under the fixed pipeline.
void V3DTerrain2Render::SetLayerConstants() const
{
    for (int stage = 0; stage < kLayersPerPass; ++stage) {
        const std::uint32_t set = m_pDevice->GetTextureCoordIndex(stage);
        // Exactly one component is 1 for sets 0 to 3, so a shader can pick a set by multiplying:
        // set 2 gives (0, 0, 1, 0).
        SetVectorConstant(*m_pDevice, kSetSelectors + stage, V3DVECTOR4(set == 0, set == 1, set == 2, set == 3));
        SetMatrixConstant(*m_pDevice, kLayerMatrices + stage * V3DMATRIX4::kSize, m_pDevice->GetTextureMatrix(stage));
    }
}

void V3DTerrain2Render::RenderFixedFunction()
{
    using Arg = gpu::TextureArg;
    V3DDevice& device = *m_pDevice;
    device.SetTextureFilterType(1, gpu::TextureFilter::Linear);
    device.SetDefaultBlend();
    // Stage 0 doubles the product of texture and vertex colour and takes its alpha from the
    // vertex. Above the first layer, stage 1 passes that colour on and replaces the alpha with the
    // mask's.
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate2X);
    device.SetTextureAlphaOP(0, gpu::TextureOp::SelectArg2);
    device.SetTextureColorArgs(0, Arg::Texture, Arg::Diffuse);
    device.SetTextureAlphaArgs(0, Arg::Texture, Arg::Diffuse);
    device.SetTextureColorArgs(1, Arg::Texture, Arg::Current);
    device.SetTextureAlphaArgs(1, Arg::Texture, Arg::Current);

    ForEachBatch([&](const V3DTerrain2Mask& mask) { DrawFixedPasses(mask); });

    ResetStageOperations(device);
    EndPasses(kFixedStageCount);
}

void V3DTerrain2Render::DrawFixedPasses(const V3DTerrain2Mask& mask) const
{
    using enum gpu::TextureOp;
    for (int layer = 0, count = CountDrawnLayers(mask); layer < count; ++layer) {
        // The first layer covers everything.
        m_pDevice->SetTextureColorOP(1, layer == 0 ? Disable : SelectArg2);
        m_pDevice->SetTextureAlphaOP(1, layer == 0 ? Disable : SelectArg1);
        SetLayerStage(0, mask, layer);
        SetAreaStage(*m_pDevice, 1, mask.GetMaskTexture(layer));
        DrawFilled();
    }
}

// Sets fixed values and does not restore what the caller had. `stageCount` has to cover each stage
// the passes used, or a mask or light map would stay bound for later draws; stage 0 keeps its
// texture.
void V3DTerrain2Render::EndPasses(int stageCount) const
{
    m_pDevice->SetZWriteEnable(true);
    m_pDevice->SetLightingEnable(true);
    m_pDevice->SetSpecularEnable(true);
    m_pDevice->SetDefaultBlend();
    ResetStageCoordinates(*m_pDevice, stageCount);
    for (int stage = 1; stage < stageCount; ++stage) {
        m_pDevice->SetTextureColorOP(stage, gpu::TextureOp::Disable);
        m_pDevice->ClearTexture(stage);
    }
}

// The first layer counts whatever its level, and the count ends at the first later layer above the
// maximum. With a maximum of 0, levels 2, 0, 1, 0 give 2, so the last layer is left out although
// its own level would pass.
int V3DTerrain2Render::CountDrawnLayers(const V3DTerrain2Mask& mask) const
{
    const std::span<const TerrainLayer> layers = mask.GetLayers();
    int count = layers.empty() ? 0 : 1;
    while (count < std::ssize(layers) && layers[count].byLevel <= m_terrain.GetMaxLayerLevel())
        ++count;
    return count;
}

void V3DTerrain2Render::SetLayerStage(int stage, const V3DTerrain2Mask& mask, int layer) const
{
    V3DTexture* pTexture = mask.GetLayerTexture(layer);
    if (!pTexture)
        return;
    const TerrainLayer& look = mask.GetLayers()[layer];
    pTexture->Appear(stage);
    m_pDevice->SetTextureAddress(stage, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    SetStageCoordinates(*m_pDevice, stage, CoordinateSetOf(look.axis), V3DScaling(look.fUScale, look.fVScale, 1));
}

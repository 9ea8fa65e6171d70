#pragma once

#include "engine/stream/V3DStream.h"

#include <memory>
#include <optional>
#include <vector>

class V3DTerrain2;
class V3DTerrain2Block;
class V3DTerrain2Mask;
class V3DVertexShader;
class V3DViewport;

/// Draws a terrain's visible blocks, in one batch for each mask area: three layers to a pass with pixel shaders,
/// otherwise one.
class V3DTerrain2Render {
public:
    struct Counts {
        int iVertices = 0;
        int iIndices = 0;
    };

    explicit V3DTerrain2Render(const V3DTerrain2& terrain) : m_terrain(terrain) {}

    bool Init(V3DDevice* pDevice);
    bool OnTerrainLoaded();
    void Release();

    void ResetBatches();
    void AddBlock(V3DTerrain2Block* pBlock);
    int GetBatchCount() const { return m_iBatchCount; }
    /// A mask area's blocks, or fewer where their vertices would go beyond 16-bit indices.
    int GetBlocksPerBatch() const;
    /// What the largest batch needs.
    Counts GetBatchRoom() const;
    /// Writes a batch's positions, `stride` bytes apart, and its indices.
    Counts GetBatchGeometry(int batch, void* pPositions, std::size_t stride, std::uint16_t* pIndices) const;

    /// With a refraction height, the land is fogged by the water that lies above it.
    bool Render(V3DViewport* pViewport, std::optional<float> refractHeight = {});

private:
    struct Batch {
        int iMaskIndex = 0;
        std::vector<V3DTerrain2Block*> aBlocks;
    };

    bool CreateStream();
    bool FillStream(const Batch& batch);
    void DrawFilled() const;
    template <class Function>
    void ForEachBatch(Function draw);

    void RenderWithShaders(const V3DViewport& viewport, std::optional<float> refractHeight);
    V3DVertexShader* ChooseVertexShader(bool bRefract) const;
    void DrawShaderPasses(const V3DTerrain2Mask& mask, bool bVertexShader) const;
    void SetLayerConstants() const;
    void RenderFixedFunction();
    void DrawFixedPasses(const V3DTerrain2Mask& mask) const;
    void EndPasses(int stageCount) const;

    int CountDrawnLayers(const V3DTerrain2Mask& mask) const;
    void SetLayerStage(int stage, const V3DTerrain2Mask& mask, int layer) const;

    const V3DTerrain2& m_terrain;
    V3DDevice* m_pDevice = nullptr;
    V3DStream m_stream;
    std::vector<Batch> m_aBatches; ///< those beyond the count keep their memory for later frames
    int m_iBatchCount = 0;
    Counts m_written; ///< the stream is a ring, and this is where the next batch goes
    Counts m_filled;  ///< the batch that ends there
};

#pragma once

#include "engine/shader/V3DProgramPtr.h"
#include "engine/stream/V3DStream.h"

#include <vector>

class V3DCameraBase;
class V3DEngine;
class V3DLitMesh;
class V3DTexture;
class V3DTextureProxy;
class V3DViewport;

/// Draws the lit meshes that were queued: the opaque ones in one call for each texture, the transparent ones one by
/// one from far to near. Queued meshes must live until ResetRenderInfo.
class V3DLitModelRender {
public:
    // What the engine's renderer draws in one call.
    static constexpr int kMaxVertices = 60000;
    static constexpr int kMaxIndices = 120000;

    ~V3DLitModelRender() { Release(); }

    bool Init(V3DEngine* pEngine, int iMaxVertices = kMaxVertices, int iMaxIndices = kMaxIndices);
    bool CreateStream(int iMaxVertices, int iMaxIndices);
    void Release();

    /// 0 shows the meshes' first set of colours, 1 their second.
    void SetBlendFactor(float fFactor);
    float GetBlendFactor() const { return m_fBlendFactor; }

    bool InsertMesh(V3DViewport* pViewport, V3DLitMesh* pMesh, bool bForceAlpha = false);

    // Each of these ends with stage 0 modulating, and with lighting and specular on.
    bool Render(V3DViewport* pViewport, bool bAlsoAlpha = false);
    bool RenderAlpha(V3DViewport* pViewport);
    /// The opaque meshes, fogged by how much water lies before them. Clip plane 0 is the caller's, in world space.
    bool RenderForRefract(V3DViewport* pViewport, float fWaterHeight);

    /// Empties the queue of the transparent meshes, or that of the opaque ones.
    void ResetRenderInfo(bool bAlpha);

private:
    /// Meshes that are drawn in one call.
    struct Batch {
        V3DTexture* pTexture = nullptr;
        V3DTextureProxy* pPicture = nullptr; ///< shown instead of the texture
        bool b2Sided = false;
        int iVertCount = 0;
        int iIndexCount = 0;
        std::span<V3DLitMesh* const> meshes = {};
    };

    struct Slot {
        Batch batch;
        V3DTexture* pRefractTexture = nullptr;
        std::vector<V3DLitMesh*> aMeshes;
    };

    Slot& SlotFor(const V3DLitMesh& mesh);
    bool HasRoom(const Batch& batch, const V3DLitMesh& mesh) const;
    void BeginPass(bool bAlpha);
    void EndPass();
    bool RenderSlots(const V3DCameraBase& camera, std::optional<float> waterHeight);
    void UseRefractShader(const V3DCameraBase& camera, float fWaterHeight);
    void ShowReflection(V3DTexture& texture, const V3DCameraBase& camera);
    void HideReflection(V3DTexture& texture);
    template <class Prepare>
    bool Draw(const Batch& batch, Prepare prepare);
    bool Fill(const Batch& batch);

    V3DDevice* m_pDevice = nullptr;
    V3DStream m_stream;
    V3DVertexShaderPtr m_pRefractShader;
    float m_fBlendFactor = 0;

    // Where the next batch goes in the stream.
    int m_iNextVertex = 0;
    int m_iNextIndex = 0;

    std::vector<Slot> m_aSlots; ///< the unused ones are kept for their room
    std::size_t m_nUsedSlots = 0;
    std::vector<V3DLitMesh*> m_aAlphaMeshes; ///< the farthest first
};

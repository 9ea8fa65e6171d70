#pragma once

#include "engine/light/V3DLightParam.h"
#include "engine/material/V3DMaterial.h"
#include "platform/gpu/States.h"
#include "skin/render/V3DSkinRender.h"

class V3DVertexShader;

/// The device while the skin renderer draws: it dresses each mesh in its texture, light, material and program, and at
/// its end puts back the ambient colour, the directional light and the cull mode that it found.
class V3DSkinPass {
public:
    using Node = V3DSkinRender::MESHNODE;

    V3DSkinPass(V3DDevice& device, V3DSkinMan& skinMan, V3DViewport& viewport);
    V3DSkinPass(const V3DSkinPass&) = delete;
    V3DSkinPass& operator=(const V3DSkinPass&) = delete;
    ~V3DSkinPass();

    /// For the meshes that follow; null for none. Naming the same one again costs nothing.
    void UseTexture(V3DTexture* pTexture);

    void Draw(const Node& node, bool bDefaultMaterial = false);

private:
    void DrawWithVertexShader(const Node& node, bool bDefaultMaterial);
    void DrawWithFixedPipeline(const Node& node, bool bDefaultMaterial);
    V3DVertexShader* SelectVertexShader(const Node& node) const;

    const V3DMaterial& MeshMaterialOf(const Node& node) const;
    void ApplyMaterial(const Node& node);
    void ApplyDefaultMaterial(const Node& node);
    void ApplyVSMaterial(const Node& node);
    void ApplyDefaultVSMaterial(const Node& node);
    void SetTwoSided(bool bTwoSided);

    V3DDevice& m_device;
    V3DSkinMan& m_skinMan;
    V3DViewport& m_viewport;
    V3DMaterial m_defaultMaterial;
    V3DTexture* m_pTexture = nullptr;

    V3DCOLOR m_clSavedAmbient;
    gpu::Cull m_savedCull;
    V3DLIGHTPARAM m_savedDirLight;
    bool m_bVertexShaders;
    bool m_bClipPlaneOn;
};

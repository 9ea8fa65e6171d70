#pragma once

#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/shader/V3DProgramPtr.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DRenderTarget.h"
#include "terrain/water/V3DCubeTexture.h"

/// What water that mirrors needs beyond simple water. Its pictures are a little wider than the view, so that ripples
/// find something to show at the view's edge.
struct WaterResources {
    /// A look of the surface, in its two ways of moving.
    struct SurfaceShaders {
        V3DPixelShader* For(bool bScroll) const { return (bScroll && pScrolling ? pScrolling : pRotating).get(); }

        V3DPixelShaderPtr pRotating;
        V3DPixelShaderPtr pScrolling;
    };

    /// The main camera outlives them.
    bool Load(V3DDevice& device, const V3DViewport& mainViewport, const V3DCamera& mainCamera, bool bRefract);

    V3DRenderTarget reflectTarget;
    V3DRenderTarget refractTarget; ///< empty without refraction
    V3DCamera reflectCamera;
    V3DCamera refractCamera;
    V3DViewport reflectViewport;
    V3DViewport refractViewport;
    V3DCubeTexture normalizer;
    V3DStream edgeStream;

    SurfaceShaders reflecting;
    SurfaceShaders refracting;
    SurfaceShaders fromBelow;
    V3DVertexShaderPtr pWaterVertexShader;
    V3DPixelShaderPtr pEdgePixelShader;
    V3DVertexShaderPtr pEdgeVertexShader;
    V3DPixelShaderPtr pWavePixelShader;
    V3DVertexShaderPtr pWaveVertexShader;

private:
    bool CreateViews(V3DDevice& device, const V3DViewport& mainViewport, const V3DCamera& mainCamera, bool bRefract);
    bool LoadShaders(V3DShaderMan& shaders);
};

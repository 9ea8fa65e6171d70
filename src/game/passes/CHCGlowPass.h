#pragma once

#include "engine/shader/V3DProgramPtr.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DRenderTarget.h"
#include "foundation/math/V3DColor.h"

class CHCGlowFader;
class V3DViewport;

/// Blurs the bright parts of the scene, at a quarter of its size, and adds them to it. It also holds the copy of the
/// scene that the warp reads, and what bloom and sharpening would draw with.
class CHCGlowPass {
public:
    /// In pixels.
    static constexpr float kGlowRadius = 9;

    /// The weights of the outer, inner and middle of five taps, which sum to 1.
    static V3DVECTOR3 CalcBlurWeights(float fRadius);

    explicit CHCGlowPass(V3DDevice& device) : m_device(device) {}

    /// For the back buffer as it is now. A failure is logged.
    bool Load();

    V3DRenderTarget& GetSceneCopy() { return m_sceneCopy; }
    void CopyScene();

    /// From the scene copy into the device's target.
    void Render(V3DViewport& viewport, const CHCGlowFader& fader, V3DCOLOR color);

private:
    bool CreateTargets();
    bool LoadShaders();
    bool CreateQuads();
    void Blur(V3DRenderTarget& source, const V3DRenderTarget& sizeOfTarget, float fStepU, float fStepV);

    V3DDevice& m_device;
    V3DVECTOR3 m_vWeights = CalcBlurWeights(kGlowRadius);

    V3DRenderTarget m_sceneCopy;
    V3DRenderTarget m_secondCopy;
    V3DRenderTarget m_quarter1;
    V3DRenderTarget m_quarter2;

    V3DVertexShaderPtr m_pBlurShader;
    V3DPixelShaderPtr m_pGlowShader1;
    V3DPixelShaderPtr m_pGlowShader2;
    V3DPixelShaderPtr m_pBloomShader1;
    V3DPixelShaderPtr m_pBloomShader2;
    V3DPixelShaderPtr m_pSharpenShader;

    V3DStream m_blurQuad;
    V3DStream m_stretchQuad;
    V3DStream m_sharpenQuad;
};

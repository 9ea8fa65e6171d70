/*
 * Loads what the glow needs and draws it as a blur in two passes. The first reads the scene copy
 * and blurs along u into a quarter-size target; the second reads that target, blurs along v and
 * draws into the device's own target. Stage 0 holds the unblurred scene throughout, while stages 1
 * to 5 hold the source of the pass, one for each tap. Load has to succeed first, and CopyScene has
 * to fill the copy before Render reads it.
 */
#include "game/passes/CHCGlowPass.h"

#include "engine/camera/V3DViewport.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "game/passes/CHCGlowFader.h"
#include "game/passes/PassTools.h"

#include <algorithm>

namespace {

constexpr int kReduction = 4;
constexpr int kLastTapStage = 5;
constexpr float kStepsInRadius = 3;

/// In clip space for the blur, in pixels for sharpening.
struct QuadVertex {
    V3DVECTOR3 pos;
    // The blur's vertex shader reads pos and rhw together as one Float4, so this 1 becomes the w
    // of a clip-space point.
    float rhw = 1;
    V3DCOLOR diffuse = kColorWhite;
    float u = 0, v = 0;
};

constexpr std::uint32_t kQuadFormat = gpu::kVertexXYZRHW | gpu::kVertexDiffuse | gpu::kVertexTex1;

struct Bounds {
    float left, top, right, bottom;
};

// Clip space has y pointing up, so the top edge is 1 while the texture's v is 0 there.
constexpr Bounds kClipSpace{-1, 1, 1, -1};

/// Pixel centres lie on whole numbers, so the edges lie half a pixel before.
Bounds PixelsOf(const V3DRenderTarget& target)
{
    return {-0.5f, -0.5f, static_cast<float>(target.GetWidth()) - 0.5f, static_cast<float>(target.GetHeight()) - 0.5f};
}

template <class Vertex>
bool CreateQuad(V3DDevice& device, V3DStream& stream, std::uint32_t format, const Bounds& at)
{
    // The indices refer to the corners by their place, so a new order here would break the two
    // triangles.
    const Vertex aCorners[] = {{.pos = {at.left, at.top, 0}, .u = 0, .v = 0},
                               {.pos = {at.right, at.top, 0}, .u = 1, .v = 0},
                               {.pos = {at.left, at.bottom, 0}, .u = 0, .v = 1},
                               {.pos = {at.right, at.bottom, 0}, .u = 1, .v = 1}};
    return stream.Init(&device, sizeof(Vertex), format, kQuadVertices, kQuadIndices, V3DSTRM_STATIC, V3DSTRM_STATIC)
           && stream.SetVerts(aCorners, kQuadVertices) && FillQuadIndices(stream);
}

} // namespace

// For a radius of 9 the taps lie 0, 3 and 6 pixels out. The spread is 19 * 19 / ln 255, about
// 65.1, which gives raw weights of 1, 0.871 and 0.575. Divided by their sum of 3.893, the outer,
// inner and middle weights are about 0.148, 0.224 and 0.257.
V3DVECTOR3 CHCGlowPass::CalcBlurWeights(float fRadius)
{
    // A bell that has fallen to one level of 255 at a distance of its whole width.
    const float fWidth = 2 * fRadius + 1;
    const float fSpread = fWidth * fWidth / std::log(static_cast<float>(kColorChannelMax));
    const auto weightAt = [&](float fSteps) {
        const float fDistance = fSteps * fRadius / kStepsInRadius;
        return std::exp(-fDistance * fDistance / fSpread);
    };
    const V3DVECTOR3 vRaw(weightAt(2), weightAt(1), weightAt(0));
    // The outer and inner taps occur on both sides and the middle one once. Dividing by that sum
    // keeps an even area as bright as it was.
    return vRaw / (2 * vRaw.x + 2 * vRaw.y + vRaw.z);
}

bool CHCGlowPass::Load()
{
    // The chain stops at the first failure. The targets come before the quads, which take their
    // pixel sizes from them.
    return Require(m_device.GetDevFormat().fmtTarget == gpu::PixelFormat::A8R8G8B8,
                   "CHCFullGlowRender::LoadResource(), we need device target to be A8R8G8B8 format!")
           && CreateTargets() && LoadShaders() && CreateQuads();
}

bool CHCGlowPass::CreateTargets()
{
    const auto create = [this](V3DRenderTarget& target, int iReduction) {
        // Each target starts from a fresh copy of the device's format, so reductions do not add
        // up. A width of 1023 becomes 255, and a tiny back buffer still gives at least 1.
        V3DDEVFMT format = m_device.GetDevFormat();
        format.nWidth = std::max(format.nWidth / iReduction, 1);
        format.nHeight = std::max(format.nHeight / iReduction, 1);
        return target.Init(&m_device, format, true, false);
    };
    return Require(create(m_sceneCopy, 1) && create(m_secondCopy, 1),
                   "CHCFullGlowRender::LoadResource(), failed to create glow back target!")
           && Require(create(m_quarter1, kReduction),
                      "CHCFullGlowRender::LoadResource(), failed to create glow render target1!")
           && Require(create(m_quarter2, kReduction),
                      "CHCFullGlowRender::LoadResource(), failed to create glow render target2!");
}

bool CHCGlowPass::LoadShaders()
{
    const struct {
        V3DPixelShaderPtr& pShader;
        const char* szFile;
        const char* szFailure;
    } aShaders[] = {
        {m_pGlowShader1, "Shaders\\ps\\fullglow1_14.txt",
         "CHCFullGlowRender::LoadResource(), failed to load fullglow1.txt"},
        {m_pGlowShader2, "Shaders\\ps\\fullglow2_14.txt",
         "CHCFullGlowRender::LoadResource(), failed to load fullglow2.txt"},
        {m_pBloomShader1, "Shaders\\ps\\bloom1_14.txt",
         "CHCFullGlowRender::LoadResource(), failed to load bloom1_14.txt"},
        {m_pBloomShader2, "Shaders\\ps\\bloom2_14.txt",
         "CHCFullGlowRender::LoadResource(), failed to load bloom2_14.txt"},
        {m_pSharpenShader, "Shaders\\ps\\fullsharpen_14.txt",
         "CHCFullGlowRender::LoadResource(), failed to load fullsharpen_14.txt"},
    };
    // The table refers to the members themselves, so shaders loaded before a failure stay in
    // place.
    for (const auto& [pShader, szFile, szFailure] : aShaders) {
        if (!Require(LoadPassShader(m_device, szFile, pShader), szFailure))
            return false;
    }

    using enum gpu::ElementType;
    // The elements have to follow the order of QuadVertex: position with rhw, colour, texture
    // coordinates.
    return Require(LoadPassShader(m_device, "Shaders\\vs\\gaussin_blur_vs.txt", {Float4, Color, Float2}, m_pBlurShader),
                   "CHCFullGlowRender::LoadResource(), failed to load gaussin_blur_vs.txt");
}

bool CHCGlowPass::CreateQuads()
{
    const std::uint32_t screenFormat = V3DLayoutOf(V3DVT_SCREEN_COLOR_TEX1)->formatCode;
    return Require(CreateQuad<V3DTLVERTEX>(m_device, m_stretchQuad, screenFormat, PixelsOf(m_quarter1)),
                   "CHCFullGlowRender::LoadResource(), failed to create stretch copy stream!")
           && Require(CreateQuad<QuadVertex>(m_device, m_blurQuad, kQuadFormat, kClipSpace),
                      "CHCFullGlowRender::LoadResource(), failed to create blur x stream!")
           && Require(CreateQuad<QuadVertex>(m_device, m_sharpenQuad, kQuadFormat, PixelsOf(m_sceneCopy)),
                      "CHCFullGlowRender::LoadResource(), failed to create sharpen stream!");
}

void CHCGlowPass::CopyScene()
{
    // The copy has the size the back buffer had in Load, so Load has to run again after a resize.
    m_device.CopyRects(m_device.GetBackBuffer(), std::nullopt, m_sceneCopy.GetTargetSurface());
}

void CHCGlowPass::Render(V3DViewport& viewport, const CHCGlowFader& fader, V3DCOLOR color)
{
    const ScopedPostPass pass(m_device, false);
    const ScopedClampedStages stages(m_device, 0, kLastTapStage);
    m_device.SetTextureFilterType(0, gpu::TextureFilter::Point);
    m_sceneCopy.AppearAsTexture(0);
    m_blurQuad.Appear(0, false);
    m_pBlurShader->Appear();
    constexpr float kStep = kGlowRadius / kStepsInRadius;

    m_device.SetRenderTarget(&m_quarter1);
    m_device.SetViewport({.width = m_quarter1.GetWidth(), .height = m_quarter1.GetHeight()});
    // Plain overwriting, so what the target held before does not matter and it needs no clearing.
    m_device.SetBlend(gpu::Blend::One, gpu::Blend::Zero);
    CHCGlowFader::ApplyFirstPass(m_device, m_vWeights);
    m_pGlowShader1->Appear();
    Blur(m_sceneCopy, m_quarter1, kStep / static_cast<float>(m_sceneCopy.GetWidth()), 0);

    // The target goes back first and the caller's viewport after it; the quarter-size viewport
    // would confine the second pass to a corner.
    m_device.RestoreRenderTarget();
    viewport.Active();
    m_device.SetDefaultBlend();
    fader.ApplySecondPass(m_device, color, m_vWeights);
    m_pGlowShader2->Appear();
    // The step is again measured against the full scene, though the source is a quarter of it. So
    // the blur reaches equally far both ways, 3 scene pixels a step.
    Blur(m_quarter1, m_sceneCopy, 0, kStep / static_cast<float>(m_sceneCopy.GetHeight()));
}

void CHCGlowPass::Blur(V3DRenderTarget& source, const V3DRenderTarget& sizeOfTarget, float fStepU, float fStepV)
{
    for (int stage = 1; stage <= kLastTapStage; ++stage)
        source.AppearAsTexture(stage);

    // Clip space is 2 wide, so half a pixel is 1 / width: 1/256 for a target of 256. The shift
    // goes left and up, to bring texels onto pixel centres.
    const V3DVECTOR4 vHalfPixel(-1 / static_cast<float>(sizeOfTarget.GetWidth()),
                                1 / static_cast<float>(sizeOfTarget.GetHeight()), 0, 0);
    const V3DVECTOR4 aConstants[] = {{fStepU, fStepV, 0, 0}, vHalfPixel};
    m_device.SetVertexShaderConstants(0, aConstants, std::size(aConstants));
    DrawQuads(m_device, kQuadVertices);
}

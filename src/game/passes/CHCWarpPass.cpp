/*
 * Bends the finished picture by drawing quads over it, with a texture of offsets at stage 0 and a
 * copy of the scene at stage 1. Load makes a quad stream for the screen and one for the world,
 * their shaders and the ripple texture; Render uses the shaders unchecked, so Load must have
 * succeeded first. Render copies the scene, then draws the ripples, the elements on the screen and
 * those in the world, in that order. Each goes through Draw, which locks a stream, has a callback
 * fill it and draws the result.
 */
#include "game/passes/CHCWarpPass.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "game/passes/CHCGlowPass.h"
#include "game/passes/PassTools.h"
#include "gfx/core/V3DGFXElement.h"
#include "gfx/render/GfxVertex.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxVertices = 1000;
constexpr int kSceneStage = 1;

// The vertex shader reads its constants by these numbers, so both must change together. A matrix
// takes four registers: 0 to 3 and 6 to 9.
enum Register { kViewProjection = 0, kUnit = 5, kWorldToScene = 6 };

constexpr int kRippleMapSize = 256;
constexpr float kRippleRepeats = 3; ///< across the screen
constexpr float kRippleStrength = 0.005f;
constexpr float kRipplePhaseStep = 0.015f;

/// Two waves along each side, running diagonally.
V3DCOLOR RippleAt(int x, int y)
{
    constexpr int kNoOffset = 128;
    constexpr float kAmplitude = 32;
    // Over 256 texels the angle grows by two full turns, so the texture repeats without a seam. At
    // x + y = 0 the angle is minus two turns, which gives red 160 and green 128; at 64 it is half
    // a turn further on, and red is 96.
    const float fAngle = 2 * kTwoPi * (static_cast<float>(x + y) / kRippleMapSize - 1);
    return V3DPackARGB(kColorChannelMax, kNoOffset + static_cast<int>(kAmplitude * std::cos(fAngle)),
                       kNoOffset + static_cast<int>(kAmplitude * std::sin(fAngle)), 0);
}

} // namespace

bool CHCWarpPass::Load()
{
    using enum gpu::ElementType;
    // World vertices hold a position and three texture coordinate pairs, hence the Float3 and
    // three Float2 of their shader. Screen vertices are already transformed (XYZRHW) and need no
    // vertex shader. The chain stops at the first step that fails.
    return CreateStream(m_worldStream, sizeof(GfxWarpVertex), gpu::kVertexXYZ | gpu::kVertexTex3,
                        "CHCFullGlowRender::LoadResource(), failed to create warp stream!")
           && Require(LoadPassShader(m_device, "Shaders\\ps\\spacewarp.txt", m_pWorldShader),
                      "CHCFullGlowRender::LoadResource(), failed to load spacewarp.txt")
           && Require(LoadPassShader(m_device, "Shaders\\vs\\warp3d_vs.txt", {Float3, Float2, Float2, Float2},
                                     m_pWorldVertexShader),
                      "CHCFullGlowRender::LoadResource(), failed to load warp_3d_vs.txt")
           && CreateStream(m_screenStream, sizeof(GfxWarpVertex2D), gpu::kVertexXYZRHW | gpu::kVertexTex3,
                           "CHCFullGlowRender::LoadResource(), failed to create blur y stream!")
           && Require(LoadPassShader(m_device, "Shaders\\ps\\spacewarp_tl.txt", m_pScreenShader),
                      "CHCFullGlowRender::LoadResource(), failed to load spacewarp_tl.txt")
           && Require(CreateRipples(), "CHCFullGlowRender::LoadResource(), failed to create bump map for under water");
}

bool CHCWarpPass::CreateStream(V3DStream& stream, int iVertexSize, std::uint32_t format, const char* szFailure)
{
    // 1000 vertices make 250 quads and 1500 indices. The indices are written once, because every
    // draw uses the same pattern from vertex 0.
    constexpr int kMaxIndices = kMaxVertices / kQuadVertices * kQuadIndices;
    return Require(stream.Init(&m_device, iVertexSize, format, kMaxVertices, kMaxIndices, V3DSTRM_DEFAULTPOOL,
                               V3DSTRM_STATIC),
                   szFailure)
           && Require(FillQuadIndices(stream),
                      "CHCFullGlowRender::LoadResource(), failed to lock warp stream's index buffer!");
}

bool CHCWarpPass::CreateRipples()
{
    void* pBits = nullptr;
    int iPitch = 0;
    if (!m_ripples.Create(&m_device, kRippleMapSize, kRippleMapSize, gpu::PixelFormat::A8R8G8B8)
        || !m_ripples.LockRect(nullptr, &pBits, &iPitch))
        return false;

    for (int y = 0; y < kRippleMapSize; ++y) {
        V3DCOLOR aRow[kRippleMapSize];
        for (int x = 0; x < kRippleMapSize; ++x)
            aRow[x] = RippleAt(x, y);
        // Rows are copied one by one, since the pitch may be larger than the 1024 bytes of a row.
        std::memcpy(static_cast<std::byte*>(pBits) + y * iPitch, aRow, sizeof aRow);
    }
    return m_ripples.UnlockRect();
}

void CHCWarpPass::Render(V3DViewport& viewport, CHCGlowPass& scene, WarpList& elements, bool bUnderWater)
{
    if (!bUnderWater && elements.IsEmpty())
        return;

    const ScopedPostPass pass(m_device, true);
    // Clamping keeps an offset near the border from fetching the opposite edge of the picture.
    const ScopedClampedStages stage(m_device, kSceneStage, kSceneStage);
    const ScopeExit restoreCull([this, cull = m_device.GetFaceCull()] { m_device.SetFaceCull(cull); });
    m_device.SetFaceCull(gpu::Cull::None);

    V3DRenderTarget& copy = scene.GetSceneCopy();
    const auto fWidth = static_cast<float>(copy.GetWidth());
    const auto fHeight = static_cast<float>(copy.GetHeight());
    scene.CopyScene();
    copy.AppearAsTexture(kSceneStage);

    m_screenStream.Appear();
    m_pScreenShader->Appear();
    if (bUnderWater) {
        DrawRipples(fWidth, fHeight);
        // The elements must bend the rippled picture. With the first copy they would paint the
        // scene without ripples wherever they cover it.
        scene.CopyScene();
    }
    // This has to come before DrawInWorld, which empties the list and switches to another stream
    // and other shaders.
    DrawOnScreen(viewport, elements, fWidth, fHeight);
    DrawInWorld(viewport, elements);
    // The stage scope covers only stage 1, so stage 0 is emptied by hand.
    m_device.ClearTexture(0);
}

/// `fill` writes quads into a span of vertices, and gives how many vertices that took.
template <class Vertex, class Fill>
void CHCWarpPass::Draw(V3DStream& stream, V3DTexture* pOffsets, Fill fill)
{
    // An empty stage would read as the largest offset there is.
    Vertex* pVertices = nullptr;
    if (!pOffsets || !pOffsets->GetD3DTexture() || !stream.LockVertexBuffer(0, 0, &pVertices))
        return;
    // The cap keeps the draw within the vertices and indices that the stream has.
    const int count = std::min(fill(std::span(pVertices, kMaxVertices)), kMaxVertices);
    stream.UnlockVertexBuffer();

    if (count >= kQuadVertices && pOffsets->Appear(0))
        DrawQuads(m_device, count);
}

void CHCWarpPass::DrawRipples(float fWidth, float fHeight)
{
    // The phase moves per call, not by time. Taking off 1 does not show, because the texture
    // repeats at every whole coordinate.
    m_fRipplePhase += kRipplePhaseStep;
    if (m_fRipplePhase > 1)
        m_fRipplePhase -= 1;

    Draw<GfxWarpVertex2D>(m_screenStream, &m_ripples, [&](std::span<GfxWarpVertex2D> aVertices) {
        for (int i = 0; i < kQuadVertices; ++i) {
            // Gives the corners (0,0), (1,0), (0,1), (1,1), the order that FillQuadIndices
            // expects.
            const auto x = static_cast<float>(i % 2);
            const auto y = static_cast<float>(i / 2);
            // The vertical repeats are scaled by height over width to keep the ripples
            // undistorted: at 1024 by 768 there are 3 across and 2.25 down.
            aVertices[i] = {{x * fWidth, y * fHeight, 0},
                            1,
                            x * kRippleRepeats,
                            m_fRipplePhase + y * kRippleRepeats * fHeight / fWidth,
                            x,
                            y,
                            kRippleStrength,
                            kRippleStrength};
        }
        return kQuadVertices;
    });
}

void CHCWarpPass::DrawOnScreen(V3DViewport& viewport, WarpList& elements, float fWidth, float fHeight)
{
    elements.ForEach([&](V3DGFXElement& element) {
        if (!element.GetSettings().bWarpOnScreen)
            return;
        Draw<GfxWarpVertex2D>(m_screenStream, element.GetTexture(), [&](std::span<GfxWarpVertex2D> aVertices) {
            return element.FillWarpBuffer2D(&viewport, aVertices, 1 / fWidth, 1 / fHeight);
        });
    });
}

void CHCWarpPass::DrawInWorld(V3DViewport& viewport, WarpList& elements)
{
    constexpr V3DVECTOR4 kUnitX{1, 0, 0, 0};
    m_worldStream.Appear(0, false);
    m_pWorldVertexShader->Appear();
    m_pWorldShader->Appear();
    SetMatrixConstant(m_device, kViewProjection, m_device.GetViewMatrix() * m_device.GetProjectionMatrix());
    m_device.SetVertexShaderConstants(kUnit, &kUnitX, 1);
    // Takes a world position to its place in the scene copy: the clip corner (-1, 1) becomes
    // texture coordinate (0, 0).
    SetMatrixConstant(m_device, kWorldToScene, viewport.GetCamera()->GetVPTM() * kClipToTexture);

    // Elements for the screen have been drawn by now; they are skipped here but leave the list
    // with the rest.
    elements.Drain([&](V3DGFXElement& element) {
        if (element.GetSettings().bWarpOnScreen)
            return;
        Draw<GfxWarpVertex>(m_worldStream, element.GetTexture(), [&](std::span<GfxWarpVertex> aVertices) {
            return element.FillWarpBuffer(&viewport, aVertices);
        });
    });
}

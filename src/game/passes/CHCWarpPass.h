#pragma once

#include "engine/shader/V3DProgramPtr.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"

class CHCGlowPass;
class V3DGFXElement;
class V3DViewport;
template <class Entry>
class GfxFrameList;

/// Distorts the finished scene: all of it under water, and behind each effect element that warps.
class CHCWarpPass {
public:
    using WarpList = GfxFrameList<V3DGFXElement>;

    explicit CHCWarpPass(V3DDevice& device) : m_device(device) {}

    /// A failure is logged.
    bool Load();

    /// Empties the list. It takes its copies of the scene in `scene`, and none when there is nothing to distort.
    void Render(V3DViewport& viewport, CHCGlowPass& scene, WarpList& elements, bool bUnderWater);

private:
    bool CreateStream(V3DStream& stream, int iVertexSize, std::uint32_t format, const char* szFailure);
    bool CreateRipples();
    void DrawRipples(float fWidth, float fHeight);
    void DrawOnScreen(V3DViewport& viewport, WarpList& elements, float fWidth, float fHeight);
    void DrawInWorld(V3DViewport& viewport, WarpList& elements);

    template <class Vertex, class Fill>
    void Draw(V3DStream& stream, V3DTexture* pOffsets, Fill fill);

    V3DDevice& m_device;
    V3DStream m_worldStream;
    V3DStream m_screenStream;
    V3DVertexShaderPtr m_pWorldVertexShader;
    V3DPixelShaderPtr m_pWorldShader;
    V3DPixelShaderPtr m_pScreenShader;
    V3DTexture m_ripples;
    float m_fRipplePhase = 0;
};

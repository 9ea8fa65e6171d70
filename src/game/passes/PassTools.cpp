/*
 * Gives the render passes their common steps: loading shaders with a logged failure, drawing quads
 * by index, and switching device states for the length of a scope. The two scope classes do not
 * remember what was set before; their destructors set fixed values, so nesting them over the same
 * states ends the outer one's effect early.
 */
#include "game/passes/PassTools.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/stream/V3DStream.h"
#include "foundation/log/ClientLog.h"

namespace {

void SetSampling(V3DDevice& device, int stage, gpu::TextureAddress address)
{
    device.SetTextureAddress(stage, address, address);
    device.SetTextureFilterType(stage, gpu::TextureFilter::Linear);
}

void SetSceneStates(V3DDevice& device, bool bOn)
{
    device.SetLightingEnable(bOn);
    device.SetFogEnable(bOn);
    device.SetZWriteEnable(bOn);
}

} // namespace

bool Require(bool bDone, const char* szFailure)
{
    if (!bDone)
        ClientLogOutput(szFailure);
    return bDone;
}

bool LoadPassShader(V3DDevice& device, const char* szFile, V3DPixelShaderPtr& pShader)
{
    V3DShaderMan& shaders = *device.GetV3DEngine()->GetShaderMan();
    pShader = shaders.Hold(shaders.LoadPixelShader(szFile));
    return pShader != nullptr;
}

bool LoadPassShader(V3DDevice& device, const char* szFile, std::initializer_list<gpu::ElementType> inputs,
                    V3DVertexShaderPtr& pShader)
{
    gpu::VertexDeclaration declaration;
    // The size is read before the element is added, so {Float3, Float2} becomes input 0 as Float3
    // and input 1 as Float2.
    for (const gpu::ElementType type : inputs)
        declaration.push_back({.input = static_cast<int>(declaration.size()), .type = type});

    V3DShaderMan& shaders = *device.GetV3DEngine()->GetShaderMan();
    pShader = shaders.Hold(shaders.LoadVertexShader(szFile, false, declaration));
    return pShader != nullptr;
}

bool FillQuadIndices(V3DStream& stream)
{
    constexpr int kCorners[kQuadIndices] = {0, 1, 2, 2, 1, 3};
    std::vector<std::uint16_t> aIndices(stream.GetIndexCount());
    // Index 7 is the second corner of the second quad: 7 / 6 * 4 + 1 = 5. Indices have 16 bits, so
    // a stream can address at most 65536 vertices.
    for (int i = 0; i < stream.GetIndexCount(); ++i)
        aIndices[i] = static_cast<std::uint16_t>(i / kQuadIndices * kQuadVertices + kCorners[i % kQuadIndices]);
    return stream.SetIndices(aIndices.data(), stream.GetIndexCount());
}

bool DrawQuads(V3DDevice& device, int vertexCount)
{
    // Vertices beyond the last whole quad are not drawn: 10 vertices give 2 quads, or 4 triangles.
    return device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, vertexCount, 0,
                                       vertexCount / kQuadVertices * kQuadTriangles);
}

ScopedClampedStages::ScopedClampedStages(V3DDevice& device, int firstStage, int lastStage)
    : m_device(device), m_iFirst(firstStage), m_iLast(lastStage)
{
    for (int stage = firstStage; stage <= lastStage; ++stage)
        SetSampling(device, stage, gpu::TextureAddress::Clamp);
}

ScopedClampedStages::~ScopedClampedStages()
{
    for (int stage = m_iFirst; stage <= m_iLast; ++stage) {
        SetSampling(m_device, stage, gpu::TextureAddress::Wrap);
        // Emptying the stage keeps a render target that was read here from still being bound when
        // it is next drawn into.
        m_device.ClearTexture(stage);
    }
}

ScopedPostPass::ScopedPostPass(V3DDevice& device, bool bDepthTest) : m_device(device)
{
    SetSceneStates(device, false);
    device.SetZTestEnable(bDepthTest);
}

ScopedPostPass::~ScopedPostPass()
{
    SetSceneStates(m_device, true);
    m_device.SetZTestEnable(true);
    // The constructor leaves blend and shaders alone, but code inside the scope may set them, so
    // they are reset here.
    m_device.SetDefaultBlend();
    m_device.ClearVertexShader();
    m_device.ClearPixelShader();
}

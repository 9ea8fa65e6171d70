// The device's states and draws.
#include "engine/device/V3DDevice.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "engine/stream/V3DVertexType.h"

#include <bit>

namespace {

using Stage = gpu::StageState;

// The lower bound matters as much as the upper one, because callers pass signed stage numbers.
bool IsStage(int stage)
{
    return stage >= 0 && stage < gpu::kMaxStages;
}

// The cast to unsigned turns a negative state into a huge number, so one comparison rejects both
// ends of the range.
bool Exists(gpu::RenderState state)
{
    return static_cast<std::uint32_t>(state) < gpu::kRenderStateCount;
}

bool Exists(int stage, Stage state)
{
    return IsStage(stage) && static_cast<std::uint32_t>(state) < gpu::kStageStateCount;
}

} // namespace

// The second parameter is ignored, since nothing here offsets the indices. An empty draw succeeds
// without touching the stages or the frame's counts.
bool V3DDevice::DrawIndexedPrimitive(gpu::Primitive primitive, int, int vertexCount, int startIndex, int primitiveCount)
{
    if (!m_pDevice || primitiveCount == 0)
        return true;

    // The timing starts before the stages are prepared, so their state changes are measured along
    // with the draw.
    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::DrawPrimitives);
    PrepareStagesForVertexShader();
    if (!m_pDevice->DrawIndexedPrimitive(primitive, startIndex, primitiveCount))
        return V3DFail("V3DDevice::DrawIndexedPrimitive() Fail");
    // Reached only once the device has accepted the draw; a failed one leaves the frame's counts
    // unchanged.
    CountDraw(vertexCount, primitiveCount);
    return true;
}

bool V3DDevice::DrawPrimitive(gpu::Primitive primitive, int startVertex, int primitiveCount)
{
    if (!m_pDevice || primitiveCount == 0)
        return true;

    const ScopedTiming timing(m_pEngine->GetStatistics(), V3DTiming::DrawPrimitives);
    PrepareStagesForVertexShader();
    if (!m_pDevice->DrawPrimitive(primitive, startVertex, primitiveCount))
        return V3DFail("V3DDevice::DrawPrimitive() Fail");
    // Three vertices are counted for each primitive whatever its type, so a draw of 10 adds 30.
    CountDraw(3 * primitiveCount, primitiveCount);
    return true;
}

/// A vertex shader hands each stage its own coordinates, as they are.
void V3DDevice::PrepareStagesForVertexShader()
{
    // The device's current vertex shader is either a real handle or a vertex format code. With a
    // format code the fixed pipeline runs, and the stage settings of the caller must stay as they
    // are.
    if (!gpu::IsShaderHandle(m_pDevice->GetVertexShader()))
        return;
    // The settings are not put back after the draw. A later draw through the fixed pipeline has to
    // set its own coordinate indices and transform flags.
    for (int stage = 0; stage < gpu::kMaxStages; ++stage) {
        SetTextureCoordIndex(stage, stage);
        SetTextureTransformFlags(stage, gpu::kTransformDisable);
    }
}

void V3DDevice::CountDraw(int vertices, int primitives)
{
    m_frameCounts.iVertices += vertices;
    m_frameCounts.iPrimitives += primitives;
    ++m_frameCounts.iDraws;
}

// Without a device this is a success, so the matrix setters that build on it also work on a
// server.
bool V3DDevice::SetTransform(gpu::Transform transform, const V3DMATRIX4& matrix)
{
    return !m_pDevice || m_pDevice->SetTransform(transform, matrix.Data());
}

bool V3DDevice::SetWorldMatrix(const V3DMATRIX4& matrix)
{
    // The assignment inside the argument stores the matrix before the device sees it, so
    // GetWorldMatrix returns it even on a server or after a failed call. The view and projection
    // setters work the same way.
    return SetTransform(gpu::Transform::World, m_matWorld = matrix)
           || V3DFail("D3DDevice SetTransform D3DTS_WORLD Failure");
}

bool V3DDevice::SetViewMatrix(const V3DMATRIX4& matrix)
{
    return SetTransform(gpu::Transform::View, m_matView = matrix)
           || V3DFail("D3DDevice SetTransform D3DTS_VIEW Failure");
}

bool V3DDevice::SetProjectionMatrix(const V3DMATRIX4& matrix)
{
    return SetTransform(gpu::Transform::Projection, m_matProjection = matrix)
           || V3DFail("D3DDevice SetTransform D3DTS_PROJECT Failure");
}

bool V3DDevice::SetTextureMatrix(int stage, const V3DMATRIX4& matrix)
{
    // The stage is tested first, so a bad one fails on a server too. No copy is kept in this
    // class, which is why GetTextureMatrix has to ask the device.
    return (IsStage(stage) && SetTransform(gpu::TextureTransform(stage), matrix))
           || V3DFail("D3DDevice SetTextureMatrix Failure");
}

V3DMATRIX4 V3DDevice::GetTextureMatrix(int stage) const
{
    // Without a device, or for a stage that does not exist, the answer is the identity.
    return m_pDevice && IsStage(stage)
               ? std::bit_cast<V3DMATRIX4>(m_pDevice->GetTransform(gpu::TextureTransform(stage)))
               : g_matIdentity;
}

bool V3DDevice::SetIndexedVertexBlendMatrix(int index, const V3DMATRIX4& matrix)
{
    // Only a negative index is rejected here; the upper limit is left to the device.
    return (index >= 0 && SetTransform(gpu::BlendTransform(index), matrix))
           || V3DFail("V3DDevice::SetIndexedVertexBlendMatrix, failed to set %d blend matrix", index);
}

bool V3DDevice::SetClipPlane(const V3DVECTOR4& plane)
{
    return !m_pDevice || m_pDevice->SetClipPlane(0, std::bit_cast<gpu::Vector4>(plane));
}

V3DVECTOR4 V3DDevice::GetClipPlane() const
{
    return m_pDevice ? std::bit_cast<V3DVECTOR4>(m_pDevice->GetClipPlane(0)) : V3DVECTOR4();
}

bool V3DDevice::SetDeviceRenderState(gpu::RenderState state, gpu::StateValue value)
{
    // The device's own answer is not looked at: the result only says whether the state number
    // exists, and is the same on a server.
    if (m_pDevice && Exists(state))
        m_pDevice->SetRenderState(state, value);
    return Exists(state);
}

gpu::StateValue V3DDevice::GetDeviceRenderState(gpu::RenderState state) const
{
    return m_pDevice && Exists(state) ? m_pDevice->GetRenderState(state) : gpu::StateValue();
}

bool V3DDevice::SetFaceCull(gpu::Cull mode)
{
    // SetMaterial reads this value to restore culling after a two-sided material.
    m_cull = mode;
    // The range test relies on None being the first enumerator and CounterClockwise the last.
    return mode >= gpu::Cull::None && mode <= gpu::Cull::CounterClockwise
           && SetDeviceRenderState(Render::CullMode, mode);
}

bool V3DDevice::SetAmbient(V3DCOLOR color)
{
    return SetDeviceRenderState(Render::Ambient, m_clAmbient = color);
}

bool V3DDevice::SetLight(int index, const V3DLIGHTPARAM& light)
{
    // std::bit_cast makes the compiler check that both structs have the same size, but not that
    // their fields come in the same order, so the two must be changed together.
    return !m_pDevice || m_pDevice->SetLight(index, std::bit_cast<gpu::Light>(light));
}

bool V3DDevice::LightEnable(int index, bool enable)
{
    if (m_pDevice)
        m_pDevice->EnableLight(index, enable);
    return true;
}

bool V3DDevice::SetMaterial(const gpu::Material& material, bool twoSided)
{
    if (m_pDevice)
        m_pDevice->SetMaterial(material);
    // Writing m_cull for a one-sided material undoes the None that a two-sided one may have left.
    // Every material therefore sets the cull mode, and m_cull itself stays untouched.
    return SetDeviceRenderState(Render::CullMode, twoSided ? gpu::Cull::None : m_cull);
}

bool V3DDevice::SetFogEnable(bool enable)
{
    SetDeviceRenderState(Render::FogEnable, m_fog.bEnabled = enable);
    // Switching fog on returns to the kind last asked for in m_fog.bTable. Switching it off sets
    // both modes to None but keeps that choice.
    if (enable)
        return SetFogTableEnable(m_fog.bTable);
    return SetDeviceRenderState(Render::FogTableMode, gpu::FogMode::None) && SetFogVertEnable(false);
}

bool V3DDevice::SetFogTableEnable(bool enable)
{
    // The wish is stored even if the card has no table fog, so GetFogTableEnable tells what was
    // requested, not what is in effect.
    m_fog.bTable = enable;
    if (!enable || !GetCaps().tableFog)
        return SetFogVertEnable(true);
    // Turning vertex fog off leaves the table mode alone, so the Linear set just before survives.
    return SetDeviceRenderState(Render::FogTableMode, gpu::FogMode::Linear) && SetFogVertEnable(false);
}

bool V3DDevice::SetFogVertEnable(bool enable)
{
    // Table fog goes off before vertex fog comes on, so that the two are not active together.
    if (enable)
        SetDeviceRenderState(Render::FogTableMode, gpu::FogMode::None);
    return SetDeviceRenderState(Render::FogVertexMode, enable ? gpu::FogMode::Linear : gpu::FogMode::None);
}

bool V3DDevice::SetDeviceTextureStageState(int stage, Stage state, gpu::StateValue value)
{
    if (m_pDevice && Exists(stage, state))
        m_pDevice->SetStageState(stage, state, value);
    return Exists(stage, state);
}

gpu::StateValue V3DDevice::GetDeviceTextureStageState(int stage, Stage state) const
{
    return m_pDevice && Exists(stage, state) ? m_pDevice->GetStageState(stage, state) : gpu::StateValue();
}

gpu::TextureOp V3DDevice::GetOperation(int stage, Stage state) const
{
    // A server has no stage state to read, so Disable is given explicitly instead of converting an
    // empty value.
    return m_pDevice ? GetDeviceTextureStageState(stage, state).As<gpu::TextureOp>() : gpu::TextureOp::Disable;
}

bool V3DDevice::SetTexture(int stage, gpu::Texture* pTexture)
{
    // A null texture is passed on and unbinds the stage, which is how ClearTexture works. Unlike
    // the stage states, the stage number is not checked here.
    return !m_pDevice || m_pDevice->SetTexture(stage, pTexture);
}

bool V3DDevice::ClearTexture(int stage)
{
    return SetTexture(stage, nullptr) || V3DFail("V3DDevice::ClearTexture() Fail!");
}

bool V3DDevice::SetTextureColorOP(int stage, gpu::TextureOp op)
{
    return SetDeviceTextureStageState(stage, Stage::ColorOp, op);
}

bool V3DDevice::SetTextureColorArgs(int stage, gpu::TextureArg first, gpu::TextureArg second)
{
    // Both writes use the same stage, so a bad stage already fails at the first and no pair is
    // left half set.
    return SetDeviceTextureStageState(stage, Stage::ColorArg1, first)
           && SetDeviceTextureStageState(stage, Stage::ColorArg2, second);
}

bool V3DDevice::SetTextureAlphaOP(int stage, gpu::TextureOp op)
{
    return SetDeviceTextureStageState(stage, Stage::AlphaOp, op);
}

bool V3DDevice::SetTextureAlphaArgs(int stage, gpu::TextureArg first, gpu::TextureArg second)
{
    return SetDeviceTextureStageState(stage, Stage::AlphaArg1, first)
           && SetDeviceTextureStageState(stage, Stage::AlphaArg2, second);
}

bool V3DDevice::SetTextureResultArg(int stage, gpu::TextureArg result)
{
    return SetDeviceTextureStageState(stage, Stage::ResultArg, result);
}

bool V3DDevice::SetTextureAddress(int stage, gpu::TextureAddress u, gpu::TextureAddress v)
{
    return SetDeviceTextureStageState(stage, Stage::AddressU, u)
           && SetDeviceTextureStageState(stage, Stage::AddressV, v);
}

bool V3DDevice::SetTextureBumpMat(int stage, float m00, float m01, float m10, float m11)
{
    // As all four share the stage, either the whole matrix is written or none of it.
    return SetDeviceTextureStageState(stage, Stage::BumpEnvMat00, m00)
           && SetDeviceTextureStageState(stage, Stage::BumpEnvMat01, m01)
           && SetDeviceTextureStageState(stage, Stage::BumpEnvMat10, m10)
           && SetDeviceTextureStageState(stage, Stage::BumpEnvMat11, m11);
}

bool V3DDevice::SetTextureBumpScale(int stage, float scale)
{
    return SetDeviceTextureStageState(stage, Stage::BumpEnvLScale, scale);
}

bool V3DDevice::SetTextureBumpOffset(int stage, float offset)
{
    return SetDeviceTextureStageState(stage, Stage::BumpEnvLOffset, offset);
}

bool V3DDevice::SetTextureTransformFlags(int stage, std::uint32_t flags)
{
    return SetDeviceTextureStageState(stage, Stage::TextureTransformFlags, flags);
}

bool V3DDevice::SetTextureCoordIndex(int stage, std::uint32_t index)
{
    return SetDeviceTextureStageState(stage, Stage::TexCoordIndex, index);
}

std::uint32_t V3DDevice::GetTextureCoordIndex(int stage) const
{
    return GetDeviceTextureStageState(stage, Stage::TexCoordIndex).Bits();
}

bool V3DDevice::SetTextureFilterType(int stage, gpu::TextureFilter filter)
{
    // For Linear without trilinear filtering, the stage gets Linear for magnifying and shrinking
    // but Point between mip levels; with it, all three are Linear.
    const gpu::TextureFilter betweenLevels = g_pV3DConfig->m_bTrilinear ? filter : gpu::TextureFilter::Point;
    return SetDeviceTextureStageState(stage, Stage::MagFilter, filter)
           && SetDeviceTextureStageState(stage, Stage::MinFilter, filter)
           && SetDeviceTextureStageState(stage, Stage::MipFilter, betweenLevels);
}

bool V3DDevice::SetDeviceVertexShader(std::uint32_t handleOrFormatCode)
{
    // The same argument carries shader handles and format codes; PrepareStagesForVertexShader
    // later tells them apart with gpu::IsShaderHandle.
    return !m_pDevice || m_pDevice->SetVertexShader(handleOrFormatCode);
}

bool V3DDevice::SetDevicePixelShader(gpu::ShaderHandle shader)
{
    return !m_pDevice || m_pDevice->SetPixelShader(shader);
}

bool V3DDevice::ClearVertexShader()
{
    // The global is cleared together with the device's shader, so that it does not go on naming
    // one that is no longer set.
    g_pV3DCurVertexShader = nullptr;
    return SetDeviceVertexShader(V3DLayoutOf(V3DVT_POS_NORMAL_TEX1)->formatCode);
}

bool V3DDevice::ClearPixelShader()
{
    g_pV3DCurPixelShader = nullptr;
    // Handle 0 stands for no pixel shader.
    return SetDevicePixelShader(0);
}

bool V3DDevice::SetVertexShaderConstants(int firstRegister, const void* pData, int count)
{
    // Without a device the data is not read at all, and V3DFail is reached only when the device
    // refuses the constants.
    return !m_pDevice || m_pDevice->SetVertexShaderConstants(firstRegister, pData, count)
           || V3DFail("V3DDevice::SetVertexShaderConstants, failed to set vertex shader constants");
}

bool V3DDevice::SetPixelShaderConstants(int firstRegister, const void* pData, int count)
{
    return !m_pDevice || m_pDevice->SetPixelShaderConstants(firstRegister, pData, count)
           || V3DFail("V3DDevice::SetPixelShaderConstants, failed to set pixel shader constants");
}

bool V3DDevice::ClearStreamSource(int stream)
{
    // A null buffer with stride 0 detaches whatever the stream was bound to.
    return !m_pDevice || m_pDevice->SetStreamSource(stream, nullptr, 0);
}

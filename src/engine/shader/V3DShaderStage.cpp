#include "engine/shader/V3DShaderStage.h"

#include "engine/device/V3DDevice.h"
#include "engine/device/V3DTextureProxy.h"
#include "engine/texture/V3DTexture.h"

namespace {

constexpr V3DShaderStage::Operation kDefaultOperation;

} // namespace

void V3DShaderStage::ResetTextures(V3DStageTexture newKind, image::PixelFormat newFormat)
{
    textures.clear();
    pProxy = nullptr;
    kind = newKind;
    format = newFormat;
    m_nFrame = 0;
    m_frameStepMs.reset();
}

void V3DShaderStage::Tick(std::uint32_t timeMs)
{
    m_dwTimeMs = timeMs;
    if (kind == V3DStageTexture::Animation && iFrameIntervalMs > 0 && !textures.empty())
        StepFrames(timeMs);
}

void V3DShaderStage::StepFrames(std::uint32_t timeMs)
{
    const auto interval = static_cast<std::uint32_t>(iFrameIntervalMs);
    const std::uint32_t lastStep = m_frameStepMs.value_or(timeMs);
    const std::uint32_t steps = (timeMs - lastStep) / interval;
    m_nFrame = (m_nFrame + steps) % textures.size();
    m_frameStepMs = lastStep + steps * interval;
}

void V3DShaderStage::Appear(V3DDevice& device, int iStage, bool bPixelShader)
{
    device.SetTextureCoordIndex(iStage, 0);
    if (pProxy)
        pProxy->Appear(iStage);
    else if (V3DTexture* pTexture = GetTexture())
        pTexture->Appear(iStage);

    ApplySampling(device, iStage);
    ApplyCoordinates(device, iStage);
    if (!bPixelShader)
        ApplyOperations(device, iStage);
}

void V3DShaderStage::ApplySampling(V3DDevice& device, int iStage) const
{
    if (filter)
        device.SetTextureFilterType(iStage, *filter);
    if (address)
        device.SetTextureAddress(iStage, *address, *address);
    if (bumpMatrix) {
        const auto [m00, m01, m10, m11] = *bumpMatrix;
        device.SetTextureBumpMat(iStage, m00, m01, m10, m11);
    }
    if (bumpScale)
        device.SetTextureBumpScale(iStage, *bumpScale);
    if (bumpOffset)
        device.SetTextureBumpOffset(iStage, *bumpOffset);
}

void V3DShaderStage::ApplyCoordinates(V3DDevice& device, int iStage) const
{
    if (coordIndex)
        device.SetTextureCoordIndex(iStage, *coordIndex);

    if (!modifiers.empty()) {
        V3DMATRIX4 matrix = g_matIdentity;
        for (const V3DTexCoordModifier& modifier : modifiers)
            matrix *= modifier.MatrixAt(m_dwTimeMs);
        device.SetTextureTransformFlags(iStage, gpu::kTransformCount2);
        device.SetTextureMatrix(iStage, matrix);
    } else if (transform) {
        device.SetTextureTransformFlags(iStage, transform->flags);
        device.SetTextureMatrix(iStage, transform->matrix);
    }
}

void V3DShaderStage::ApplyOperations(V3DDevice& device, int iStage)
{
    m_savedColorOp = device.GetTextureColorOP(iStage);
    const Operation& colorArgs = color.op ? color : kDefaultOperation;
    device.SetTextureColorOP(iStage, color.op.value_or(gpu::TextureOp::Modulate));
    device.SetTextureColorArgs(iStage, colorArgs.arg1, colorArgs.arg2);

    m_savedAlphaOp = device.GetTextureAlphaOP(iStage);
    device.SetTextureAlphaOP(iStage, alpha.op.value_or(gpu::TextureOp::Disable));
    if (alpha.op)
        device.SetTextureAlphaArgs(iStage, alpha.arg1, alpha.arg2);

    if (resultArg)
        device.SetTextureResultArg(iStage, *resultArg);
}

void V3DShaderStage::Disappear(V3DDevice& device, int iStage, bool bPixelShader) const
{
    if (pProxy || !textures.empty())
        device.ClearTexture(iStage);

    UndoSampling(device, iStage);
    UndoCoordinates(device, iStage);
    if (!bPixelShader)
        UndoOperations(device, iStage);
}

void V3DShaderStage::UndoSampling(V3DDevice& device, int iStage) const
{
    if (filter)
        device.SetTextureFilterType(iStage, gpu::TextureFilter::Linear);
    if (address)
        device.SetTextureAddress(iStage, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    if (bumpMatrix)
        device.SetTextureBumpMat(iStage, 0.0f, 0.0f, 0.0f, 0.0f);
    if (bumpScale)
        device.SetTextureBumpScale(iStage, 0.0f);
    if (bumpOffset)
        device.SetTextureBumpOffset(iStage, 0.0f);
}

void V3DShaderStage::UndoCoordinates(V3DDevice& device, int iStage) const
{
    device.SetTextureCoordIndex(iStage, iStage);
    if (transform)
        device.SetTextureMatrix(iStage, g_matIdentity);
    if (transform || !modifiers.empty())
        device.SetTextureTransformFlags(iStage, gpu::kTransformDisable);
}

void V3DShaderStage::UndoOperations(V3DDevice& device, int iStage) const
{
    device.SetTextureColorOP(iStage, m_savedColorOp);
    if (color.op)
        device.SetTextureColorArgs(iStage, kDefaultOperation.arg1, kDefaultOperation.arg2);

    device.SetTextureAlphaOP(iStage, m_savedAlphaOp);
    if (alpha.op)
        device.SetTextureAlphaArgs(iStage, kDefaultOperation.arg1, kDefaultOperation.arg2);

    if (resultArg)
        device.SetTextureResultArg(iStage, gpu::TextureArg::Current);
}

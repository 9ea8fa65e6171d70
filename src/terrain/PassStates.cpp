/*
 * Small helpers that each set one group of device states: vertex shader constants, a texture
 * stage's coordinates, or the stage operations. They remember nothing, so what a call sets stays
 * on the device until it is set again.
 */
#include "terrain/PassStates.h"

void SetMatrixConstant(V3DDevice& device, int firstRegister, const V3DMATRIX4& matrix)
{
    // m4x4 takes one dot product with each register, so the matrix is transposed to put a column
    // in each.
    device.SetVertexShaderConstants(firstRegister, V3DTransposeMatrix(matrix).Data(), V3DMATRIX4::kSize);
}

void SetVectorConstant(V3DDevice& device, int reg, const V3DVECTOR4& vector)
{
    device.SetVertexShaderConstants(reg, &vector, 1);
}

void SetStageCoordinates(V3DDevice& device, int stage, std::uint32_t coordinates, const V3DMATRIX4& matrix,
                         std::uint32_t flags)
{
    device.SetTextureCoordIndex(stage, coordinates);
    device.SetTextureMatrix(stage, matrix);
    device.SetTextureTransformFlags(stage, flags);
}

void ResetStageCoordinates(V3DDevice& device, int stageCount)
{
    for (int stage = 0; stage < stageCount; ++stage) {
        device.SetTextureCoordIndex(stage, stage);
        // With the transform off, the stage's old matrix has no effect and can stay.
        device.SetTextureTransformFlags(stage, gpu::kTransformDisable);
    }
}

void ResetStageOperations(V3DDevice& device)
{
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate);
    device.SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
    device.SetTextureColorArgs(0, gpu::TextureArg::Texture, gpu::TextureArg::Current);
    device.SetTextureAlphaArgs(0, gpu::TextureArg::Texture, gpu::TextureArg::Current);
    device.SetTextureColorOP(1, gpu::TextureOp::Disable);
    device.SetTextureAlphaOP(1, gpu::TextureOp::Disable);
}

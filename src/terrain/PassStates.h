#pragma once

#include "engine/device/DeviceScopes.h"

// Steps that the passes of the land and of the water share.

/// Fills four vertex shader registers, the way `m4x4` reads them.
void SetMatrixConstant(V3DDevice& device, int firstRegister, const V3DMATRIX4& matrix);
void SetVectorConstant(V3DDevice& device, int reg, const V3DVECTOR4& vector);

/// `coordinates` is a set, or one of gpu::kCoordsFrom...; `flags` is of gpu::kTransform....
void SetStageCoordinates(V3DDevice& device, int stage, std::uint32_t coordinates, const V3DMATRIX4& matrix,
                         std::uint32_t flags = gpu::kTransformCount2);

/// Gives each of the first stages its own coordinate set, untransformed.
void ResetStageCoordinates(V3DDevice& device, int stageCount);

/// Stage 0 modulates, and is the last.
void ResetStageOperations(V3DDevice& device);

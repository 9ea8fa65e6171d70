#pragma once

#include "platform/gpu/pipeline/ProgramKey.h"
#include "platform/gpu/pipeline/Shader.h"

#include <string>

// The two halves of a program in GLSL 3.30. Whether fixed or a shader, the vertex half hands over the same values
// (vDiffuse, vSpecular, vFog and a vCoordinateN for each stage that wants one), so any two halves go together.
namespace gpu {

/// `shader` is the one that the key names, or null.
std::string WriteVertexSource(const ProgramKey& key, const VertexShader* shader);
std::string WritePixelSource(const ProgramKey& key, const PixelShader* shader);

/// What both halves begin with. `direction` is "out" or "in".
std::string WriteSharedSource(const ProgramKey& key, const char* direction);

} // namespace gpu

#pragma once

#include "platform/gpu/VertexFormat.h"
#include "platform/gpu/assembly/GlslTranslator.h"

namespace gpu {

// The shaders as the pipeline keeps them: the GLSL made from their assembly, and the inputs of a vertex shader.

struct VertexShader {
    VertexDeclaration declaration;
    assembly::VertexShaderGlsl glsl;
};

struct PixelShader {
    assembly::PixelShaderGlsl glsl;
};

} // namespace gpu

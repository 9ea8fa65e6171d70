#pragma once

#include "platform/gpu/VertexFormat.h"
#include "platform/gpu/assembly/GlslTranslator.h"

namespace gpu {

struct VertexShader {
    VertexDeclaration declaration;
    assembly::VertexShaderGlsl glsl;
};

struct PixelShader {
    assembly::PixelShaderGlsl glsl;
};

} // namespace gpu

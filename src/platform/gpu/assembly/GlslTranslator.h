#pragma once

#include "platform/gpu/assembly/ShaderCode.h"

#include <string>

// Turns a shader into GLSL 3.30 functions. They declare no input, output or uniform: the program that wraps them
// defines, before them, the accessors named below, and calls the entry point from its `main`.
namespace gpu::assembly {

/// Defines `void RunVertexShader()` and the `vec4` globals that it fills: oPos, oFog, oPts, oD0, oD1, oT0 to oT7.
/// What the shader does not write stays (0, 0, 0, 1), but oD0 white, oD1 zero, and oFog.x and oPts.x 1. Nothing is
/// clamped. It needs:
///
///     vec4 InputN()                  for each bit N of `inputs`
///     vec4 Constant(int index)       only asked for 0 to 255
struct VertexShaderGlsl {
    std::string source;
    unsigned inputs = 0;
    unsigned coordinatesWritten = 0; ///< a bit for each of oT0 to oT7
    bool writesFog = false;
    bool writesPointSize = false;

    /// One more than the highest constant that it can read: all of them when it indexes them.
    int constantCount = 0;
};

/// Defines `vec4 RunPixelShader()`, the colour, within 0 to 1. It may discard, and may write gl_FragDepth. It needs:
///
///     vec4 Input0(), Input1()        the diffuse and the specular colour
///     vec4 Constant(int index)       0 to 7; the shader clamps them
///     vec4 CoordinateN()             for each bit N of `coordinates`: all four, as interpolated
///     vec3 LookupN()                 for the same: where a fixed stage would read, so divided when it is projected
///     vec4 SampleN(vec3 at)          for each bit N of `samplers`; a flat texture ignores z
///     vec4 BumpMatrix(int stage)     when `usesBump`: m00, m01, m10, m11
///     vec2 BumpLuminance(int stage)  when `usesBump`: scale, offset
struct PixelShaderGlsl {
    std::string source;
    unsigned coordinates = 0;
    unsigned samplers = 0;
    bool usesBump = false;
};

VertexShaderGlsl TranslateVertexShader(const ShaderCode& code);
PixelShaderGlsl TranslatePixelShader(const ShaderCode& code);

} // namespace gpu::assembly

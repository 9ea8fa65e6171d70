#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A vertex or pixel shader between its text, its token stream and its GLSL. The enums have the stream's numbers.
namespace gpu::assembly {

inline constexpr int kVertexInputCount = 16;
inline constexpr int kVertexConstantCount = 256;
inline constexpr int kPixelConstantCount = 8;
inline constexpr int kCoordinateSetCount = 8;

enum class ShaderKind { Vertex, Pixel };

/// Vertex shaders 1.0 and 1.1, pixel shaders 1.0 to 1.4.
struct Version {
    ShaderKind kind = ShaderKind::Vertex;
    int major = 1;
    int minor = 1;

    bool IsPixel() const { return kind == ShaderKind::Pixel; }
    bool IsPixel14() const { return IsPixel() && minor == 4; }
    bool IsKnown() const { return major == 1 && minor >= 0 && minor <= (IsPixel() ? 4 : 1); }
};

// clang-format off
enum class Opcode : std::uint16_t {
    Nop, Mov, Add, Sub, Mad, Mul, Rcp, Rsq, Dp3, Dp4, Min, Max, Slt, Sge, Exp, Log, Lit, Dst, Lrp, Frc,
    M4x4, M4x3, M3x4, M3x3, M3x2,
    TexCoord = 64, TexKill, Tex, TexBem, TexBemL, TexReg2Ar, TexReg2Gb,
    TexM3x2Pad, TexM3x2Tex, TexM3x3Pad, TexM3x3Tex,
    TexM3x3Spec = 76, TexM3x3VSpec, ExpP, LogP, Cnd, Def,
    TexReg2Rgb, TexDp3Tex, TexM3x2Depth, TexDp3, TexM3x3, TexDepth, Cmp, Bem,
    Phase = 0xFFFD,
};
// clang-format on

enum class RegisterFile : std::uint8_t {
    Temporary,
    Input,
    Constant,
    Address,           ///< in a vertex shader
    Texture = Address, ///< in a pixel shader
    RasterOutput,      ///< position, fog, point size
    ColorOutput,
    CoordinateOutput,
};

enum RasterOutputIndex { kPositionOutput, kFogOutput, kPointSizeOutput };

enum class SourceModifier : std::uint8_t {
    None,
    Negate,
    Bias,
    NegatedBias,
    SignedScale,
    NegatedSignedScale,
    Complement,
    Double,
    NegatedDouble,
    DivideByZ,
    DivideByW,
};

struct Register {
    RegisterFile file = RegisterFile::Temporary;
    int index = 0;
};

struct Destination : Register {
    static constexpr unsigned kAllComponents = 0xF;

    unsigned writeMask = kAllComponents; ///< x is bit 0
    int shift = 0;                       ///< the result is scaled by 2 to this power
    bool saturate = false;
};

struct Source : Register {
    static constexpr unsigned kInOrder = 0xE4;

    unsigned swizzle = kInOrder; ///< two bits a component, x lowest
    SourceModifier modifier = SourceModifier::None;
    bool relative = false; ///< a0.x is added to the index
};

struct Instruction {
    Opcode opcode = Opcode::Nop;
    bool coissued = false; ///< runs together with the instruction before it
    Destination destination;
    std::array<Source, 3> sources;
    std::array<float, 4> values{}; ///< of a `def`
};

/// Whatever DecodeShader gives is valid: every instruction and register exists in its version.
struct ShaderCode {
    Version version;
    std::vector<Instruction> instructions;
};

std::vector<std::uint32_t> EncodeShader(const ShaderCode& code);

/// Nothing for a stream that is cut short or corrupt. What follows the end token is ignored.
std::optional<ShaderCode> DecodeShader(std::span<const std::uint32_t> tokens);

} // namespace gpu::assembly

#pragma once

#include <cstdint>
#include <vector>

namespace gpu {

// A format code tells the fixed pipeline what a vertex of stream 0 holds, in the order of these bits.
// Codes are even, which tells them from shader handles.
inline constexpr std::uint32_t kVertexXYZ = 0x002;
inline constexpr std::uint32_t kVertexXYZRHW = 0x004; ///< already in the target's pixels, with 1 / w
inline constexpr std::uint32_t kVertexXYZB1 = 0x006;  ///< a position and 1 to 4 blend words
inline constexpr std::uint32_t kVertexXYZB2 = 0x008;
inline constexpr std::uint32_t kVertexXYZB3 = 0x00A;
inline constexpr std::uint32_t kVertexXYZB4 = 0x00C;
inline constexpr std::uint32_t kVertexPositionMask = 0x00E;
inline constexpr std::uint32_t kVertexNormal = 0x010;
inline constexpr std::uint32_t kVertexPointSize = 0x020;
inline constexpr std::uint32_t kVertexDiffuse = 0x040;
inline constexpr std::uint32_t kVertexSpecular = 0x080;
inline constexpr std::uint32_t kVertexTex1 = 0x100; ///< 1 to 4 pairs of texture coordinates
inline constexpr std::uint32_t kVertexTex2 = 0x200;
inline constexpr std::uint32_t kVertexTex3 = 0x300;
inline constexpr std::uint32_t kVertexTex4 = 0x400;
inline constexpr std::uint32_t kVertexTexCountMask = 0xF00;
inline constexpr std::uint32_t kVertexBlendIndices = 0x1000; ///< the last blend word is four index bytes

/// An odd number that names a shader of a device; 0 is none.
using ShaderHandle = std::uint32_t;

constexpr bool IsShaderHandle(std::uint32_t handleOrFormatCode)
{
    return (handleOrFormatCode & 1) != 0;
}

enum class ElementType : std::uint8_t {
    Float1,
    Float2,
    Float3,
    Float4,
    Color, ///< a packed colour, read as (red, green, blue, alpha) from 0 to 1
    Bytes, ///< four bytes in memory order, read as 0 to 255
};

/// The input registers in which a format code's fields arrive. A vertex shader may number its own as it likes.
inline constexpr int kInputPosition = 0;
inline constexpr int kInputBlendWeights = 1;
inline constexpr int kInputBlendIndices = 2;
inline constexpr int kInputNormal = 3;
inline constexpr int kInputPointSize = 4;
inline constexpr int kInputDiffuse = 5;
inline constexpr int kInputSpecular = 6;
inline constexpr int kInputTexCoord0 = 7;
inline constexpr int kInputCount = 16;

/// Feeds the register v<input> of a vertex shader from a stream.
struct VertexElement {
    int stream = 0;
    int input = 0;
    ElementType type = ElementType::Float3;

    friend bool operator==(const VertexElement&, const VertexElement&) = default;
};

/// The elements of one stream lie one after another in its vertices, in the order in which they are listed.
using VertexDeclaration = std::vector<VertexElement>;

/// What a format code stands for; empty when it is no valid code.
VertexDeclaration DeclarationOfFormat(std::uint32_t formatCode);

int SizeOf(ElementType type);

} // namespace gpu

#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

// Data files and scripts hold the numbers of these enums, so they never change.

namespace gpu {

/// The 32-bit word that a state holds: a flag, a number, a colour, an enum or the bits of a float.
class StateValue {
public:
    constexpr StateValue() = default;
    constexpr StateValue(float value) : m_dwBits(std::bit_cast<std::uint32_t>(value)) {}

    template <class T>
    requires std::integral<T> || std::is_enum_v<T>
    constexpr StateValue(T value) : m_dwBits(static_cast<std::uint32_t>(value)) {}

    constexpr std::uint32_t Bits() const { return m_dwBits; }

    template <class T>
    constexpr T As() const
    {
        if constexpr (std::same_as<T, float>)
            return std::bit_cast<float>(m_dwBits);
        else
            return static_cast<T>(m_dwBits);
    }

    friend constexpr bool operator==(StateValue, StateValue) = default;

private:
    std::uint32_t m_dwBits = 0;
};

/// Each with what it holds and its default. Other numbers below `kRenderStateCount` are only stored.
enum class RenderState : std::uint32_t {
    ZEnable = 7,                    ///< true
    ZWriteEnable = 14,              ///< true
    AlphaTestEnable = 15,           ///< false
    SrcBlend = 19,                  ///< Blend::One
    DestBlend = 20,                 ///< Blend::Zero
    CullMode = 22,                  ///< Cull::CounterClockwise
    ZFunc = 23,                     ///< Compare::LessEqual
    AlphaRef = 24,                  ///< 0 to 255: 0
    AlphaFunc = 25,                 ///< Compare::Always
    DitherEnable = 26,              ///< false; only stored
    AlphaBlendEnable = 27,          ///< false
    FogEnable = 28,                 ///< false
    SpecularEnable = 29,            ///< false
    FogColor = 34,                  ///< colour: 0
    FogTableMode = 35,              ///< FogMode::None; fog for each pixel, which wins over the vertex mode
    FogStart = 36,                  ///< float: 0
    FogEnd = 37,                    ///< float: 1
    FogDensity = 38,                ///< float: 1; linear fog does not read it
    ZBias = 47,                     ///< 0 to 16, towards the eye: 0
    TextureFactor = 60,             ///< colour: 0xFFFFFFFF
    Lighting = 137,                 ///< true
    Ambient = 139,                  ///< colour: 0
    FogVertexMode = 140,            ///< FogMode::None
    LocalViewer = 142,              ///< true
    NormalizeNormals = 143,         ///< false
    VertexBlend = 151,              ///< VertexBlend::Disable
    ClipPlaneEnable = 152,          ///< bit 0 for plane 0: 0
    PointSize = 154,                ///< float: 1
    PointSizeMin = 155,             ///< float: 0
    PointSpriteEnable = 156,        ///< false
    PointScaleEnable = 157,         ///< false
    PointScaleA = 158,              ///< float: 1
    PointScaleB = 159,              ///< float: 0
    PointScaleC = 160,              ///< float: 0
    PointSizeMax = 166,             ///< float: kMaxPointSize
    IndexedVertexBlendEnable = 167, ///< false
    ColorWriteEnable = 168,         ///< kWriteAll
};
inline constexpr std::uint32_t kRenderStateCount = 256;

/// Each with what it holds and its default. Other numbers below `kStageStateCount` are only stored.
enum class StageState : std::uint32_t {
    ColorOp = 1,      ///< TextureOp::Modulate on stage 0, Disable on the others
    ColorArg1 = 2,    ///< TextureArg::Texture
    ColorArg2 = 3,    ///< TextureArg::Current
    AlphaOp = 4,      ///< TextureOp::SelectArg1 on stage 0, Disable on the others
    AlphaArg1 = 5,    ///< TextureArg::Texture
    AlphaArg2 = 6,    ///< TextureArg::Current
    BumpEnvMat00 = 7, ///< float: 0, as are the next three
    BumpEnvMat01 = 8,
    BumpEnvMat10 = 9,
    BumpEnvMat11 = 10,
    TexCoordIndex = 11,         ///< a coordinate set, plus one of kCoordsFrom...: the stage's own number
    AddressU = 13,              ///< TextureAddress::Wrap
    AddressV = 14,              ///< TextureAddress::Wrap
    MagFilter = 16,             ///< TextureFilter::Point
    MinFilter = 17,             ///< TextureFilter::Point
    MipFilter = 18,             ///< TextureFilter::None
    BumpEnvLScale = 22,         ///< float: 0
    BumpEnvLOffset = 23,        ///< float: 0
    TextureTransformFlags = 24, ///< kTransform...: kTransformDisable
    ResultArg = 28,             ///< TextureArg::Current, or Temp
};
inline constexpr std::uint32_t kStageStateCount = 32;

enum class Compare : std::uint32_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class Blend : std::uint32_t {
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColor = 9,
    InvDestColor = 10,
    SrcAlphaSat = 11,
    BothSrcAlpha = 12,    ///< as the source factor, sets both: SrcAlpha and InvSrcAlpha
    BothInvSrcAlpha = 13, ///< likewise InvSrcAlpha and SrcAlpha
};

/// Names the triangles that are dropped, as they appear on the screen.
enum class Cull : std::uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };

enum class FogMode : std::uint32_t { None = 0, Linear = 3 };

/// How many weights a vertex carries; one more matrix takes what they leave of 1.
enum class VertexBlend : std::uint32_t { Disable = 0, Weights1 = 1, Weights2 = 2, Weights3 = 3, Weights0 = 256 };

/// The bits of `RenderState::ColorWriteEnable`.
inline constexpr std::uint32_t kWriteRed = 1;
inline constexpr std::uint32_t kWriteGreen = 2;
inline constexpr std::uint32_t kWriteBlue = 4;
inline constexpr std::uint32_t kWriteAlpha = 8;
inline constexpr std::uint32_t kWriteAll = 15;

enum class TextureOp : std::uint32_t {
    Disable = 1,
    SelectArg1 = 2,
    SelectArg2 = 3,
    Modulate = 4,
    Modulate2X = 5,
    Modulate4X = 6,
    Add = 7,
    AddSigned = 8,
    AddSigned2X = 9,
    Subtract = 10,
    AddSmooth = 11,
    BlendDiffuseAlpha = 12,
    BlendTextureAlpha = 13,
    BlendFactorAlpha = 14,
    BlendTextureAlphaPM = 15,
    BlendCurrentAlpha = 16,
    PreModulate = 17,
    ModulateAlphaAddColor = 18,
    ModulateColorAddAlpha = 19,
    ModulateInvAlphaAddColor = 20,
    ModulateInvColorAddAlpha = 21,
    BumpEnvMap = 22,
    BumpEnvMapLuminance = 23,
    DotProduct3 = 24,
    MultiplyAdd = 25,
    Lerp = 26,
};

/// A source, to which the two modifiers may be added with `|`.
enum class TextureArg : std::uint32_t {
    Diffuse = 0,
    Current = 1,
    Texture = 2,
    Factor = 3,
    Specular = 4,
    Temp = 5,
    SelectMask = 0x0F,
    Complement = 0x10,
    AlphaReplicate = 0x20,
};

constexpr TextureArg operator|(TextureArg a, TextureArg b)
{
    return static_cast<TextureArg>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr TextureArg operator&(TextureArg a, TextureArg b)
{
    return static_cast<TextureArg>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}

/// The border is transparent black.
enum class TextureAddress : std::uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5 };

/// The last three draw as `Linear`.
enum class TextureFilter : std::uint32_t { None = 0, Point, Linear, Anisotropic, FlatCubic, GaussianCubic };

/// The high word of `StageState::TexCoordIndex`: coordinates made from a camera-space vector.
inline constexpr std::uint32_t kCoordsFromVertex = 0;
inline constexpr std::uint32_t kCoordsFromNormal = 0x10000;
inline constexpr std::uint32_t kCoordsFromPosition = 0x20000;
inline constexpr std::uint32_t kCoordsFromReflection = 0x30000;
inline constexpr std::uint32_t kCoordSetMask = 0xFFFF;

/// `StageState::TextureTransformFlags`: how many coordinates leave the stage's matrix, and whether the last divides.
inline constexpr std::uint32_t kTransformDisable = 0;
inline constexpr std::uint32_t kTransformCount1 = 1;
inline constexpr std::uint32_t kTransformCount2 = 2;
inline constexpr std::uint32_t kTransformCount3 = 3;
inline constexpr std::uint32_t kTransformCount4 = 4;
inline constexpr std::uint32_t kTransformProjected = 256;

enum class Transform : std::uint32_t { View = 2, Projection = 3, Texture0 = 16, World = 256 };

constexpr Transform TextureTransform(int stage)
{
    return static_cast<Transform>(static_cast<int>(Transform::Texture0) + stage);
}

/// A matrix of the blending palette. Number 0 is the world matrix itself.
constexpr Transform BlendTransform(int index)
{
    return static_cast<Transform>(static_cast<int>(Transform::World) + index);
}

} // namespace gpu

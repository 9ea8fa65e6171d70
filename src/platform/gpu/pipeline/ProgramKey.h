#pragma once

#include "platform/gpu/States.h"
#include "platform/gpu/Types.h"
#include "platform/gpu/VertexFormat.h"

namespace gpu {

struct PipelineState;

enum class TextureKind : std::uint8_t { None, Flat, Cube };
enum class CoordinateSource : std::uint8_t { Unused, Vertex, Normal, Position, Reflection };
enum class FogSource : std::uint8_t { None, PixelDepth, VertexDepth, SpecularAlpha, VertexShader };

/// The colour half or the alpha half of a texture stage.
struct Combiner {
    TextureOp operation = TextureOp::Disable;
    TextureArg first = TextureArg::Current;
    TextureArg second = TextureArg::Current;

    bool ReadsTexture() const;
    bool IsBump() const { return operation == TextureOp::BumpEnvMap || operation == TextureOp::BumpEnvMapLuminance; }
    friend bool operator==(const Combiner&, const Combiner&) = default;
};

struct StageKey {
    Combiner color;
    Combiner alpha;
    bool writesTemp = false;

    TextureKind texture = TextureKind::None; ///< also where one is bound but never read
    bool mirrorsUOnce = false;
    bool mirrorsVOnce = false;

    CoordinateSource source = CoordinateSource::Unused;
    std::uint8_t coordinateSet = 0;
    std::uint8_t transformedCount = 0; ///< 0 without a matrix
    std::uint8_t divisor = 0;          ///< the coordinate that divides the others, counted from 1; or 0

    friend bool operator==(const StageKey&, const StageKey&) = default;
};

/// What of a device's state decides the text of its program. States that make no difference are left at their
/// defaults here, so that they do not multiply the programs.
struct ProgramKey {
    static ProgramKey From(const PipelineState& state, bool drawsPoints);

    bool HasVertexShader() const { return IsShaderHandle(vertexShaderOrFormat); }
    bool FormatHas(std::uint32_t field) const { return !HasVertexShader() && (vertexShaderOrFormat & field) != 0; }
    bool IsPretransformed() const
    {
        return !HasVertexShader() && (vertexShaderOrFormat & kVertexPositionMask) == kVertexXYZRHW;
    }

    friend bool operator==(const ProgramKey&, const ProgramKey&) = default;

    struct Hash {
        std::size_t operator()(const ProgramKey& key) const;
    };

    std::uint32_t vertexShaderOrFormat = 0;
    ShaderHandle pixelShader = 0;
    Compare alphaTest = Compare::Always;
    std::array<StageKey, kMaxStages> stages;

    std::uint8_t blendedMatrices = 0; ///< 0 without vertex blending
    bool indexedBlending = false;
    bool normalizes = false;
    bool localViewer = false;

    bool lit = false;
    bool specular = false;
    std::uint8_t lightCount = 0;
    std::uint8_t spotLights = 0;        ///< a bit for each slot
    std::uint8_t directionalLights = 0; ///< likewise

    FogSource fog = FogSource::None;
    bool clips = false;
    bool points = false;
    bool scalesPoints = false;
    bool pointSprites = false;

    std::array<std::uint8_t, 2> padding{}; ///< named, so that the bytes can be hashed
};

} // namespace gpu

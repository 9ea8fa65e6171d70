/*
 * Boils a PipelineState down to the key that picks a program, so that states which need the same
 * text can share one. From copies the shader handles first, because later choices ask the key
 * whether it has a vertex shader or a pretransformed format. Lights and blending are looked at
 * only for fixed vertices that still need transforming. Stages are filled either from what the
 * pixel shader uses or from the fixed combiners.
 */
#include "platform/gpu/pipeline/ProgramKey.h"

#include "platform/gpu/pipeline/PipelineState.h"

#include <algorithm>
#include <string_view>

namespace gpu {
namespace {

constexpr std::uint8_t kHomogeneousCoordinate = 4;

const VertexElement* FindInput(const VertexDeclaration& declaration, int input)
{
    const auto found = std::ranges::find(declaration, input, &VertexElement::input);
    return found == declaration.end() ? nullptr : &*found;
}

// Brings settings with the same effect to one form: SelectArg2 of a texture becomes SelectArg1 of
// it, with Current as the unused second argument. The result never has Disable as its operation,
// which would make WriteStages stop at this stage.
Combiner ReadCombiner(const PipelineState& state, int stage, StageState operation, StageState first, StageState second)
{
    const Combiner set{state.Get<TextureOp>(stage, operation), state.Get<TextureArg>(stage, first),
                       state.Get<TextureArg>(stage, second)};
    Combiner plain = set;
    if (set.operation == TextureOp::SelectArg1 || set.operation == TextureOp::PreModulate)
        plain.second = TextureArg::Current;
    if (set.operation == TextureOp::SelectArg2)
        plain = {TextureOp::SelectArg1, set.second};

    // Testing plain rather than set keeps an ignored second argument that names the texture from
    // counting as a read.
    const bool passesCurrent = set.operation == TextureOp::Disable || (plain.ReadsTexture() && !state.textures[stage]);
    return passesCurrent ? Combiner{TextureOp::SelectArg1} : plain;
}

void ChooseSampler(const PipelineState& state, int stage, StageKey& key)
{
    if (!state.textures[stage])
        return;
    key.texture = state.textures[stage]->IsCube() ? TextureKind::Cube : TextureKind::Flat;
    key.mirrorsUOnce = state.Get<TextureAddress>(stage, StageState::AddressU) == TextureAddress::MirrorOnce;
    key.mirrorsVOnce = state.Get<TextureAddress>(stage, StageState::AddressV) == TextureAddress::MirrorOnce;
}

CoordinateSource SourceOf(std::uint32_t coordinateIndex)
{
    // The low bits hold a coordinate set and the rest say how coordinates are generated. Other
    // values fall back to Vertex.
    switch (coordinateIndex & ~kCoordSetMask) {
    case kCoordsFromNormal: return CoordinateSource::Normal;
    case kCoordsFromPosition: return CoordinateSource::Position;
    case kCoordsFromReflection: return CoordinateSource::Reflection;
    default: return CoordinateSource::Vertex;
    }
}

void ChooseCoordinates(const PipelineState& state, int stage, ProgramKey& program)
{
    const auto index = state.Get<std::uint32_t>(stage, StageState::TexCoordIndex);
    const auto flags = state.Get<std::uint32_t>(stage, StageState::TextureTransformFlags);
    const auto count = static_cast<std::uint8_t>(flags & ~kTransformProjected);
    const bool projected = (flags & kTransformProjected) != 0;

    StageKey& key = program.stages[stage];
    key.source = CoordinateSource::Vertex;
    if (program.HasVertexShader()) {
        // No matrix is recorded here, only the division. A count of 0 or 1 names no usable
        // divisor, so the fourth coordinate serves.
        if (projected)
            key.divisor = count > kTransformCount1 ? count : kHomogeneousCoordinate;
        return;
    }

    key.coordinateSet = static_cast<std::uint8_t>(index & kCoordSetMask);
    // Pretransformed vertices keep their set as it stands, with no generation, matrix or division.
    if (program.IsPretransformed())
        return;
    key.source = SourceOf(index);
    key.transformedCount = count;
    // A projected count of 3 gives transformedCount 3 and divisor 3, while a count of 1 leaves the
    // divisor at 0.
    if (projected && count > kTransformCount1)
        key.divisor = count;
}

void ChooseFixedStages(const PipelineState& state, ProgramKey& program)
{
    bool premodulated = false;
    for (int stage = 0; stage < kMaxStages; ++stage) {
        // Later stages keep their defaults, so leftover settings past the end make no new
        // programs.
        if (state.Get<TextureOp>(stage, StageState::ColorOp) == TextureOp::Disable)
            return;

        StageKey& key = program.stages[stage];
        key.color = ReadCombiner(state, stage, StageState::ColorOp, StageState::ColorArg1, StageState::ColorArg2);
        key.alpha = ReadCombiner(state, stage, StageState::AlphaOp, StageState::AlphaArg1, StageState::AlphaArg2);
        key.writesTemp = state.Get<TextureArg>(stage, StageState::ResultArg) == TextureArg::Temp;
        // A PreModulate in the stage before multiplies by this stage's texel, so the texture
        // counts even if neither combiner here reads it.
        if (state.textures[stage] && (premodulated || key.color.ReadsTexture() || key.alpha.ReadsTexture())) {
            ChooseSampler(state, stage, key);
            ChooseCoordinates(state, stage, program);
        }
        premodulated = key.color.operation == TextureOp::PreModulate || key.alpha.operation == TextureOp::PreModulate;
    }
}

void ChooseShaderStages(const PipelineState& state, ProgramKey& program)
{
    const assembly::PixelShaderGlsl& shader = state.pixelShader->glsl;
    for (int stage = 0; stage < kMaxStages; ++stage) {
        // Both masks hold a bit for each stage. They are tested apart, so a stage can have a
        // sampler without coordinates, or the reverse.
        if (shader.samplers >> stage & 1)
            ChooseSampler(state, stage, program.stages[stage]);
        if (shader.coordinates >> stage & 1)
            ChooseCoordinates(state, stage, program);
    }
}

/// Blending is left on by callers while they draw plain vertices, so it counts only as far as the format goes.
void ChooseBlending(const PipelineState& state, ProgramKey& key)
{
    const auto mode = state.Get<VertexBlend>(RenderState::VertexBlend);
    if (mode == VertexBlend::Disable)
        return;

    const VertexElement* weights = FindInput(state.declaration, kInputBlendWeights);
    const int carried = weights ? SizeOf(weights->type) / SizeOf(ElementType::Float1) : 0;
    const int wanted = mode == VertexBlend::Weights0 ? 0 : static_cast<int>(mode);
    key.indexedBlending =
        state.Get<bool>(RenderState::IndexedVertexBlendEnable) && FindInput(state.declaration, kInputBlendIndices);
    // There is one more matrix than weights: a mode that wants 3 on vertices that carry 2 gives
    // min(3, 2) + 1 = 3. With indices but no weights it is 1.
    if (weights || key.indexedBlending)
        key.blendedMatrices = static_cast<std::uint8_t>(std::min(wanted, carried) + 1);
}

void ChooseLights(const PipelineState& state, ProgramKey& key)
{
    key.lit = state.Get<bool>(RenderState::Lighting);
    if (!key.lit)
        return;
    state.ForEachActiveLight([&](int slot, const Light& light) {
        // A directional light in slot 0 and a spot light in slot 1 give lightCount 2,
        // directionalLights 1 and spotLights 2. Another type sets neither bit.
        ++key.lightCount;
        key.spotLights |= (light.type == LightType::Spot) << slot;
        key.directionalLights |= (light.type == LightType::Directional) << slot;
    });
}

FogSource ChooseFog(const PipelineState& state, const ProgramKey& key)
{
    if (!state.Get<bool>(RenderState::FogEnable))
        return FogSource::None;
    // Table fog is tested first, so it wins even under a vertex shader.
    if (state.Get<FogMode>(RenderState::FogTableMode) != FogMode::None)
        return FogSource::PixelDepth;
    if (key.HasVertexShader())
        return FogSource::VertexShader;
    if (key.IsPretransformed() || state.Get<FogMode>(RenderState::FogVertexMode) == FogMode::None)
        return FogSource::SpecularAlpha;
    return FogSource::VertexDepth;
}

} // namespace

bool Combiner::ReadsTexture() const
{
    const auto isTexture = [](TextureArg arg) { return (arg & TextureArg::SelectMask) == TextureArg::Texture; };
    return isTexture(first) || isTexture(second) || IsBump() || operation == TextureOp::BlendTextureAlpha
           || operation == TextureOp::BlendTextureAlphaPM;
}

ProgramKey ProgramKey::From(const PipelineState& state, bool drawsPoints)
{
    ProgramKey key;
    key.vertexShaderOrFormat = state.vertexShaderOrFormat;
    key.pixelShader = state.pixelShaderHandle;
    key.specular = state.Get<bool>(RenderState::SpecularEnable);
    key.fog = ChooseFog(state, key);
    // Only the lowest bit counts, as the state holds a single clipPlane.
    key.clips = !key.IsPretransformed() && (state.Get<std::uint32_t>(RenderState::ClipPlaneEnable) & 1);
    key.points = drawsPoints;
    key.pointSprites = drawsPoints && state.Get<bool>(RenderState::PointSpriteEnable);
    // With the test off the key stays at Always, whatever AlphaFunc says.
    if (state.Get<bool>(RenderState::AlphaTestEnable))
        key.alphaTest = state.Get<Compare>(RenderState::AlphaFunc);

    if (!key.HasVertexShader() && !key.IsPretransformed()) {
        key.normalizes = state.Get<bool>(RenderState::NormalizeNormals);
        key.localViewer = state.Get<bool>(RenderState::LocalViewer);
        key.scalesPoints = drawsPoints && state.Get<bool>(RenderState::PointScaleEnable);
        ChooseBlending(state, key);
        ChooseLights(state, key);
    }

    if (state.pixelShader)
        ChooseShaderStages(state, key);
    else
        ChooseFixedStages(state, key);
    return key;
}

std::size_t ProgramKey::Hash::operator()(const ProgramKey& key) const
{
    // Padding bytes may differ between equal keys and would give them different hashes. A new
    // field that brings in unnamed padding fails to build here.
    static_assert(std::has_unique_object_representations_v<ProgramKey>);
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(&key), sizeof key});
}

} // namespace gpu

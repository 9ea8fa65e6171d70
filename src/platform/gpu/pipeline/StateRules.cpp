/*
 * Describes render states and stage states as data: the first value, the aspects that a change
 * touches, and a test for the values allowed. Small predicates over raw bits come first, and two
 * tables indexed by state refer to them. RuleOf looks a state up without a range check, which is
 * why StateKeeper checks the state beforehand. InitialStageState puts the defaults that depend on
 * the stage in front of those in the table.
 */
#include "platform/gpu/pipeline/StateRules.h"

#include "platform/gpu/Types.h"

#include <initializer_list>
#include <utility>

namespace gpu {
namespace {

// Both ends are included. Whatever lies between them passes too, so this suits only enums without
// gaps in that range.
template <auto First, auto Last>
bool IsBetween(std::uint32_t value)
{
    return value >= StateValue(First).Bits() && value <= StateValue(Last).Bits();
}

template <auto... Allowed>
bool IsOneOf(std::uint32_t value)
{
    return ((StateValue(value) == Allowed) || ...);
}

bool IsVertexBlend(std::uint32_t value)
{
    // Weights0 is tested by itself, apart from the run from Disable to Weights3.
    return IsBetween<VertexBlend::Disable, VertexBlend::Weights3>(value) || IsOneOf<VertexBlend::Weights0>(value);
}

bool IsArgument(std::uint32_t value)
{
    // Modifiers may be added to a selector, so they are masked off before the range test: Texture
    // with Complement is judged as Texture. An unknown higher bit survives the mask and makes the
    // value too large.
    constexpr StateValue kModifiers = TextureArg::Complement | TextureArg::AlphaReplicate;
    return IsBetween<TextureArg::Diffuse, TextureArg::Temp>(value & ~kModifiers.Bits());
}

bool IsCoordinateSource(std::uint32_t value)
{
    // One number holds two things: the bits under kCoordSetMask name a coordinate set, and the
    // rest says where the coordinates come from. Both must be in range, so set 0 with the
    // reflection source passes, while set kMaxStages fails with every source.
    return (value & kCoordSetMask) < kMaxStages && (value & ~kCoordSetMask) <= kCoordsFromReflection;
}

bool IsTransformFlags(std::uint32_t value)
{
    // The projected flag may accompany a count, so it is taken off before the comparison. The flag
    // alone leaves 0 and passes.
    return (value & ~kTransformProjected) <= kTransformCount4;
}

// These fix the template arguments once, which gives the tables plain function pointers to store.
constexpr auto kIsCompare = IsBetween<Compare::Never, Compare::Always>;
constexpr auto kIsBlend = IsBetween<Blend::Zero, Blend::BothInvSrcAlpha>;
constexpr auto kIsCull = IsBetween<Cull::None, Cull::CounterClockwise>;
// Only None and Linear pass, so SetRenderState refuses any other fog mode.
constexpr auto kIsFogMode = IsOneOf<FogMode::None, FogMode::Linear>;
constexpr auto kIsOperation = IsBetween<TextureOp::Disable, TextureOp::Lerp>;
constexpr auto kIsAddress = IsBetween<TextureAddress::Wrap, TextureAddress::MirrorOnce>;
constexpr auto kIsFilter = IsBetween<TextureFilter::None, TextureFilter::GaussianCubic>;
// A stage may write its result to these two only, a narrower choice than IsArgument gives for
// reading.
constexpr auto kIsResult = IsOneOf<TextureArg::Current, TextureArg::Temp>;

template <class State, std::size_t Count>
constexpr std::array<StateRule, Count> Tabulate(std::initializer_list<std::pair<State, StateRule>> rules)
{
    std::array<StateRule, Count> table;
    // The fill gives a state missing from the list a blank rule, with no aspect and no test. Rules
    // are then placed by state number, so the order of the list does not matter. As the tables are
    // constexpr, a state at or beyond Count stops the build.
    table.fill({});
    for (const auto& [state, rule] : rules)
        table[static_cast<std::size_t>(state)] = rule;
    return table;
}

// A row holds the first value, the aspects to note and the test; without a test every value
// passes. States that shape the program's text note ProgramChoice, while those it reads as numbers
// note a narrower aspect: AlphaFunc is of the first kind, AlphaRef of the second. FogDensity notes
// nothing, as linear fog has no density.
constexpr auto kRenderRules = Tabulate<RenderState, kRenderStateCount>({
    {RenderState::ZEnable, {true, Aspect::Depth}},
    {RenderState::ZWriteEnable, {true, Aspect::Depth}},
    {RenderState::ZFunc, {Compare::LessEqual, Aspect::Depth, kIsCompare}},
    {RenderState::ZBias, {0, Aspect::Raster}},
    {RenderState::CullMode, {Cull::CounterClockwise, Aspect::Raster, kIsCull}},
    {RenderState::AlphaBlendEnable, {false, Aspect::Blend}},
    {RenderState::SrcBlend, {Blend::One, Aspect::Blend, kIsBlend}},
    {RenderState::DestBlend, {Blend::Zero, Aspect::Blend, kIsBlend}},
    {RenderState::ColorWriteEnable, {kWriteAll, Aspect::Blend}},
    {RenderState::AlphaTestEnable, {false, Aspect::ProgramChoice}},
    {RenderState::AlphaFunc, {Compare::Always, Aspect::ProgramChoice, kIsCompare}},
    {RenderState::AlphaRef, {0, Aspect::AlphaRef}},
    {RenderState::TextureFactor, {0xFFFFFFFF, Aspect::Factor}},
    {RenderState::FogEnable, {false, Aspect::ProgramChoice}},
    {RenderState::FogTableMode, {FogMode::None, Aspect::ProgramChoice, kIsFogMode}},
    {RenderState::FogVertexMode, {FogMode::None, Aspect::ProgramChoice, kIsFogMode}},
    {RenderState::FogColor, {0, Aspect::Fog}},
    {RenderState::FogStart, {0.0f, Aspect::Fog}},
    {RenderState::FogEnd, {1.0f, Aspect::Fog}},
    {RenderState::FogDensity, {1.0f}},
    {RenderState::Lighting, {true, Aspect::ProgramChoice}},
    {RenderState::SpecularEnable, {false, Aspect::ProgramChoice}},
    {RenderState::LocalViewer, {true, Aspect::ProgramChoice}},
    {RenderState::NormalizeNormals, {false, Aspect::ProgramChoice}},
    {RenderState::Ambient, {0, Aspect::Material}},
    {RenderState::VertexBlend, {VertexBlend::Disable, Aspect::ProgramChoice, IsVertexBlend}},
    {RenderState::IndexedVertexBlendEnable, {false, Aspect::ProgramChoice}},
    {RenderState::ClipPlaneEnable, {0, Aspect::ProgramChoice}},
    {RenderState::PointSpriteEnable, {false, Aspect::ProgramChoice}},
    {RenderState::PointScaleEnable, {false, Aspect::ProgramChoice}},
    {RenderState::PointSize, {1.0f, Aspect::Points}},
    {RenderState::PointSizeMin, {0.0f, Aspect::Points}},
    {RenderState::PointSizeMax, {kMaxPointSize, Aspect::Points}},
    {RenderState::PointScaleA, {1.0f, Aspect::Points}},
    {RenderState::PointScaleB, {0.0f, Aspect::Points}},
    {RenderState::PointScaleC, {0.0f, Aspect::Points}},
});

// The first values of ColorOp, AlphaOp and TexCoordIndex do not hold for every stage, so defaults
// must be read through InitialStageState and not from here.
constexpr auto kStageRules = Tabulate<StageState, kStageStateCount>({
    {StageState::ColorOp, {TextureOp::Disable, Aspect::ProgramChoice, kIsOperation}},
    {StageState::ColorArg1, {TextureArg::Texture, Aspect::ProgramChoice, IsArgument}},
    {StageState::ColorArg2, {TextureArg::Current, Aspect::ProgramChoice, IsArgument}},
    {StageState::AlphaOp, {TextureOp::Disable, Aspect::ProgramChoice, kIsOperation}},
    {StageState::AlphaArg1, {TextureArg::Texture, Aspect::ProgramChoice, IsArgument}},
    {StageState::AlphaArg2, {TextureArg::Current, Aspect::ProgramChoice, IsArgument}},
    {StageState::ResultArg, {TextureArg::Current, Aspect::ProgramChoice, kIsResult}},
    {StageState::BumpEnvMat00, {0.0f, Aspect::Bump}},
    {StageState::BumpEnvMat01, {0.0f, Aspect::Bump}},
    {StageState::BumpEnvMat10, {0.0f, Aspect::Bump}},
    {StageState::BumpEnvMat11, {0.0f, Aspect::Bump}},
    {StageState::BumpEnvLScale, {0.0f, Aspect::Bump}},
    {StageState::BumpEnvLOffset, {0.0f, Aspect::Bump}},
    {StageState::TexCoordIndex, {0, Aspect::ProgramChoice, IsCoordinateSource}},
    {StageState::TextureTransformFlags, {kTransformDisable, Aspect::ProgramChoice, IsTransformFlags}},
    // Mirror-once is done in the program.
    {StageState::AddressU, {TextureAddress::Wrap, Aspect::Samplers | Aspect::ProgramChoice, kIsAddress}},
    {StageState::AddressV, {TextureAddress::Wrap, Aspect::Samplers | Aspect::ProgramChoice, kIsAddress}},
    {StageState::MagFilter, {TextureFilter::Point, Aspect::Samplers, kIsFilter}},
    {StageState::MinFilter, {TextureFilter::Point, Aspect::Samplers, kIsFilter}},
    {StageState::MipFilter, {TextureFilter::None, Aspect::Samplers, kIsFilter}},
});

} // namespace

const StateRule& RuleOf(RenderState state)
{
    return kRenderRules[static_cast<std::size_t>(state)];
}

const StateRule& RuleOf(StageState state)
{
    return kStageRules[static_cast<std::size_t>(state)];
}

StateValue InitialStageState(int stage, StageState state)
{
    // Each stage starts with the coordinate set of its own number: stage 3 reads set 3.
    if (state == StageState::TexCoordIndex)
        return stage;
    // Only stage 0 starts switched on, with Modulate for colour and SelectArg1 for alpha. Later
    // stages fall through to the table, where both operations are Disable.
    if (stage == 0 && state == StageState::ColorOp)
        return TextureOp::Modulate;
    if (stage == 0 && state == StageState::AlphaOp)
        return TextureOp::SelectArg1;
    return RuleOf(state).initial;
}

} // namespace gpu

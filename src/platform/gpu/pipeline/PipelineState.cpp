/*
 * Gives a fresh state its starting values, taken from the state rules and identity matrices, and
 * maps a transform number to the matrix that holds it.
 */
#include "platform/gpu/pipeline/PipelineState.h"

#include "platform/gpu/pipeline/StateRules.h"

#include <utility>

namespace gpu {

PipelineState::PipelineState()
{
    for (std::uint32_t state = 0; state < kRenderStateCount; ++state)
        renderStates[state] = RuleOf(RenderState{state}).initial;
    for (int stage = 0; stage < kMaxStages; ++stage) {
        for (std::uint32_t state = 0; state < kStageStateCount; ++state)
            stageStates[stage][state] = InitialStageState(stage, StageState{state});
    }
    palette.fill(kIdentity);
    textureMatrices.fill(kIdentity);
}

const Matrix* PipelineState::FindTransform(Transform transform) const
{
    const auto distanceFrom = [=](Transform first) {
        return static_cast<std::uint32_t>(transform) - static_cast<std::uint32_t>(first);
    };
    if (transform == Transform::View)
        return &view;
    if (transform == Transform::Projection)
        return &projection;
    // The difference is unsigned, so a number below World wraps to a huge value and fails the same
    // size check as one past the palette.
    if (const std::uint32_t index = distanceFrom(Transform::World); index < palette.size())
        return &palette[index];
    if (const std::uint32_t stage = distanceFrom(Transform::Texture0); stage < textureMatrices.size())
        return &textureMatrices[stage];
    return nullptr;
}

Matrix* PipelineState::FindTransform(Transform transform)
{
    // The cast is sound because this overload runs only on a state that is not const.
    return const_cast<Matrix*>(std::as_const(*this).FindTransform(transform));
}

} // namespace gpu

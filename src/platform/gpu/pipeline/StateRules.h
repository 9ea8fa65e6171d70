#pragma once

#include "platform/gpu/States.h"
#include "platform/gpu/pipeline/Aspect.h"

namespace gpu {

/// What there is to know about one render state or stage state.
struct StateRule {
    StateValue initial;
    Aspect affects = Aspect::None;
    bool (*accepts)(std::uint32_t value) = nullptr; ///< null: every value
};

/// The state must be below its count.
const StateRule& RuleOf(RenderState state);
const StateRule& RuleOf(StageState state);

StateValue InitialStageState(int stage, StageState state);

} // namespace gpu

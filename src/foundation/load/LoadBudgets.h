#pragma once

#include "foundation/load/LoadAccount.h"

/// What opening a stage may spend on the work that its files ask of the host, with all its scenes, flocks, ornaments
/// and grass and their models. The starter stage spends a small part of each; a stage whose files ask for more opens
/// without what would overrun it, within a few seconds.
inline constexpr LoadAccount::Budget kStageLoadBudget{
    .processorNs = 3'000'000'000, .bytes = std::size_t{1} << 30, .models = 4'096};

/// The same for opening a dancer, with her parts.
inline constexpr LoadAccount::Budget kDancerLoadBudget{
    .processorNs = 2'000'000'000, .bytes = std::size_t{512} << 20, .models = 1'024};

#pragma once

#include "foundation/load/LoadAccount.h"

/// What opening a stage may spend on the work that its files ask of the host, with all its scenes, flocks, ornaments
/// and grass and their models. The starter stage spends a small part of each (no script time, 4 MB of pictures, the 9
/// birds of its flock); a stage whose files ask for more opens without what would overrun it, within a few seconds. A
/// model costs the host about 1 to 3 ms to make outside its scripts, so the models bound that work to a second or two.
inline constexpr LoadAccount::Budget kStageLoadBudget{
    .processorNs = 3'000'000'000, .bytes = std::size_t{512} << 20, .models = 512};

/// The same for opening a dancer, with her parts. The starter dancer is one model of 1.2 MB of pictures; the memory
/// leaves room for a picture of the largest size, which holds some 160 MB while it is made.
inline constexpr LoadAccount::Budget kDancerLoadBudget{
    .processorNs = 2'000'000'000, .bytes = std::size_t{256} << 20, .models = 64};

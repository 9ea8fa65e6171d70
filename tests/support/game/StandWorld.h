#pragma once

#include "support/scene/world/SmallWorld.h"

/// The smallest world with one ornament: a white stand, 4 x 4 across the origin and 1 high, whose box the stage can
/// hit and whose top takes shadows. The fog begins beyond it.
struct StandWorld : SmallWorld {
    static constexpr std::uint32_t kStandId = 7;

    StandWorld();

    void Write(const TempProgramFolder& folder) const;
};

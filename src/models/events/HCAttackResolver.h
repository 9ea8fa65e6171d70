#pragma once

#include "foundation/math/V3DVector.h"

#include <string_view>
#include <vector>

/// Who attacks whom.
struct HCAttackContext {
    int iAttacker = 0;
    int iTarget = 0;
    V3DVECTOR3 vTargetPoint;
    bool bAtPoint = false;
};

struct HCAttackResult {
    bool bHit = false;
    std::size_t nDelayIndex = 0; ///< which of the event's delays a hit brings
};

/// Nobody fights on a dance floor: every attack goes through, and the results stay as the player's owner gave them.
inline bool ResolveAttack(std::string_view /*path*/, int /*iDivisions*/, const HCAttackContext&,
                          std::vector<HCAttackResult>&)
{
    return true;
}

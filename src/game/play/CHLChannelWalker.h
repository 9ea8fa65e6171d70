#pragma once

#include "foundation/text/VString.h"

#include <cstdint>
#include <optional>
#include <vector>

class CHLTrackSet;

/// Follows the chart's first blank channel and its effect channels as the song goes on. Positions are in cells.
class CHLChannelWalker {
public:
    /// Takes at most one block from each channel.
    void Walk(CHLTrackSet& tracks, int iPos);
    void StopAllEffects();

    /// Where the running blank block ends.
    std::optional<int> GetBlankEnd() const { return m_blankEnd; }
    void LeaveBlank() { m_blankEnd.reset(); }

private:
    struct RunningEffect {
        int iEndPos = 0;
        VString strName;
        int iFadeOut = 0;
    };

    void StopEffectsEndedBy(int iPos);

    std::optional<int> m_blankEnd;
    std::vector<RunningEffect> m_aEffects;
};

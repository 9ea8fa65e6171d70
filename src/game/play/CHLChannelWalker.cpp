/*
 * Keeps a cursor in each channel moving with the song: Walk takes the block that has been reached,
 * notes where a blank ends, and starts or stops stage effects. Positions must not go back during a
 * run, since the cursors only step forward.
 */
#include "game/play/CHLChannelWalker.h"

#include "chart/CHLTrackSet.h"
#include "foundation/math/VRounding.h"
#include "game/GameServices.h"

namespace {

/// Steps over the channel's next block once it is reached, and gives it when the channel is heard.
template <class Block>
const Block* TakeReachedBlock(const CHLTrackSet& tracks, int iChannel, int iPos)
{
    auto* pChannel = tracks.GetChannel<CHLChannelOf<Block>>(iChannel);
    const Block* pBlock = pChannel ? pChannel->GetBlock(pChannel->GetCurrentBlock()) : nullptr;
    if (!pBlock || iPos < pBlock->m_iStart)
        return nullptr;
    // The cursor moves on even when the channel is not heard, so that its old blocks do not play
    // late once it is.
    pChannel->SetCurrentBlock(pChannel->GetCurrentBlock() + 1);
    return tracks.IsPlayed(*pChannel) ? pBlock : nullptr;
}

int EndOf(const CHLDataBlock& block)
{
    return TruncateToInt(static_cast<double>(block.m_iStart) + block.m_iLength);
}

} // namespace

void CHLChannelWalker::Walk(CHLTrackSet& tracks, int iPos)
{
    if (const auto* pBlank = TakeReachedBlock<CHLBlankBlock>(tracks, 0, iPos))
        m_blankEnd = EndOf(*pBlank);

    // Ended effects stop first; otherwise a stop could shut off an effect of the same name that
    // starts on this very cell.
    StopEffectsEndedBy(iPos);
    for (int i = 0; i < tracks.GetChannelCount(CHLChannelKind::Effect); ++i) {
        if (const auto* pEffect = TakeReachedBlock<CHLEffectBlock>(tracks, i, iPos)) {
            GamePlaySceneGfx(pEffect->m_strName, true, pEffect->m_iFadeIn);
            m_aEffects.push_back({EndOf(*pEffect), pEffect->m_strName, pEffect->m_iFadeOut});
        }
    }
}

void CHLChannelWalker::StopAllEffects()
{
    StopEffectsEndedBy(INT_MAX);
}

void CHLChannelWalker::StopEffectsEndedBy(int iPos)
{
    // The end is exclusive: an effect at 96 with length 48 is stopped at 144.
    const auto hasEnded = [iPos](const RunningEffect& effect) { return effect.iEndPos <= iPos; };
    for (const RunningEffect& effect : m_aEffects) {
        if (hasEnded(effect))
            GamePlaySceneGfx(effect.strName, false, effect.iFadeOut);
    }
    std::erase_if(m_aEffects, hasEnded);
}

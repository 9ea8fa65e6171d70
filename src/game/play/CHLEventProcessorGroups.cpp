/*
 * Takes a dancer's CHLGroupCycle from phase to phase, one step at a time, when the position
 * reaches iNextPos. A waiting cycle asks the script for a group and hands its keys to the input
 * controller. A bar later the stored result decides whether the action is danced, and some key
 * types add a second action before the cycle waits again. Results arrive through OnKeyResult: one
 * that comes before the judgement point is kept for it, one that comes after finishes the group at
 * once. Dances go through PlayActionEx, which keeps count of the couple specials.
 */
#include "foundation/log/VLogOutput.h"
#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "game/player/CHLPlayData.h"
#include "game/script/CHLLuaScript.h"

// The round of key groups. A group opens, is judged on the bar line one bar later, and is then danced for its length.

namespace {

using Phase = CHLGroupCycle::Phase;

/// From the judgement point to the special action.
constexpr int kSpecialDelay = 2 * kCellsPerBar;

/// Longer than any song, and short enough to add to a position.
constexpr int kMostBars = 1 << 16;

// CoupleSpecial is left out because no second action follows it. IsCoupleSpecial adds it back,
// since its dances are counted too.
bool HasSpecialAction(CHLKeyType type)
{
    return type == CHLKeyType::ReadySpecial || type == CHLKeyType::EndSpecial;
}

bool IsCoupleSpecial(int iActTable, CHLKeyType type)
{
    return CHLSequenceData::IsCoupleKind(iActTable) && (HasSpecialAction(type) || type == CHLKeyType::CoupleSpecial);
}

/// Leaves the judgement point, for the special action or for the next group.
void FinishGroup(CHLGroupCycle& cycle, bool bDanced)
{
    const bool bSpecial = bDanced && HasSpecialAction(cycle.eKeyType);
    cycle.ePhase = bSpecial ? Phase::SpecialPending : Phase::Waiting;
    // Both ways lead to the same next group. With iBars 4, a group opened at bar 10 is judged at
    // bar 11 and the next one opens at bar 15: either 11 + 4 directly, or the special action at
    // bar 13 and then the 4 - 2 bars that PlaySpecialAction adds.
    cycle.iNextPos += bSpecial ? kSpecialDelay : cycle.iGroupLength;
    if (bDanced && !bSpecial)
        cycle.bActionPlayed = true;
}

} // namespace

bool CHLEventProcessor::PlayAtCurTime(CHLPlayData& data, int iPos)
{
    if (iPos < 0 || iPos == m_iLastPos)
        return true;

    // Comes before the test of iNextPos, so that a blank is left on time even when no step of the
    // cycle is due.
    if (const std::optional<int> end = m_channels.GetBlankEnd(); end && m_iPlayTime > m_tempo.CellsToTime(*end))
        m_channels.LeaveBlank();
    if (iPos < data.GetCycle().iNextPos)
        return true;

    switch (data.GetCycle().ePhase) {
    // During a blank the cycle keeps waiting and iNextPos stays where it is.
    case Phase::Waiting: return m_channels.GetBlankEnd() || OpenGroup(data);
    case Phase::Open: ReachJudgementPoint(data); break;
    case Phase::SpecialPending: PlaySpecialAction(data); break;
    case Phase::AwaitingResult: break;
    }
    return true;
}

bool CHLEventProcessor::OpenGroup(CHLPlayData& data)
{
    CHLGroupCycle& cycle = data.GetCycle();
    cycle.eResult = CHLKeyResult::None;
    cycle.iReversedKeys = cycle.iHiddenKeys = 0;

    const std::optional<CHLKeyAct> act = m_pScript->GetKeyAct(data.GetPlayerId());
    // The phase is still Waiting and iNextPos has not moved, so the script is asked again at the
    // next cell.
    if (!act) {
        VLogOutput(kLogError, "CHLEventProcessor::PlayAtCurTime, failed to get key act!");
        return false;
    }

    // Counts from the planned cell and not from the current one, so a late tick does not push the
    // later groups off the bar line.
    const int start = cycle.iNextPos;
    cycle.ePhase = Phase::Open;
    cycle.iNextPos = start + kCellsPerBar;
    cycle.iGroupLength = std::clamp(act->iBars, 0, kMostBars) * kCellsPerBar;

    std::optional<CHLKeyList> keys;
    // There is no sequence yet: iKeyIndex holds the number of keys, and the input controller picks
    // the action while they are typed.
    if (act->eKeyType == CHLKeyType::FreeOrder) {
        cycle.eKeyType = CHLKeyType::FreeOrder;
        keys = CHLKeyList::Unknown(act->iKeyIndex);
    } else if (keys = SetNextAction(data, *act); !keys) {
        VLogOutput(kLogError,
                   "CHLEventProcessor::PlayAtCurTime, failed to set next action! KeyTable:%d, Key:%d, ActTable:%d, "
                   "Action:%d, Key type:%d",
                   act->iKeyTable, act->iKeyIndex, act->iActTable, act->iActIndex, static_cast<int>(act->eKeyType));
    }

    // No result would ever come for a group that does not open, so it is passed over.
    if (keys && keys->GetCount() > 0 && m_pInput
        && m_pInput->SetKeys(*keys, cycle.iReversedKeys, cycle.iHiddenKeys, act->iKeyTable, act->eKeyType, false))
        m_pInput->SetGroupStart(start);
    else
        FinishGroup(cycle, false);
    // Only a failed lookup gives false; a group that the controller refuses is passed over and
    // still gives true.
    return keys.has_value();
}

std::optional<CHLEventProcessor::ActionInfo> CHLEventProcessor::GetActionInfo(int iKeyTable, int iKeyIndex,
                                                                              int iActTable, int iActIndex) const
{
    if (!m_pSequences || iActIndex == CHLSequenceData::kNone)
        return std::nullopt;

    const ActionInfo info{m_pSequences->GetKeyRecord(iKeyTable, iKeyIndex),
                          m_pSequences->GetActionRecord(iActTable, iActIndex, true)};
    return info.pKeys && info.pAction ? std::optional(info) : std::nullopt;
}

std::optional<CHLKeyList> CHLEventProcessor::SetNextAction(CHLPlayData& data, const CHLKeyAct& act)
{
    const std::optional<ActionInfo> info = GetActionInfo(act.iKeyTable, act.iKeyIndex, act.iActTable, act.iActIndex);
    if (!info)
        return std::nullopt;

    CHLGroupCycle& cycle = data.GetCycle();
    cycle.nextAction = *info->pAction;
    if (HasSpecialAction(act.eKeyType)) {
        const bool bReady = act.eKeyType == CHLKeyType::ReadySpecial;
        const int id = data.GetPlayerId();
        const auto scripted = bReady ? m_pScript->GetSpecReadyAction(id) : m_pScript->GetSpecEndAction(id);
        if (!scripted)
            return std::nullopt;

        // A ready action leads up to the table's, a closing one follows it.
        cycle.specialAction = *scripted;
        if (bReady)
            std::swap(cycle.nextAction, cycle.specialAction);
    }

    // Written once every lookup has succeeded, as the cycle's key type decides how PlayActionEx
    // counts the dance.
    cycle.iActTable = act.iActTable;
    cycle.iActIndex = act.iActIndex;
    cycle.eKeyType = act.eKeyType;
    cycle.bActionPlayed = false;
    return *info->pKeys;
}

void CHLEventProcessor::ReachJudgementPoint(CHLPlayData& data)
{
    CHLGroupCycle& cycle = data.GetCycle();
    // iNextPos stays on the bar line, and OnKeyResult finishes the group from there, so a late
    // answer does not delay the next group.
    if (cycle.eResult == CHLKeyResult::None) {
        cycle.ePhase = Phase::AwaitingResult;
        return;
    }

    // OnBeatKey sends no offset above fUpper, so the lower bound is enough here. A success at or
    // below it ends the group without a dance.
    const bool bDanced = cycle.eResult == CHLKeyResult::Success && cycle.fResultOffset > m_missBounds.fLower;
    if (bDanced)
        PlayAtSongTempo(data, cycle.nextAction);
    FinishGroup(cycle, bDanced);
}

void CHLEventProcessor::PlaySpecialAction(CHLPlayData& data)
{
    CHLGroupCycle& cycle = data.GetCycle();
    if (CHLSequenceData::IsCoupleKind(cycle.iActTable))
        ++cycle.iSpecialsDue;
    PlayAtSongTempo(data, cycle.specialAction);
    cycle.ePhase = Phase::Waiting;
    cycle.iNextPos += cycle.iGroupLength - kSpecialDelay;
}

bool CHLEventProcessor::OnKeyResult(const Judgement& judgement)
{
    CHLPlayData* pData = FindPlayData(judgement.iPlayerId);
    // The result is dropped here before the cycle or the script has seen it.
    if (m_eState != State::Playing || !pData)
        return false;

    CHLGroupCycle& cycle = pData->GetCycle();
    cycle.eResult = judgement.eResult;
    cycle.fResultOffset = judgement.fOffset;
    // Has to come before the dance below, which PlayActionEx skips when as many specials have been
    // played as are due.
    if (IsCoupleSpecial(judgement.iActTable, cycle.eKeyType))
        ++cycle.iSpecialsDue;

    const bool bSuccess = judgement.eResult == CHLKeyResult::Success;
    if (bSuccess)
        m_pScript->Success(judgement.iPlayerId, judgement.fOffset, judgement.iExtensions > 0, cycle.eKeyType);
    else
        m_pScript->Miss(judgement.iPlayerId, cycle.eKeyType);

    // An early result waits for the judgement point.
    if (cycle.ePhase == Phase::AwaitingResult) {
        const bool bDanced = bSuccess && m_missBounds.Contain(judgement.fOffset);
        // A free-order group clears bActionPlayed only when a typed key finds a sequence, and with
        // it an action.
        if (bDanced && !cycle.bActionPlayed)
            PlayAtSongTempo(*pData, cycle.nextAction);
        FinishGroup(cycle, bDanced);
    }
    return true;
}

bool CHLEventProcessor::ShowBlankHint()
{
    const CHLPlayData* pData = GetLocalPlayData();
    return pData && m_pScript->ShowBlankHint(pData->GetPlayerId());
}

void CHLEventProcessor::PlayAtSongTempo(CHLPlayData& data, const CHLActionRecord& action)
{
    // An action that has no speed for this tempo is left out, and the group still finishes as
    // danced.
    if (const std::optional<float> speed = action.GetSpeedAt(m_tempo.dBPM))
        PlayActionEx(data, action.strName, *speed);
}

bool CHLEventProcessor::PlayAction(int iPlayerId, const char* szAction, float fSpeed)
{
    CHLPlayData* pData = FindPlayData(iPlayerId);
    return pData && PlayActionEx(*pData, szAction, fSpeed);
}

bool CHLEventProcessor::PlayActionEx(CHLPlayData& data, const char* szAction, float fSpeed)
{
    CHLGroupCycle& cycle = data.GetCycle();
    const bool bCouple = IsCoupleSpecial(cycle.iActTable, cycle.eKeyType);
    // A couple special that is not due counts as done, and the model is left alone.
    if (bCouple && cycle.iSpecialsPlayed >= cycle.iSpecialsDue)
        return true;
    if (!data.PlayModelAction(szAction, fSpeed, m_iActionBlendTime))
        return false;

    // Counted only after the model has taken the action, so one that fails to start stays due.
    if (bCouple) {
        data.FaceStart();
        data.PullBackFast();
        ++cycle.iSpecialsPlayed;
    } else {
        data.FaceDance();
    }
    return true;
}

/*
 * Turns a dancer's key presses into a verdict on the open group and sends it to the event
 * processor. The processor opens a group with SetKeys and then SetGroupStart; OnKey matches the
 * direction keys and times the beat key, while Tick extends or misses a group that got no answer.
 * Judge reports the outcome and closes the group, and presses are then ignored until the next
 * SetKeys. A key count of 0 marks the closed state.
 */
#include "game/play/CHLInputController.h"

#include "foundation/random/VRandom.h"
#include "foundation/time/VTime.h"
#include "game/play/CHLEventProcessor.h"
#include "game/player/CHLPlayData.h"

namespace {

/// A beat key that comes more beats before the bar line than this is not meant for it.
constexpr float kEarliestOffset = -2.0f;

} // namespace

CHLInputController::CHLInputController(CHLEventProcessor& processor, CHLPlayData& data)
    : m_processor(processor), m_data(data)
{
}

// Free-order groups may take every sequence again after this, since m_aUsed is emptied only here.
// The test switch is kept.
void CHLInputController::Reset()
{
    m_record = {};
    m_progress = m_snapshot = {};
    m_bNewGroup = false;
    m_aOtherCandidates.clear();
    m_aUsed.clear();
}

bool CHLInputController::SetKeys(const CHLKeyList& keys, int iReversedCount, int iHiddenCount, int iKeyTable,
                                 CHLKeyType eKeyType, bool bEntered)
{
    const int count = keys.GetCount();
    // Tested before anything is changed, so a refused list leaves the former state as it was.
    if (count > kMaxGroupKeys)
        return false;

    m_iKeyTable = iKeyTable;
    m_eKeyType = eKeyType;
    m_record.SetKeys(keys);
    m_record.ResetEntered();
    m_progress = {count, 0, bEntered ? ~KeyFlags() : KeyFlags()};
    // Reversed keys go first and hidden ones get what is left, so no key is both. Of 4 keys with 3
    // reversed and 2 hidden asked for, only 1 is hidden.
    iReversedCount = std::min(iReversedCount, count);
    ChooseModifiers(iReversedCount, std::min(iHiddenCount, count - iReversedCount));

    m_eLastResult = CHLKeyResult::None;
    m_iExtensions = 0;
    m_bChanged = m_bNewGroup = true;
    m_iCandidate = CHLSequenceData::kNone;
    m_aOtherCandidates.assign(eKeyType == CHLKeyType::FreeOrder ? CHLSequenceData::kMaxMatches - 1 : 0, keys);
    return true;
}

/// Each key draws one of the places that are left: the first ones hide it, the next ones reverse it.
void CHLInputController::ChooseModifiers(int iReversedCount, int iHiddenCount)
{
    m_reversed = m_hidden = {};
    for (int i = 0; i < m_progress.iKeyCount; ++i) {
        // Drawing from the keys that are left makes the counts come out exactly. With 4 keys, 1
        // hidden and 1 reversed, place 0 hides the first key, 1 reverses it, and 2 or 3 leave it
        // plain.
        const int place = VRand() % (m_progress.iKeyCount - i);
        if (place < iHiddenCount) {
            m_hidden.set(i);
            --iHiddenCount;
        } else if (place - iHiddenCount < iReversedCount) {
            m_reversed.set(i);
            --iReversedCount;
        }
    }
}

void CHLInputController::SetGroupStart(int iPos)
{
    // The same cell that OpenGroup puts in iNextPos; Tick has to move both together.
    m_record.SetPos(iPos + kCellsPerBar);
}

void CHLInputController::CloseGroup()
{
    m_progress.iKeyCount = m_progress.iEnteredCount = 0;
    m_record.ResetEntered();
    m_aOtherCandidates.clear();
    m_bChanged = true;
}

void CHLInputController::TakeSnapshot()
{
    m_snapshot = m_progress;
    m_record.SetShownKeys(m_record.GetKeys());
    m_bChanged = false;
}

bool CHLInputController::OnKey(int iKey, std::uint32_t dwTick)
{
    if (m_progress.iKeyCount == 0)
        return true;

    // Comes before the test for completeness, because the beat key is what answers a complete
    // group. Further direction keys are then ignored.
    if (iKey == kBeatKey) {
        OnBeatKey(dwTick);
        return true;
    }
    if (IsComplete())
        return true;
    if (m_eKeyType == CHLKeyType::FreeOrder)
        return OnFreeOrderKey(iKey);

    // A wrong key is not tried as a new first key: for the keys 1 2 3, typing 1 1 leaves nothing
    // entered.
    if (iKey == m_record.GetKeys()[m_progress.iEnteredCount])
        AcceptKey(iKey);
    else
        RestartEntry();
    return true;
}

void CHLInputController::OnBeatKey(std::uint32_t dwTick)
{
    // The processor takes no result while paused, and would wait for ever for that of a group that closed meanwhile.
    if (m_processor.GetState() != CHLEventProcessor::State::Playing)
        return;

    const CHLTempoGrid& tempo = m_processor.GetTempo();
    // Goes back to the moment of the press, so that the delay in handling it does not count. The
    // unsigned difference holds even when the millisecond counter wraps.
    const std::int64_t pressed = m_processor.GetPlayTime() - CHLTempoGrid::MsToTime(VGetMilliSecond32() - dwTick);
    const std::int64_t due = tempo.CellsToTime(m_record.GetPos() / kCellsPerBeat * kCellsPerBeat);
    // At 120 BPM a beat lasts 500 ms, so a press 100 ms before the bar line gives -0.2.
    const auto offset = static_cast<float>(tempo.TimeToBeats(pressed - due));
    if (offset < kEarliestOffset || offset > m_processor.GetMissBounds().fUpper)
        return;

    if (!IsComplete() && !m_bTestSwitch) {
        Judge(CHLKeyResult::WrongKeys);
        return;
    }
    // Only a success uses a sequence up; one that was missed can be offered again.
    if (m_eKeyType == CHLKeyType::FreeOrder && m_iCandidate != CHLSequenceData::kNone)
        m_aUsed.push_back(m_iCandidate);
    m_fLastOffset = offset;
    Judge(CHLKeyResult::Success, offset);
}

bool CHLInputController::OnFreeOrderKey(int iKey)
{
    const CHLSequenceData* pSequences = m_processor.GetSequenceData();
    if (!pSequences)
        return false;

    CHLKeyList prefix = m_record.GetEntered();
    prefix.Add(iKey);
    // Each key searches anew with all that has been typed, so the candidate can change from key to
    // key.
    const std::vector<int> matches =
        pSequences->FindSequences(nullptr, m_iKeyTable, m_progress.iKeyCount, prefix.View(), m_aUsed);
    if (matches.empty()) {
        RestartEntry();
        m_record.SetKeys(CHLKeyList::Unknown(m_progress.iKeyCount));
        return true;
    }

    m_iCandidate = matches.front();
    m_record.SetKeys(*pSequences->GetKeyRecord(m_iKeyTable, m_iCandidate));
    m_aOtherCandidates.clear();
    for (const int other : std::span(matches).subspan(1))
        m_aOtherCandidates.push_back(*pSequences->GetKeyRecord(m_iKeyTable, other));

    CHLGroupCycle& cycle = m_data.GetCycle();
    // The candidate's table and number also select its action. Further keys overwrite it, so the
    // last match is the one danced.
    cycle.nextAction = *pSequences->GetActionRecord(m_iKeyTable, m_iCandidate, true);
    cycle.bActionPlayed = false;
    AcceptKey(iKey);
    return true;
}

void CHLInputController::AcceptKey(int iKey)
{
    m_progress.entered.set(m_progress.iEnteredCount++);
    m_record.AddEntered(iKey);
    m_bChanged = true;
    if (IsComplete() && m_processor.GetModeCode() == CHLEventProcessor::kEditorModeCode)
        m_processor.ShowBlankHint();
}

void CHLInputController::RestartEntry()
{
    m_progress = {m_progress.iKeyCount, 0, {}};
    m_record.ResetEntered();
    m_bChanged = true;
}

void CHLInputController::Judge(CHLKeyResult eResult, float fOffset)
{
    m_eLastResult = eResult;
    // The group is closed after this call, which therefore must not open a new one: CloseGroup
    // would wipe it.
    m_processor.OnKeyResult({m_data.GetPlayerId(), eResult, fOffset, m_iExtensions, m_data.GetCycle().iActTable});
    CloseGroup();
}

bool CHLInputController::Tick()
{
    // In cells. With an fUpper of 0.5, the group lapses once the last position is more than half a
    // beat past the bar line.
    const double windowEnd = m_record.GetPos() + double{m_processor.GetMissBounds().fUpper} * kCellsPerBeat;
    if (m_progress.iKeyCount == 0 || !(windowEnd < m_processor.GetLastPos()))
        return true;

    if (m_processor.ExtendsGroups()) {
        m_record.SetPos(m_record.GetPos() + kCellsPerBar);
        // Delays the next group as well. A group of 4 bars opened at bar 10 is now due at bar 12,
        // and the next opens at bar 16.
        m_data.GetCycle().iNextPos += kCellsPerBar;
        ++m_iExtensions;
    } else {
        Judge(CHLKeyResult::Miss);
    }
    return true;
}

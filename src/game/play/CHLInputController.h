#pragma once

#include "game/play/CHLKeyRecord.h"

#include <bitset>
#include <cstdint>
#include <vector>

class CHLEventProcessor;
class CHLPlayData;

/// Judges a dancer's key presses against the open group: the direction keys by their order, the beat key by its
/// distance from the bar line.
class CHLInputController {
public:
    static constexpr int kMaxGroupKeys = 15;

    using KeyFlags = std::bitset<kMaxSequenceKeys>;

    /// How far a group has been typed.
    struct Progress {
        int iKeyCount = 0; ///< 0 while no group is open
        int iEnteredCount = 0;
        KeyFlags entered;
    };

    /// Judges the keys of the dancer whose play data that is. Whoever makes it tells the processor of it.
    CHLInputController(CHLEventProcessor& processor, CHLPlayData& data);
    CHLInputController(const CHLInputController&) = delete;
    CHLInputController& operator=(const CHLInputController&) = delete;
    virtual ~CHLInputController() = default;

    void Reset();

    /// Opens a group, of which so many keys, chosen at random, are reversed and hidden. False for too many keys.
    bool SetKeys(const CHLKeyList& keys, int iReversedCount, int iHiddenCount, int iKeyTable, CHLKeyType eKeyType,
                 bool bEntered);
    /// The beat key is due a bar after that cell.
    void SetGroupStart(int iPos);
    void CloseGroup();

    /// `dwTick` is VGetMilliSecond32 at the press.
    bool OnKey(int iKey, std::uint32_t dwTick);
    /// Extends or closes a group whose time has passed.
    bool Tick();

    /// While it is on, the beat key alone answers a group.
    bool IsTestSwitchOn() const { return m_bTestSwitch; }
    void SetTestSwitch(bool bOn) { m_bTestSwitch = bOn; }

    const CHLKeyRecord& GetKeyRecord() const { return m_record; }
    const Progress& GetProgress() const { return m_progress; }
    bool IsReversed(int index) const { return m_reversed[index]; }
    bool IsHidden(int index) const { return m_hidden[index]; }
    /// The next sequences that would also fit what has been typed of a free-order group.
    std::span<const CHLKeyList> GetOtherCandidates() const { return m_aOtherCandidates; }
    CHLKeyResult GetLastResult() const { return m_eLastResult; }
    float GetLastOffset() const { return m_fLastOffset; }

    // For the key bar, which redraws what differs from the snapshot.
    bool IsChanged() const { return m_bChanged; }
    const Progress& GetSnapshot() const { return m_snapshot; }
    void TakeSnapshot();
    bool IsNewGroup() const { return m_bNewGroup; }
    void ClearNewGroup() { m_bNewGroup = false; }

private:
    bool IsComplete() const { return m_progress.iEnteredCount == m_progress.iKeyCount; }
    void ChooseModifiers(int iReversedCount, int iHiddenCount);
    void OnBeatKey(std::uint32_t dwTick);
    bool OnFreeOrderKey(int iKey);
    void AcceptKey(int iKey);
    void RestartEntry();
    void Judge(CHLKeyResult eResult, float fOffset = 0);

    CHLEventProcessor& m_processor;
    CHLPlayData& m_data;

    CHLKeyRecord m_record;
    Progress m_progress;
    Progress m_snapshot;
    KeyFlags m_reversed;
    KeyFlags m_hidden;
    bool m_bChanged = false;
    bool m_bNewGroup = false;

    int m_iKeyTable = 0;
    CHLKeyType m_eKeyType = CHLKeyType::Plain;
    int m_iExtensions = 0; ///< bars that the group has gained
    CHLKeyResult m_eLastResult = CHLKeyResult::None;
    float m_fLastOffset = 0;

    int m_iCandidate = -1;
    std::vector<CHLKeyList> m_aOtherCandidates;
    std::vector<int> m_aUsed; ///< the sequences that this run's free-order groups have taken

    bool m_bTestSwitch = false;
};

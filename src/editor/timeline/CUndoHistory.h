#pragma once

#include "platform/os/NamedLock.h"

#include <string>

class CHLTrackSet;

/// The states of a chart's channels, as numbered files in the folder "history". It moves from one state to another
/// only when the file could be written or read. Each editor started from one program folder keeps its files apart, so
/// that none deletes another's.
class CUndoHistory {
public:
    /// Starts afresh from the channels as they are. They outlive the history, or its next Init.
    bool Init(CHLTrackSet* pTracks);

    /// Deletes the files.
    void Clear();

    /// Adds the present state, and drops those that could have been redone.
    bool Record();

    // True when there is nothing to do. The channels and blocks come back with new ids.
    bool Undo() { return !CanUndo() || Restore(m_iCurrent - 1); }
    bool Redo() { return !CanRedo() || Restore(m_iCurrent + 1); }
    bool CanUndo() const { return m_iCurrent > 0; }
    bool CanRedo() const { return m_iCurrent < m_iNewest; }

private:
    /// Takes the first place that no living editor of this program folder holds. False when there is none.
    bool TakePlace();
    std::string PathOf(int state) const;
    bool Store(int state);
    bool Restore(int state);

    CHLTrackSet* m_pTracks = nullptr;
    int m_iCurrent = 0;
    int m_iNewest = 0;

    os::NamedLock m_place;
    std::string m_strFolder; ///< ends in a backslash; empty until a place is taken
};

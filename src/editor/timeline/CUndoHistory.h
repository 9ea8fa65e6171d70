#pragma once

class CHLTrackSet;

/// The states of a chart's channels, as numbered files in the folder "history". It moves from one state to another
/// only when the file could be written or read.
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
    bool Store(int state);
    bool Restore(int state);

    CHLTrackSet* m_pTracks = nullptr;
    int m_iCurrent = 0;
    int m_iNewest = 0;
};

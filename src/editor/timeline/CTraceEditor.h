#pragma once

#include "chart/CHLDanceData.h"
#include "editor/CEditorSettings.h"
#include "editor/timeline/CBlockClipboard.h"
#include "editor/timeline/CBlockSelection.h"
#include "editor/timeline/CTraceGrid.h"
#include "editor/timeline/CUndoHistory.h"

class CTraceHost;

/// The timeline's editing rules, without a window: what the mouse and the commands do to the chart, the selection and
/// the grid. Every change of the chart ends in one undo snapshot. Attach comes before all else.
class CTraceEditor {
public:
    enum class Button { Left, Right };

    struct SongLoading {
        bool bDecode = false;
        bool bMeasureTempo = false;
        bool bAddEndBlank = false;
    };

    virtual ~CTraceEditor();

    /// Binds a chart, or a new one, and restarts the undo history. The host and the chart outlive the binding.
    bool Attach(CTraceHost* pHost, CHLDanceData* pChart, const CEditorSettings& settings);
    void SetMetrics(const CEditorSettings& settings);

    /// Takes everything that it shows from the chart again.
    void Reload();

    const CTraceGrid& GetGrid() const { return m_grid; }
    const CBlockSelection& GetSelection() const { return m_selection; }
    const CUndoHistory& GetHistory() const { return m_history; }

    // The song. A failure leaves the chart as it was.

    bool LoadSong(std::string_view path, float bpm, int beatStart, SongLoading loading);
    bool ReloadSong(SongLoading loading);
    /// After the song's BPM or beat start changed: the grid follows, and the song keeps the bytes that it holds.
    bool RetimeSong(bool addEndBlank);
    /// For a new chart. It and an imported one are shown from their start; a song loaded into a chart keeps the view
    /// where it was.
    void ResetSong();
    bool ImportBundle(std::string_view path);

    // The view

    void SetSize(CTraceGrid::Size size);
    void ScrollTo(int column, int row);
    int GetLastColumn() const { return m_iHorizontalMax; }
    int GetLastRow() const;
    void GoToBegin() { ScrollTo(0, m_grid.firstRow); }
    void GoToEnd() { ScrollTo(m_iHorizontalMax - 2, m_grid.firstRow); }

    /// Moves the cursor to the chart's play position, and turns the page when it leaves the view.
    void FollowPlayPosition();

    // The mouse

    void OnButtonDown(Button button, int x, int y, bool control = false);
    void OnMouseMove(int x);
    void OnButtonUp(Button button);

    // Commands

    void AddChannel(CHLChannelKind kind);

    /// The channel under the last press.
    void OnDeleteChannel();
    void AddBlockAtSelectedCell();
    void DeleteSelectedBlocks();
    void Copy();

    /// One block goes to the selected cell; several go to their own channels, the earliest to that cell's column.
    void Paste();
    void Undo();
    void Redo();

protected:
    /// Something that is shown has changed.
    virtual void Repaint() {}

    /// Ends a change of the chart.
    void Commit();

    CTraceHost& Host() const { return *m_pHost; }
    CHLDanceData& Chart() const { return *m_pChart; }
    CHLTrackSet& Tracks() const { return *m_pChart->GetTrackSet(); }
    CHLSongInfo& Song() const { return *m_pChart->GetSongInfo(); }
    const TRACE_HIT& GetLastHit() const { return m_lastHit; }

    /// The channel under the last press, if there is one.
    std::optional<CHLTrackSet::ChannelPlace> GetCurrentChannel() const;

private:
    static constexpr int kColumnsWithoutSong = 100;

    void RecordSnapshot();
    void RestartHistory();
    void StepHistory(bool (CUndoHistory::*step)());
    /// The grid, the markers and the end blank after the song has changed.
    void FollowSong(bool addEndBlank);
    /// A chart that has just replaced another is shown from its first cell and row.
    void ShowFromStart();
    void UpdateEnvelope();
    void RebuildRows();
    void RebuildSelectionFrames();
    int GetShownLength(const CHLDataBlock& block) const;
    int GetNewBlockLength(CHLChannelKind kind) const;

    void MoveMarker(Button button, int x);
    void SwitchChannelState();
    void SelectAtLastHit(bool add);
    void DragTo(int x);
    void EndDrag();
    bool PasteBlock(int channelId, std::int64_t start, const CHLDataBlock& source);

    CTraceHost* m_pHost = nullptr;
    CHLDanceData* m_pChart = nullptr;
    CEditorSettings m_settings;
    CTraceGrid m_grid;
    CBlockSelection m_selection;
    CBlockClipboard m_clipboard;
    CUndoHistory m_history;
    int m_iHorizontalMax = kColumnsWithoutSong;

    TRACE_HIT m_lastHit;
    std::optional<Button> m_heldButton;
    int m_iDragAnchor = 0;
    bool m_bMoved = false;
};

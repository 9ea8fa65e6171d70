/*
 * Turns mouse input and commands into changes of the chart's tracks, and mirrors those tracks in a
 * grid of rows, blocks and frames. A press stores its hit in m_lastHit, from which drags and
 * channel commands work until it is replaced or reset. Edits of blocks and channels end in Commit,
 * which marks the chart as modified, rebuilds the rows and records an undo step. The selection
 * holds IDs, because indices shift when blocks are sorted or removed; the grid's rows hold indices
 * and are rebuilt after such a change.
 */
#include "editor/timeline/CTraceEditor.h"

#include "editor/timeline/CTraceHost.h"
#include "foundation/file/VMemFile.h"

#include <climits>
#include <utility>

namespace {

using Kind = CHLChannelKind;
using Area = TRACE_HIT::Area;

constexpr int kLeastRowsToScroll = 50;

/// A count of cells that leaves room to add a view's width to it.
int CellsIn(double milliseconds, double bpm)
{
    // For example, 2000 ms at 120 BPM are 2000 * 120 / 7500 = 32 cells.
    constexpr double kMsPerCellAtOneBpm = 7500;
    const double cells = milliseconds * bpm / kMsPerCellAtOneBpm;
    // The limit is applied before the cast, since a double beyond the range of int has no defined
    // result. Zero and negative lengths give 0, and fractions of a cell are dropped.
    return cells > 0 ? static_cast<int>(std::min<double>(cells, INT_MAX / 2)) : 0;
}

void Describe(const CHLDataBlock& block, TRACE_BLOCK& shown)
{
    // Each cast relies on the kind to tell the block's class. Key and blank blocks get neither
    // icons nor a caption.
    switch (block.GetKind()) {
    case Kind::Sequence: {
        const std::span keys = static_cast<const CHLSequenceBlock&>(block).GetKeys();
        shown.icons.assign(keys.begin(), keys.end());
        break;
    }
    case Kind::Action: shown.caption = static_cast<const CHLActionBlock&>(block).m_strName; break;
    case Kind::Effect: shown.caption = static_cast<const CHLEffectBlock&>(block).m_strName; break;
    case Kind::Animation: shown.caption = static_cast<const CHLAnimationBlock&>(block).m_strName; break;
    case Kind::Camera: shown.caption = static_cast<const CHLCameraBlock&>(block).m_strName; break;
    case Kind::Key:
    case Kind::Blank: break;
    }
}

} // namespace

CTraceEditor::~CTraceEditor()
{
    if (m_pChart)
        m_history.Clear();
}

bool CTraceEditor::Attach(CTraceHost* pHost, CHLDanceData* pChart, const CEditorSettings& settings)
{
    // Checked before anything is stored, so a refused chart leaves the earlier binding in place.
    if (!pHost || !pChart || !pChart->GetSongInfo())
        return false;
    m_pHost = pHost;
    m_pChart = pChart;
    // Comes before SetMetrics, whose Reload looks up the selected IDs: those of the former chart
    // must be gone by then.
    RestartHistory();
    SetMetrics(settings);
    return true;
}

void CTraceEditor::SetMetrics(const CEditorSettings& settings)
{
    m_settings = settings;
    m_grid.SetCellWidth(settings.m_iCellWidth);
    m_grid.markWidth = settings.m_iMarkWidth;
    m_grid.alignStep = settings.m_iMarkAlign;
    // A full reload, because the mark width goes into the shown length of blocks.
    Reload();
}

void CTraceEditor::Reload()
{
    m_grid.playCursor = m_pChart->GetPlayPos();
    UpdateEnvelope();
    RebuildRows();
}

void CTraceEditor::UpdateEnvelope()
{
    // Emptied first, so that a song that is not loaded does not leave the previous envelope on
    // show.
    m_grid.envelope = {};
    if (Song().IsLoaded())
        m_grid.envelope = {Song().GetEnvelope(), Song().GetSamplesPerBeat(), Song().GetBeatStart()};
}

int CTraceEditor::GetShownLength(const CHLDataBlock& block) const
{
    // A block of length 1 is drawn as wide as a mark, and one of length 0 or less still takes one
    // cell.
    if (block.GetKind() != Kind::Action)
        return block.m_iLength == 1 ? m_grid.markWidth : std::max(block.m_iLength, 1);

    const auto& action = static_cast<const CHLActionBlock&>(block);
    // An action's width comes from its playing time at its own motion BPM, not from m_iLength:
    // 1000 ms at 120 BPM take 16 cells. When the host knows no length, it is drawn as a mark.
    const std::optional<int> milliseconds = m_pHost->GetActionLength(action.m_strName);
    return milliseconds ? std::max(CellsIn(*milliseconds, action.m_fMotionBPM), 1) : m_grid.markWidth;
}

void CTraceEditor::RebuildRows()
{
    m_grid.rows.clear();
    // The number of rows built so far is the next row to ask for, and the first row without a
    // channel ends the loop. Rows and blocks keep the order of the tracks, so a block index from a
    // hit test is also valid there.
    while (const auto place = Tracks().GetChannelAtRow(static_cast<int>(m_grid.rows.size()))) {
        const CHLChannel& channel = *Tracks().GetChannel(place->kind, place->index);
        CTraceRow& row = m_grid.rows.emplace_back(CTraceRow{channel.GetName(), place->kind, channel.GetState()});
        if (place->kind == Kind::Key)
            row.icon = static_cast<const CHLKeyChannel&>(channel).m_iDirection;
        for (int i = 0; i < channel.GetBlockCount(); ++i) {
            const CHLDataBlock& block = *channel.GetBlock(i);
            Describe(block, row.blocks.emplace_back(TRACE_BLOCK{block.m_iStart, GetShownLength(block)}));
        }
    }
    RebuildSelectionFrames();
}

void CTraceEditor::RebuildSelectionFrames()
{
    m_grid.selection.clear();
    for (const CBlockSelection::Entry& entry : m_selection.GetEntries()) {
        const int row = Tracks().GetRowOfChannel(entry.kind, entry.channelId);
        // A cell's frame is one column wide. A block that can no longer be found gets no frame,
        // though its entry stays in the selection.
        if (!entry.IsBlock())
            m_grid.selection.push_back({row, entry.column, 1});
        else if (const CHLDataBlock* pBlock = Tracks().GetBlockById(entry.kind, entry.channelId, entry.blockId))
            m_grid.selection.push_back({row, pBlock->m_iStart, GetShownLength(*pBlock)});
    }
    Repaint();
}

void CTraceEditor::RecordSnapshot()
{
    // What was under the last press may have moved or gone, so a drag cannot go on.
    m_heldButton.reset();
    m_bMoved = false;
    RebuildRows();
    // A failed record costs only the undo step; the edit itself stays.
    if (!m_history.Record())
        m_pHost->ShowMessage("无法写入撤销记录！");
}

void CTraceEditor::Commit()
{
    m_pChart->SetModified();
    RecordSnapshot();
}

void CTraceEditor::RestartHistory()
{
    m_selection.Clear();
    m_lastHit = {};
    if (!m_history.Init(&Tracks()))
        m_pHost->ShowMessage("无法写入撤销记录！");
}

void CTraceEditor::Undo()
{
    if (m_history.CanUndo())
        StepHistory(&CUndoHistory::Undo);
}

void CTraceEditor::Redo()
{
    if (m_history.CanRedo())
        StepHistory(&CUndoHistory::Redo);
}

void CTraceEditor::StepHistory(bool (CUndoHistory::*step)())
{
    m_pHost->StopPreview();
    // A failed step returns before the selection, the hit and the modified mark are touched.
    if (!(m_history.*step)())
        return m_pHost->ShowMessage("无法读取撤销记录！");

    // The restored tracks may lack the blocks and channels that the selection and the last hit
    // refer to.
    m_selection.Clear();
    m_lastHit = {};
    m_bMoved = false;
    m_pChart->SetModified();
    RebuildRows();
}

bool CTraceEditor::LoadSong(std::string_view path, float bpm, int beatStart, SongLoading loading)
{
    m_pHost->StopPreview();
    if (!Song().Load(m_pHost->GetSoundEngine(), path, bpm, beatStart, loading.bDecode, loading.bMeasureTempo))
        return false;
    FollowSong(loading.bAddEndBlank);
    return true;
}

bool CTraceEditor::RetimeSong(bool addEndBlank)
{
    m_pHost->StopPreview();
    if (!Song().Retime(static_cast<float>(Song().GetBPM()), Song().GetBeatStart()))
        return false;
    FollowSong(addEndBlank);
    return true;
}

void CTraceEditor::FollowSong(bool addEndBlank)
{
    // Without a song the timeline has a fixed width; otherwise it is as long as the song, so that
    // 180000 ms at 120 BPM give 2880 columns.
    m_iHorizontalMax = Song().GetPath().IsEmpty() ? kColumnsWithoutSong : CellsIn(Song().GetLength(), Song().GetBPM());
    // The view stays where the user had scrolled it, as far as the new song reaches, and the bar stays with it: a bar
    // set back to the start alone would take the view there with its next step.
    m_grid.firstColumn = std::min(m_grid.firstColumn, m_iHorizontalMax);
    // The markers span the whole song again, wherever the user had put them.
    m_grid.startMarker = 0;
    m_grid.endMarker = m_iHorizontalMax;
    UpdateEnvelope();
    // Commit repaints as well, through RebuildRows; the call below serves the case in which no
    // blank was added.
    if (addEndBlank && m_pChart->AddEndBlank())
        Commit();
    Repaint();
}

bool CTraceEditor::ReloadSong(SongLoading loading)
{
    // Passes a copy of the path, so that Load does not read it from the song that it is replacing.
    return LoadSong(VString(Song().GetPath()), static_cast<float>(Song().GetBPM()), Song().GetBeatStart(), loading);
}

void CTraceEditor::ResetSong()
{
    LoadSong("", 1, 0, {});
    ShowFromStart();
    Reload();
}

void CTraceEditor::ShowFromStart()
{
    // The place that the user had scrolled to belongs to the chart that went; Repaint brings the bars along.
    m_grid.firstColumn = 0;
    m_grid.firstRow = 0;
}

bool CTraceEditor::ImportBundle(std::string_view path)
{
    m_pHost->StopPreview();

    // Whether a bundle's song can be decoded shows only after its chart has replaced ours.
    const CHLSongRecord oldSong = Song().GetRecord();
    VMemFile oldTracks;
    // The tracks are saved first: if that fails, Import is not tried, as there would be no way
    // back.
    if (!Tracks().Save(oldTracks, true) || !m_pChart->Import(path))
        return false;

    const bool loaded = ReloadSong({.bDecode = true});
    if (loaded) {
        for (int channel = 0; channel < Tracks().GetChannelCount(Kind::Blank); ++channel)
            Tracks().SortBlocks(Kind::Blank, channel);
        // A freshly imported chart counts as unchanged, and its undo history starts from the
        // sorted tracks.
        m_pChart->SetModified(false);
        RestartHistory();
        ShowFromStart();
    } else {
        Song().GetRecord() = oldSong;
        // Saving left the position at the end, and Load has to read from the start. The history is
        // not restarted here, because the chart is back at the state that it last recorded.
        oldTracks.ResetPointer();
        Tracks().Load(oldTracks, true);
        m_selection.Clear();
    }
    // Both outcomes have replaced the tracks, so the grid is filled again either way.
    Reload();
    return loaded;
}

void CTraceEditor::SetSize(CTraceGrid::Size size)
{
    m_grid.size = size;
    Repaint();
}

int CTraceEditor::GetLastRow() const
{
    return std::max(kLeastRowsToScroll, static_cast<int>(m_grid.rows.size()) - 1);
}

void CTraceEditor::ScrollTo(int column, int row)
{
    m_grid.firstColumn = std::clamp(column, 0, m_iHorizontalMax);
    m_grid.firstRow = std::clamp(row, 0, GetLastRow());
    Repaint();
}

void CTraceEditor::FollowPlayPosition()
{
    const int position = m_pChart->GetPlayPos();
    // Stores the new position and compares the old one, so an unmoved cursor causes no repaint.
    if (std::exchange(m_grid.playCursor, position) == position)
        return;

    // With first column 100 and 40 visible columns, position 139 keeps the view and 140 becomes
    // the new first column. A jump to a place before the view turns the page too, while a negative
    // position leaves it alone.
    const bool inView = position >= m_grid.firstColumn && position < m_grid.firstColumn + m_grid.GetVisibleColumns();
    ScrollTo(inView || position < 0 ? m_grid.firstColumn : position, m_grid.firstRow);
}

std::optional<CHLTrackSet::ChannelPlace> CTraceEditor::GetCurrentChannel() const
{
    // A press on the ruler or the corner has no channel, nor has one below the last row.
    if (m_lastHit.area != Area::Header && m_lastHit.area != Area::Cells)
        return std::nullopt;
    return Tracks().GetChannelAtRow(m_lastHit.row);
}

void CTraceEditor::OnButtonDown(Button button, int x, int y, bool control)
{
    // During a preview a right press is ignored entirely. A left press can still select or switch
    // a channel's state, but moves no marker.
    const bool busy = m_pHost->IsPreviewBusy();
    if (busy && button == Button::Right)
        return;

    // Must run before m_lastHit is replaced, because it sorts the channel of the former hit.
    EndDrag();
    m_heldButton = button;
    m_iDragAnchor = x;
    m_lastHit = m_grid.HitTest(x, y);
    if (m_lastHit.area == Area::Ruler && !busy)
        MoveMarker(button, x);
    else if (m_lastHit.area == Area::Header && button == Button::Left)
        SwitchChannelState();
    else if (m_lastHit.area == Area::Cells)
        SelectAtLastHit(control && button == Button::Left);
}

void CTraceEditor::OnMouseMove(int x)
{
    if (!m_heldButton || m_pHost->IsPreviewBusy())
        return;
    // The area is that of the press, so a marker keeps following the mouse after it has left the
    // ruler.
    if (m_lastHit.area == Area::Ruler)
        MoveMarker(*m_heldButton, x);
    else if (m_lastHit.blockIndex && m_heldButton == Button::Left)
        DragTo(x);
}

void CTraceEditor::OnButtonUp(Button button)
{
    if (m_heldButton == button)
        m_heldButton.reset();
    EndDrag();
}

void CTraceEditor::MoveMarker(Button button, int x)
{
    int& marker = button == Button::Left ? m_grid.startMarker : m_grid.endMarker;
    marker = std::clamp(m_grid.ColumnFromX(x), 0, m_iHorizontalMax);
    Repaint();
}

void CTraceEditor::SwitchChannelState()
{
    const auto channel = GetCurrentChannel();
    // Normal stands for a press on the header that met neither of the two buttons.
    if (!channel || m_lastHit.button == CHLChannelState::Normal)
        return;
    Tracks().SetChannelState(channel->kind, channel->index, m_lastHit.button);
    RecordSnapshot();
}

void CTraceEditor::SelectAtLastHit(bool add)
{
    const auto channel = GetCurrentChannel();
    // A plain press starts a new selection, and so does one below the last channel, even with
    // control held.
    if (!channel || !add)
        m_selection.Clear();
    if (channel && m_lastHit.blockIndex) {
        m_selection.Add({.kind = channel->kind,
                         .channelId = channel->id,
                         .blockId = Tracks().GetBlockId(channel->kind, channel->index, *m_lastHit.blockIndex)});
    } else if (channel) {
        m_selection.Add({.kind = channel->kind, .channelId = channel->id, .column = m_lastHit.column});
    }
    RebuildSelectionFrames();
}

void CTraceEditor::DragTo(int x)
{
    const auto channel = GetCurrentChannel();
    // DragBlock has already shifted the drawn block when it returns. The tracks then move by the
    // same number of cells, which keeps the two in step without a rebuild of the rows.
    const int cells = channel ? m_grid.DragBlock(m_lastHit.row, *m_lastHit.blockIndex, x - m_iDragAnchor) : 0;
    if (cells == 0)
        return;
    Tracks().MoveBlock(channel->kind, channel->index, *m_lastHit.blockIndex, cells);
    // Advances by whole cells, not to x, so that the rest in pixels carries over. With cells of 10
    // pixels, a move of 27 that shifts the block by 3 cells puts the anchor 3 pixels ahead of the
    // mouse.
    m_iDragAnchor += cells * m_grid.cellWidth;
    m_bMoved = true;
    RebuildSelectionFrames();
}

void CTraceEditor::EndDrag()
{
    const auto channel = GetCurrentChannel();
    // Sorting waits for the end of the drag, since it could change the index that m_lastHit holds.
    // All the steps of a drag thus make one undo snapshot.
    if (m_bMoved && channel && Tracks().SortBlocks(channel->kind, channel->index))
        Commit();
}

void CTraceEditor::AddChannel(Kind kind)
{
    if (Tracks().AddChannel(kind))
        Commit();
    else
        m_pHost->ShowMessage("Failed to add new track!");
}

void CTraceEditor::OnDeleteChannel()
{
    const auto channel = GetCurrentChannel();
    if (!channel || !Tracks().RemoveChannel(channel->kind, channel->index))
        return;
    // The selection may refer to the removed channel. The rows below it move up, so the old hit
    // would make a second delete take the next channel.
    m_selection.Clear();
    m_lastHit = {};
    Commit();
}

int CTraceEditor::GetNewBlockLength(Kind kind) const
{
    switch (kind) {
    case Kind::Sequence: return m_settings.m_iSequenceMarkWidth;
    case Kind::Effect:
    case Kind::Blank: return kCellsPerBeat;
    case Kind::Camera: return kCellsPerBar;
    default: return 1;
    }
}

void CTraceEditor::AddBlockAtSelectedCell()
{
    if (!m_selection.HasCell())
        return;

    // A copy, because Select below overwrites the entries.
    const CBlockSelection::Entry cell = m_selection.GetEntries().front();
    const int channel = Tracks().FindChannel(cell.kind, cell.channelId);
    int blockId = 0;
    if (!Tracks().AddBlock(cell.kind, channel, m_grid.Align(cell.column), GetNewBlockLength(cell.kind), nullptr,
                           &blockId))
        return;

    if (cell.kind == Kind::Action) {
        // The new block is found by its ID, and before the sort, which may give it another index.
        const int block = Tracks().GetBlockIndexById(cell.kind, cell.channelId, blockId);
        Tracks().SetActionBlockProp(channel, block, "", m_settings.m_fMotionBPM);
    }
    Tracks().SortBlocks(cell.kind, channel);
    m_selection.Select({.kind = cell.kind, .channelId = cell.channelId, .blockId = blockId});
    Commit();
}

void CTraceEditor::DeleteSelectedBlocks()
{
    if (!m_selection.HasBlocks())
        return;

    const auto& entries = m_selection.GetEntries();
    // The search does the removing: it goes on while RemoveBlock succeeds and stops at the first
    // entry that fails. Indices are looked up for each entry, as every removal can shift them.
    const auto stoppedAt = std::ranges::find_if_not(entries, [this](const CBlockSelection::Entry& entry) {
        return Tracks().RemoveBlock(entry.kind, Tracks().FindChannel(entry.kind, entry.channelId),
                                    Tracks().GetBlockIndexById(entry.kind, entry.channelId, entry.blockId));
    });
    // Both results are taken before Clear invalidates the iterators. If the second of three
    // removals fails, the first is still committed, the selection stays and the message appears.
    const bool changed = stoppedAt != entries.begin();
    const bool whole = stoppedAt == entries.end();

    if (whole)
        m_selection.Clear();
    if (changed)
        Commit();
    if (!whole)
        m_pHost->ShowMessage("序号错误！快跑啊，程序崩溃了！");
}

void CTraceEditor::Copy()
{
    if (!m_selection.HasBlocks())
        return;
    m_clipboard.Clear();
    for (const CBlockSelection::Entry& entry : m_selection.GetEntries()) {
        if (const CHLDataBlock* pBlock = Tracks().GetBlockById(entry.kind, entry.channelId, entry.blockId))
            m_clipboard.Add(entry.channelId, *pBlock);
    }
}

void CTraceEditor::Paste()
{
    const auto& copies = m_clipboard.GetEntries();
    if (!m_selection.HasCell() || copies.empty())
        return;

    const CBlockSelection::Entry cell = m_selection.GetEntries().front();
    // Emptied so that PasteBlock can collect the new blocks in it; the cell was copied out first.
    m_selection.Clear();
    bool whole = true;
    if (copies.size() > 1) {
        const auto startOf = [](const CBlockClipboard::Entry& copy) -> std::int64_t { return copy.pBlock->m_iStart; };
        // The same shift for all copies keeps their distances: starts 8 and 20 pasted at column
        // 100 shift by 92, to 100 and 112. The sums have 64 bits, as a late block could pass the
        // range of int.
        const std::int64_t shift = cell.column - startOf(*std::ranges::min_element(copies, {}, startOf));
        // The &= does not short-circuit, so the remaining copies are pasted even after one has
        // failed.
        for (const CBlockClipboard::Entry& copy : copies)
            whole &= PasteBlock(copy.channelId, startOf(copy) + shift, *copy.pBlock);
    } else if (copies.front().pBlock->GetKind() == cell.kind) {
        // A single block goes to the cell's channel, which must be of its kind because PasteBlock
        // looks the channel up by the kind of the source.
        whole = PasteBlock(cell.channelId, cell.column, *copies.front().pBlock);
    }

    // Even a partial paste is committed. If nothing was added, only the frame of the cleared cell
    // has to go.
    if (m_selection.HasBlocks())
        Commit();
    else
        RebuildSelectionFrames();
    if (!whole)
        m_pHost->ShowMessage("粘贴错误！");
}

/// Adds the new block to the selection.
bool CTraceEditor::PasteBlock(int channelId, std::int64_t start, const CHLDataBlock& source)
{
    const Kind kind = source.GetKind();
    const int channel = Tracks().FindChannel(kind, channelId);
    int blockId = 0;
    // Only the upper bound needs a check before the cast: no start lies before the selected cell's
    // column.
    if (start > INT_MAX || !Tracks().PasteBlock(kind, channel, static_cast<int>(start), source, nullptr, &blockId))
        return false;
    m_selection.Add({.kind = kind, .channelId = channelId, .blockId = blockId});
    return Tracks().SortBlocks(kind, channel);
}

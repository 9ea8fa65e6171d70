/*
 * Turns Qt events into calls on the timeline editor, and the editor's state back into scroll bars,
 * size hints and pixels. A press goes to the editor first; the context menu and the property
 * dialogs then work from the last hit and the current channel. Channel and block edits share one
 * path: a dialog, a setter of the track set after OK, then FinishEdit, which commits or shows a
 * message. The song's properties go into its record instead and end in RetimeSong. Repaint moves
 * the bars itself, and m_bSettingBars keeps those moves from coming back as scrolling by the user.
 */
#include "editor/timeline/CTraceWnd.h"

#include "editor/dialogs/CActionChannelDlg.h"
#include "editor/dialogs/CKeyChannelDlg.h"
#include "editor/dialogs/CMusicDlg.h"
#include "editor/dialogs/CSeqKeyDlg.h"
#include "editor/dialogs/FileQuestions.h"
#include "editor/dialogs/PropertyDialogs.h"
#include "editor/libraries/CActionManagerDlg.h"
#include "editor/timeline/CTraceHost.h"
#include "editor/timeline/TracePainter.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

using Kind = CHLChannelKind;
using Area = TRACE_HIT::Area;

constexpr int kPageStep = 10;
constexpr float kBpmBeforeMeasuring = 110;
// Two tempos closer than this count as the same: 120 to 120.00005 is no change, 120 to 120.5 is
// one.
constexpr double kLeastBpmChange = 0.0001;

// Indexed by the number of a CHLChannelKind, so the order must follow that enum. An entry left out
// would be a null pointer.
constexpr const char* kAddChannelTexts[kChannelKindCount] = {
    "添加单键通道", "添加序列通道", "添加动作通道", "添加特效通道", "添加动画通道", "添加相机通道", "添加空白通道",
};

// Empty for the middle and other buttons, which the handlers then ignore.
std::optional<CTraceEditor::Button> ButtonOf(const QMouseEvent& event)
{
    if (event.button() == Qt::LeftButton)
        return CTraceEditor::Button::Left;
    return event.button() == Qt::RightButton ? std::optional(CTraceEditor::Button::Right) : std::nullopt;
}

/// Shows the dialog, and after OK gives what `store` says.
template <class Dialog, class Store>
std::optional<bool> AfterOK(Dialog& dialog, Store store)
{
    // `store` runs while the dialog still exists, so it may read the entered values from it by
    // reference.
    return dialog.DoModal() ? std::optional<bool>(store()) : std::nullopt;
}

} // namespace

// Both callbacks start as functions that do nothing, because calling an empty std::function
// throws. Whoever replaces them must give a callable one.
CTraceWnd::CTraceWnd(QWidget* pOwner) : QAbstractScrollArea(pOwner), m_onKey([](QKeyEvent&) {}), m_onSongLoaded([] {})
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("通道");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(NoFrame);
    // Right presses and releases then arrive as plain mouse events, and mouseReleaseEvent opens
    // the menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Bars that never hide take a constant share of the window, which GetLeastBaseSize counts on.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setPageStep(kPageStep);
    verticalScrollBar()->setPageStep(kPageStep);
    // Qt no longer clears the viewport before a paint, so the painting has to fill the background
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    ResizeToIdeal();
}

QSize CTraceWnd::GetLeastBaseSize() const
{
    const QSize bars(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
    return QSize(CTraceGrid::kHeaderWidth, CTraceGrid::kRulerHeight) + bars;
}

// With cells of 6 pixels the ideal grid is 1060 by 105, which leaves 960 by 45 for the cells: 160
// columns and 3 rows on top of the least size.
void CTraceWnd::ResizeToIdeal()
{
    const QSize least = GetLeastBaseSize();
    const CTraceGrid::Size ideal = GetGrid().GetIdealSize();

    // With these the window manager snaps the size to whole cells and rows. Until the window has its new size, no
    // step but a pixel's holds it back.
    setSizeIncrement(1, CTraceGrid::kRowHeight);
    setBaseSize(least);
    // Room for one row and for the widest cell, so that at least one whole cell stays in view.
    setMinimumSize(least + QSize(CTraceGrid::kLeastCellsWidth, CTraceGrid::kRowHeight));
    resize(least + QSize(ideal.width - CTraceGrid::kHeaderWidth, ideal.height - CTraceGrid::kRulerHeight));
    setSizeIncrement(GetGrid().cellWidth, CTraceGrid::kRowHeight);
}

void CTraceWnd::StepSizeByCells()
{
    const int cellWidth = GetGrid().cellWidth;
    if (sizeIncrement().width() == cellWidth)
        return;

    // A window manager may hold the window to its steps as soon as they change, and would take the width down to a
    // whole number of the new cells each time. The steps are counted from the width that the window has, so that a
    // change of cell width leaves it as it is, and a drag of its border still goes by whole cells. Each hint on its
    // way there allows the present width too.
    const QSize least = GetLeastBaseSize();
    // With 500 pixels for the cells and a new width of 7, 3 are spare. The base grows by 3, and
    // the present width is then exactly 71 steps from it.
    const int spare = std::max(0, width() - least.width()) % cellWidth;
    setSizeIncrement(1, CTraceGrid::kRowHeight);
    setBaseSize(least.width() + spare, least.height());
    setSizeIncrement(cellWidth, CTraceGrid::kRowHeight);
}

void CTraceWnd::Repaint()
{
    // Changing a bar's maximum or value calls scrollContentsBy at once. Without the flag, moving
    // the horizontal bar would scroll the grid to the row that the vertical bar still holds from
    // before. The rollback puts the old value back on leaving.
    const QScopedValueRollback settingBars(m_bSettingBars, true);
    horizontalScrollBar()->setMaximum(GetLastColumn());
    horizontalScrollBar()->setValue(GetGrid().firstColumn);
    verticalScrollBar()->setMaximum(GetLastRow());
    verticalScrollBar()->setValue(GetGrid().firstRow);
    StepSizeByCells();
    viewport()->update();
}

void CTraceWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    PaintTraceGrid(painter, GetGrid());
}

// The grid gets the viewport's size, without the bars.
void CTraceWnd::resizeEvent(QResizeEvent*)
{
    SetSize({viewport()->width(), viewport()->height()});
}

// The bars count columns and rows, not pixels, so the distances are ignored and the bars' values
// are taken as the new position.
void CTraceWnd::scrollContentsBy(int, int)
{
    if (!m_bSettingBars)
        ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CTraceWnd::mousePressEvent(QMouseEvent* pEvent)
{
    if (const auto button = ButtonOf(*pEvent))
        OnButtonDown(*button, pEvent->pos().x(), pEvent->pos().y(), pEvent->modifiers().testFlag(Qt::ControlModifier));
}

void CTraceWnd::mouseMoveEvent(QMouseEvent* pEvent)
{
    OnMouseMove(pEvent->pos().x());
}

// The editor finishes the press before a menu opens. An empty `button` compares unequal to Right
// and so returns as well. While the preview is busy there is no menu.
void CTraceWnd::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const auto button = ButtonOf(*pEvent);
    if (button)
        OnButtonUp(*button);
    if (button != Button::Right || Host().IsPreviewBusy())
        return;

    QMenu menu(this);
    FillContextMenu(menu);
    // The menu is empty after a press on the ruler or outside every area. Otherwise exec returns
    // only once it has closed, so a menu on the stack lives long enough.
    if (!menu.isEmpty())
        menu.exec(pEvent->globalPosition().toPoint());
}

// Qt sends this in place of the second press, so it is passed on as a press first. Only the left
// button, on a channel's name or on a block, goes on to a dialog; on a state button it stays a
// second press.
void CTraceWnd::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    const TRACE_HIT hit = GetGrid().HitTest(pEvent->pos().x(), pEvent->pos().y());
    const bool onName = hit.area == Area::Header && hit.button == CHLChannelState::Normal;
    mousePressEvent(pEvent);
    if (pEvent->button() != Qt::LeftButton || Host().IsPreviewBusy() || !(onName || hit.blockIndex))
        return;

    // The dialog takes the release.
    OnButtonUp(Button::Left);
    if (onName)
        OnChannelProperties();
    else
        OnBlockProperties();
}

// The order of the tests matters: a block comes before the bare cell of a channel, and that before
// the rest. The last branch gets headers, and cells without a current channel, which offer only
// the adding of channels.
void CTraceWnd::FillContextMenu(QMenu& menu)
{
    const TRACE_HIT& hit = GetLastHit();
    if (hit.area == Area::Corner) {
        menu.addAction("载入音乐", [this] { OnLoadSong(); });
        menu.addAction("音乐属性", [this] { OnSongProperties(); })->setEnabled(Song().IsLoaded());
    } else if (hit.area == Area::Cells && hit.blockIndex) {
        menu.addAction("删除数据块", [this] { DeleteSelectedBlocks(); });
        menu.addAction("数据块属性", [this] { OnBlockProperties(); });
    } else if (hit.area == Area::Cells && GetCurrentChannel()) {
        menu.addAction("添加数据块", [this] { AddBlockAtSelectedCell(); });
    } else if (hit.area == Area::Cells || hit.area == Area::Header) {
        if (GetCurrentChannel()) {
            menu.addAction("删除通道", [this] { OnDeleteChannel(); });
            menu.addAction("通道属性", [this] { OnChannelProperties(); });
            menu.addSeparator();
        }
        AddChannelItems(menu);
    }
}

void CTraceWnd::AddChannelItems(QMenu& menu)
{
    // `kind` is captured by value, since the action runs after the loop has ended.
    for (int kind = 0; kind < kChannelKindCount; ++kind)
        menu.addAction(kAddChannelTexts[kind], [this, kind] { AddChannel(static_cast<Kind>(kind)); });
}

// Three outcomes: true commits, false shows the failure, and empty, for a cancelled dialog or a
// kind without one, does nothing. A plain test of `stored` would take false for success.
void CTraceWnd::FinishEdit(std::optional<bool> stored, const char* szFailure)
{
    if (stored == true)
        Commit();
    else if (stored == false)
        Host().ShowMessage(szFailure);
}

void CTraceWnd::OnChannelProperties()
{
    if (const auto channel = GetCurrentChannel())
        FinishEdit(EditChannel(channel->kind, channel->index), "修改通道错误！");
}

// The channel must exist, as its name is read without a check.
std::optional<bool> CTraceWnd::EditChannel(Kind kind, int channel)
{
    CHLTrackSet& tracks = Tracks();
    const VString name = tracks.GetChannel(kind, channel)->GetName();
    // For the kinds whose only editable property is the name; the setter is passed as a pointer to
    // member.
    const auto rename = [&](bool (CHLTrackSet::*setProp)(int, std::string_view)) {
        CChannelNameDlg dialog(this, name);
        return AfterOK(dialog, [&] { return (tracks.*setProp)(channel, dialog.m_strName); });
    };

    switch (kind) {
    case Kind::Key: {
        CKeyChannelDlg dialog(this, name, tracks.GetChannel<CHLKeyChannel>(channel)->m_iDirection);
        return AfterOK(dialog,
                       [&] { return tracks.SetKeyChannelProp(channel, dialog.m_strName, dialog.m_iDirection); });
    }
    case Kind::Action: return EditActionChannel(channel);
    case Kind::Sequence: return rename(&CHLTrackSet::SetSequenceChannelProp);
    case Kind::Effect: return rename(&CHLTrackSet::SetEffectChannelProp);
    case Kind::Camera: return rename(&CHLTrackSet::SetCameraChannelProp);
    case Kind::Blank: return rename(&CHLTrackSet::SetBlankChannelProp);
    case Kind::Animation: break;
    }
    return std::nullopt;
}

std::optional<bool> CTraceWnd::EditActionChannel(int channel)
{
    const auto& current = *Tracks().GetChannel<CHLActionChannel>(channel);
    CActionChannelDlg dialog(this, current.GetName(), current.GetBoneGroup(), current.GetBones());
    return AfterOK(dialog, [&] {
        // Keeps this value unless the track set writes the number of a group. The host builds the
        // group only after the channel has taken its properties.
        int group = CHLActionChannel::kAllBones;
        if (!Tracks().SetActionChannelProp(channel, dialog.m_strName, dialog.UsesAllBones(), dialog.m_aBones, &group))
            return false;
        if (group != CHLActionChannel::kAllBones)
            Host().BuildBoneGroup(group, dialog.m_aBones);
        return true;
    });
}

// Without a current channel, or when the block comes back null, no dialog opens.
void CTraceWnd::OnBlockProperties()
{
    const auto channel = GetCurrentChannel();
    const int index = GetLastHit().blockIndex.value_or(-1);
    if (const CHLDataBlock* pBlock =
            channel ? Tracks().GetChannel(channel->kind, channel->index)->GetBlock(index) : nullptr)
        FinishEdit(EditBlock(*pBlock, channel->index, index), "修改数据块错误！");
}

// The block's kind decides which setter is called, and makes the casts to the derived block types
// valid.
std::optional<bool> CTraceWnd::EditBlock(const CHLDataBlock& block, int channel, int index)
{
    CHLTrackSet& tracks = Tracks();
    switch (block.GetKind()) {
    case Kind::Key: {
        CSingleKeyDlg dialog(this, block.m_iLength);
        return AfterOK(dialog, [&] { return tracks.SetKeyBlockLength(channel, index, dialog.m_iLength); });
    }
    case Kind::Sequence: {
        CSeqKeyDlg dialog(this, static_cast<const CHLSequenceBlock&>(block).GetKeys(), block.m_iLength);
        return AfterOK(dialog,
                       [&] { return tracks.SetSequenceBlockProp(channel, index, dialog.GetKeys(), dialog.m_iLength); });
    }
    case Kind::Effect: {
        CEffectDlg dialog(this, static_cast<const CHLEffectBlock&>(block));
        // A reference into the dialog, not a copy: the setter has to see what was entered by the
        // time of OK.
        const CHLEffectBlock& values = dialog.m_values;
        return AfterOK(dialog, [&] {
            return tracks.SetEffectBlockProp(channel, index, values.m_strName, values.m_iLength, values.m_iFadeIn,
                                             values.m_iFadeOut);
        });
    }
    case Kind::Camera: {
        CCameraDlg dialog(this, static_cast<const CHLCameraBlock&>(block));
        const CHLCameraBlock& values = dialog.m_values;
        return AfterOK(dialog,
                       [&] { return tracks.SetCameraBlockProp(channel, index, values.m_strName, values.m_iLoopMode); });
    }
    case Kind::Blank: {
        CBlankDlg dialog(this, block.m_iLength);
        return AfterOK(dialog, [&] { return tracks.SetBlankBlockLength(channel, index, dialog.GetLength()); });
    }
    case Kind::Action: {
        const auto& action = static_cast<const CHLActionBlock&>(block);
        // Starts from the block's present action and tempo, and stores whatever the picker has as
        // current after OK.
        CActionManagerDlg picker(parentWidget(), ACTION_INFO{action.m_strName, action.m_fMotionBPM});
        return AfterOK(picker, [&] {
            return tracks.SetActionBlockProp(channel, index, picker.GetCurAction().strName, picker.GetCurAction().fBPM);
        });
    }
    case Kind::Animation: break;
    }
    return std::nullopt;
}

void CTraceWnd::OnLoadSong()
{
    const std::optional<VString> path = AskForMusicFile(parentWidget(), "MyMusics\\Musics", "*.ogg");
    if (!path)
        return;

    // The wait cursor covers the loading alone and is not around the dialog that follows.
    const bool loaded = WithWaitCursor([&] {
        return LoadSong(os::ToLower(*path), kBpmBeforeMeasuring, 0,
                        {.bDecode = true, .bMeasureTempo = true, .bAddEndBlank = true});
    });
    // A song that did not load changes nothing: the chart is not marked changed, and a message takes the song
    // dialog's place.
    m_onSongLoaded();
    if (loaded)
        OnSongProperties();
    else
        Host().ShowMessage("歌曲加载失败！");
}

void CTraceWnd::OnSongProperties()
{
    if (!Song().IsLoaded())
        return;

    // Stops the preview even if the dialog is then cancelled.
    Host().StopPreview();
    CMusicDlg dialog(parentWidget(), Song(), Host().GetSoundEngine());
    if (!dialog.DoModal())
        return;

    // The exchange stores the new record and gives back the old one, from which the former tempo
    // is kept for the comparison below.
    const double oldBpm = std::exchange(Song().GetRecord(), dialog.GetValues()).dBPM;
    Chart().SetModified();
    // RetimeSong runs after each OK; its argument says whether the tempo really changed. By then
    // the new record is stored and the chart marked as changed, whatever it returns.
    if (!RetimeSong(std::abs(Song().GetBPM() - oldBpm) > kLeastBpmChange))
        Host().ShowMessage("初始化音乐失败！");
}

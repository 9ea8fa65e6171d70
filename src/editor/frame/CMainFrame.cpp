#include "editor/frame/CMainFrame.h"

#include "editor/dialogs/CAboutDlg.h"
#include "editor/dialogs/CMusicDlg.h"
#include "editor/dialogs/FileQuestions.h"
#include "editor/dialogs/Prompts.h"
#include "editor/frame/CFormOption.h"
#include "editor/frame/CStatusProgress.h"
#include "editor/libraries/CActionManagerDlg.h"
#include "editor/libraries/CSequenceManagerDlg.h"
#include "editor/libraries/SmallDialogs.h"
#include "editor/timeline/CTraceWnd.h"
#include "editor/view/CTaktorinView.h"
#include "game/CHCGame.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "game/play/CHLEventProcessor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>

#include <cmath>
#include <limits>

namespace {

constexpr QSize kRestoredSize(1280, 860);
/// The frame also takes no height below that which leaves the channel window room under the key group.
constexpr QSize kLeastSize(640, 480);
constexpr char kProjectFile[] = "projects\\temp.tb";

/// Between the channel window and the frame's left edge and status bar.
constexpr int kToolWindowMargin = 3;

/// The rows of the preview that the key group takes while a chart plays: from the slider's top to the board's bottom.
struct KeyGroupRows {
    int top;
    int bottom; ///< the last row of the board's glow
};

KeyGroupRows KeyGroupOf(CHCScreenSize size)
{
    const auto reach = [&](int designReach) {
        return static_cast<int>(std::ceil(designReach * size.GetInterfaceScale()));
    };
    return {CHCSeqKeyRender::GetSliderY(size.height) - reach(CHCSeqKeyRender::kDesignSliderReach),
            CHCSeqKeyRender::GetKeyRowY(size.height) + reach(CHCSeqKeyRender::kDesignBoardReach)};
}

/// The rows of a view that high between the key group and the view's bottom, less the margins.
int RoomBelowKeyGroup(CHCScreenSize size)
{
    return size.height - kToolWindowMargin - std::max(KeyGroupOf(size).bottom + 1, kToolWindowMargin);
}

/// The least height of a view that holds a window of that height below its key group. The interface grows with the
/// view's width only up to the scale that its height sets, so a view as wide as any is the one that needs the most.
int LeastViewHeightBelowKeys(int windowHeight)
{
    constexpr int kTallestView = 1 << 15;
    int height = windowHeight;
    while (height < kTallestView && RoomBelowKeyGroup({std::numeric_limits<int>::max(), height}) < windowHeight)
        ++height;
    return height;
}

/// The title bar and borders that the window manager puts around a window, or none before it has framed it.
QMargins FrameAround(const QWidget& window)
{
    const QRect outside = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
            outside.bottom() - inside.bottom()};
}

CHLDanceData& Chart()
{
    return *g_pGame->GetDanceData();
}

bool HasSong()
{
    return Chart().GetSongInfo()->IsLoaded();
}

bool HasBlocksBeyondBlanks(const CHLTrackSet& tracks)
{
    for (int row = 0; const auto place = tracks.GetChannelAtRow(row, true); ++row) {
        if (place->kind != CHLChannelKind::Blank && tracks.GetChannel(place->kind, place->index)->GetBlockCount() > 0)
            return true;
    }
    return false;
}

bool HasBlocksThatNoFileKeeps()
{
    return HasBlocksBeyondBlanks(*Chart().GetTrackSet());
}

} // namespace

CMainFrame::CMainFrame()
    : m_pTimeline(new CTraceWnd(this)), m_pView(new CTaktorinView(*this, *m_pTimeline)),
      m_pOptions(new CFormOption(this, m_pView->GetSettings())), m_pProgress(new CStatusProgress(*statusBar())),
      m_pToolBar(addToolBar("工具条"))
{
    setWindowTitle("Taktorin");
    setCentralWidget(m_pView);
    setContextMenuPolicy(Qt::NoContextMenu);
    statusBar()->addWidget(new QLabel("就绪"));
    resize(kRestoredSize.boundedTo(RoomOnScreen(*this)));
    setMinimumSize(kLeastSize);

    // A decode that ends early, or fails, leaves the bar where it stopped.
    m_pTimeline->m_onSongLoaded = [this] { SetProgress(0); };

    AddFileMenu();
    AddEditMenu();
    AddMusicMenu();
    AddToolsMenu();
    AddWindowMenu();
    AddCommand(*menuBar()->addMenu("帮助(&H)"),
               {"关于 Taktorin(&A)...", "", "显示程序信息和版本号", [this] { CAboutDlg(this).exec(); }});
}

void CMainFrame::AddCommand(QMenu& menu, Command command)
{
    QAction* pAction = menu.addAction(command.szText);
    pAction->setShortcut(QKeySequence(command.szShortcut));
    // The prompt, and after a line break the button's tip.
    const QStringList prompt = QString(command.szPrompt).split('\n');
    pAction->setStatusTip(prompt.front());
    if (prompt.size() > 1)
        pAction->setToolTip(prompt.back());
    pAction->setCheckable(static_cast<bool>(command.isChecked));
    pAction->setEnabled(false);
    if (command.icon) {
        pAction->setIcon(MakeIcon(*command.icon));
        m_pToolBar->addAction(pAction);
    }

    // Also with the focus in a tool window, and with the menu bar's window inactive.
    pAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(pAction, &QAction::triggered, this, [this, run = command.run] {
        run();
        UpdateCommands();
    });
    m_aCommands.emplace_back(pAction, std::move(command));
}

void CMainFrame::UpdateCommands()
{
    for (const auto& [pAction, command] : m_aCommands) {
        pAction->setEnabled(!command.isEnabled || command.isEnabled());
        pAction->setChecked(command.isChecked && command.isChecked());
    }
}

void CMainFrame::AddFileMenu()
{
    QMenu& menu = *menuBar()->addMenu("文件(&F)");
    AddCommand(menu, {"新建(&N)", "Ctrl+N", "建立新文档", [this] { OnNew(); }, Icon::New});
    AddCommand(menu, {"打开(&O)...", "Ctrl+O", "导入", [this] { OnImport(); }, Icon::Open});
    AddCommand(menu, {"保存(&S)...", "Ctrl+S", "导出", [this] { OnExport(); }, Icon::Save, HasSong});
    menu.addSeparator();
    AddCommand(menu, {"退出(&X)", "", "退出应用程序", [this] { close(); }});
    m_pToolBar->addSeparator();
}

void CMainFrame::AddEditMenu()
{
    CTraceWnd& timeline = *m_pTimeline;
    QMenu& menu = *menuBar()->addMenu("编辑(&E)");
    AddCommand(menu, {"撤销",
                      "Ctrl+Z",
                      "撤销最后一步操作",
                      [&] { timeline.Undo(); },
                      {},
                      [&] { return timeline.GetHistory().CanUndo(); }});
    AddCommand(menu, {"恢复",
                      "Ctrl+R",
                      "重新执行先前已撤销的操作",
                      [&] { timeline.Redo(); },
                      {},
                      [&] { return timeline.GetHistory().CanRedo(); }});
    menu.addSeparator();
    AddCommand(menu, {"复制", "Ctrl+C", "复制选中的数据块", [&] { timeline.Copy(); }});
    AddCommand(menu, {"粘贴", "Ctrl+V", "把复制的数据块粘贴到选中的单元格", [&] { timeline.Paste(); }});
}

void CMainFrame::AddMusicMenu()
{
    CTaktorinView& view = *m_pView;
    const auto isPlaying = [] { return g_pGame->IsPlaying(); };

    QMenu& menu = *menuBar()->addMenu("音乐(&M)");
    AddCommand(menu, {"载入歌曲", "Ctrl+M", "载入一首歌曲\n载入歌曲", [this] { m_pTimeline->OnLoadSong(); },
                      Icon::LoadSong, std::not_fn(isPlaying)});
    AddCommand(menu, {"歌曲属性...", "Ctrl+U", "设置歌曲属性\n歌曲属性", [this] { m_pTimeline->OnSongProperties(); },
                      Icon::SongProperties, [=] { return HasSong() && !isPlaying(); }});
    menu.addSeparator();
    m_pToolBar->addSeparator();
    AddCommand(menu, {"完整播放",
                      "Ctrl+F",
                      "从歌曲开头开始播放\n完整播放",
                      [&] { view.OnPlayAll(); },
                      Icon::PlayAll,
                      {},
                      isPlaying});
    AddCommand(menu, {"播放", "Ctrl+P", "从节拍开始点播放\n播放", [&] { view.OnPlay(); }, Icon::Play, {}, isPlaying});
    AddCommand(menu, {"暂停",
                      "Ctrl+A",
                      "暂停歌曲\n暂停",
                      [] { g_pGame->Pause(); },
                      Icon::Pause,
                      {},
                      [] { return g_pGame->IsPaused(); }});
    AddCommand(menu, {"停止",
                      "Ctrl+T",
                      "停止歌曲\n停止",
                      [] { g_pGame->Stop(); },
                      Icon::Stop,
                      {},
                      [] { return g_pGame->IsStopped(); }});
    menu.addSeparator();
    m_pToolBar->addSeparator();
    AddCommand(menu, {"播放节拍点",
                      "Ctrl+B",
                      "播放节拍点\n节拍点",
                      [&] { view.ToggleBeatPoints(); },
                      Icon::BeatPoints,
                      {},
                      [&] { return view.PlaysBeatPoints(); }});
    menu.addSeparator();
    // Captioned with their own tips, as the play commands above are.
    using KeyMode = CHLEventProcessor::KeyMode;
    for (const auto& [szText, szPrompt, mode] : {std::tuple{"单键", "选择单键方式\n单键", KeyMode::SingleKey},
                                                 std::tuple{"序列键", "选择序列键方式\n序列键", KeyMode::Sequence}}) {
        AddCommand(menu, {szText,
                          "",
                          szPrompt,
                          [mode] { g_pGame->SetKeyMode(mode); },
                          {},
                          {},
                          [mode] { return g_pGame->IsInKeyMode(mode); }});
    }
}

void CMainFrame::AddToolsMenu()
{
    CTaktorinView& view = *m_pView;
    QMenu& menu = *menuBar()->addMenu("工具(&T)");
    AddCommand(menu, {"动作管理器...", "", "编辑动作库", [&] {
                          view.StopPreview();
                          CActionManagerDlg(this).DoModal();
                      }});
    AddCommand(menu, {"序列管理...", "", "编辑和输出序列库", [&] {
                          view.StopPreview();
                          CSequenceManagerDlg(this).DoModal();
                      }});
    AddCommand(menu, {"配置VSS...", "", "设置版本管理的登录信息", [this] { CVssConfigDlg(this).DoModal(); }});
    menu.addSeparator();
    AddCommand(menu, {"载入场景...", "", "更换预览中的场景", [&] { view.OnLoadWorld(); }});
    AddCommand(menu, {"载入角色模型...", "", "更换预览中的角色", [&] { view.OnLoadDancer(); }});
    AddCommand(menu, {"释放特效缓存", "", "释放已回收的特效", [&] { view.OnReleaseRecycled(); }});
    AddCommand(menu, {"事件开关",
                      "",
                      "",
                      [] { g_pGame->SetMenuSwitch(!g_pGame->IsMenuSwitchOn()); },
                      {},
                      {},
                      [] { return g_pGame->IsMenuSwitchOn(); }});
    menu.addSeparator();
    AddCommand(menu, {"系统设置...", "", "系统设置", [&] { view.OnSettings(); }});
}

void CMainFrame::AddToggle(QMenu& menu, const char* szText, const char* szPrompt, QWidget* pWidget)
{
    AddCommand(menu, {szText,
                      "",
                      szPrompt,
                      [=] { pWidget->setVisible(!pWidget->isVisible()); },
                      {},
                      {},
                      [=] { return pWidget->isVisible(); }});
}

void CMainFrame::AddWindowMenu()
{
    CTaktorinView& view = *m_pView;
    const auto isFree = [&] { return !view.IsPreviewBusy(); };

    QMenu& menu = *menuBar()->addMenu("窗口(&V)");
    AddToggle(menu, "工具条(&T)", "显示/隐藏工具条", m_pToolBar);
    AddToggle(menu, "状态条(&S)", "显示/隐藏状态条", statusBar());
    AddToggle(menu, "通道窗口(&C)", "显示/隐藏通道窗口", m_pTimeline);
    AddToggle(menu, "选项(&O)", "显示/隐藏预览选项", m_pOptions);
    menu.addSeparator();
    AddCommand(menu,
               {"转到开头", "", "Go to the begin of the channel", [this] { m_pTimeline->GoToBegin(); }, {}, isFree});
    AddCommand(menu, {"转到结尾", "", "Go to the end of the channel", [this] { m_pTimeline->GoToEnd(); }, {}, isFree});
    AddCommand(menu, {"缩小单元格", "", "Shrinks cells", [&] { view.ChangeCellWidth(-1); }});
    AddCommand(menu, {"放大单元格", "", "Spreads cells", [&] { view.ChangeCellWidth(1); }});
}

void CMainFrame::OnStarted()
{
    m_bStarted = true;
    m_barsHeight = height() - m_pView->height();
    m_pTimeline->ResizeToIdeal();
    m_timelineSize = m_placedTimelineSize = m_pTimeline->size();
    m_pTimeline->installEventFilter(this);
    m_pView->installEventFilter(this);
    // Once shown, it keeps the size that it had then, whatever Qt asks for before the window manager has framed it.
    PlaceToolWindows();
    m_pTimeline->show();
    PlaceToolWindows();
    UpdateCommands();
}

void CMainFrame::PlaceToolWindows()
{
    // By its inside, since the window manager's frame is not known until it has been shown; around that inside lie
    // its title bar and borders.
    const QMargins frame = FrameAround(*m_pTimeline);
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    m_placedTimelineFrame = frame;
    if (m_bStarted)
        KeepRoomBelowTheKeys(framing.height() + m_pTimeline->minimumHeight());

    // Within the view, so that a small frame or screen cuts neither its right edge nor its title bar, and at its
    // bottom below the key group, so that it covers neither the keys nor the stage above them. Only a screen too low
    // for the frame's least height leaves it no room there; it then goes to the view's top, above the slider. It
    // grows back to the size that it had when there is room again.
    const CHCScreenSize view{m_pView->width(), m_pView->height()};
    const int width = view.width - 2 * kToolWindowMargin - framing.width();
    const int roomBelow = RoomBelowKeyGroup(view) - framing.height();
    const bool fitsBelow = roomBelow >= m_pTimeline->minimumHeight();
    const int top = kToolWindowMargin + frame.top();
    const QSize room(width, fitsBelow ? roomBelow : KeyGroupOf(view).top - kToolWindowMargin - frame.bottom() - top);
    const QSize size = m_timelineSize.boundedTo(room).expandedTo(m_pTimeline->minimumSize());
    const int y = fitsBelow ? view.height - kToolWindowMargin - frame.bottom() - size.height() : top;
    m_placedTimelineSize = size;
    m_pTimeline->setGeometry({m_pView->mapToGlobal(QPoint(kToolWindowMargin + frame.left(), y)), size});
    if (!m_pOptions->isVisible()) {
        const int left = view.width - m_pOptions->sizeHint().width() - kToolWindowMargin;
        m_pOptions->move(m_pView->mapToGlobal(QPoint(left, kToolWindowMargin)));
    }
}

void CMainFrame::KeepRoomBelowTheKeys(int channelWindowHeight)
{
    // The bars around the view, as they stood when the view was last laid out, and the window manager's frame, which
    // the screen must hold too. While the frame grows, the view keeps its old height until the layout runs again; the
    // bars taken from that would raise the least height on each step up to the screen's. Until the window manager has
    // framed the window, room is left for a frame: a least height as high as the screen would keep it from being
    // maximised.
    const int bars = m_barsHeight;
    const int decoration = frameGeometry().height() - height();
    const int highest =
        decoration > 0 ? screen()->availableGeometry().height() - decoration : RoomOnScreen(*this).height();
    const int least = std::min(LeastViewHeightBelowKeys(channelWindowHeight) + bars, highest);
    const int height = std::max(least, kLeastSize.height());
    if (height != minimumHeight())
        setMinimumHeight(height);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The view also changes its size when a bar around it is shown or hidden.
    if (pWatched == m_pView && pEvent->type() == QEvent::Resize && m_bStarted) {
        m_barsHeight = height() - m_pView->height();
        PlaceToolWindows();
    }
    // The window manager tells the channel window's title bar and borders with no event of their own; the window is
    // repainted once it stands in them.
    if (pWatched == m_pTimeline && pEvent->type() == QEvent::Paint && m_bStarted) {
        if (FrameAround(*m_pTimeline) != m_placedTimelineFrame)
            PlaceToolWindows();
    }
    // A size farther from the placed one than the window manager's snap to whole cells and rows is the user's choice.
    if (pWatched == m_pTimeline && pEvent->type() == QEvent::Resize && m_pTimeline->isVisible()) {
        const QSize size = static_cast<const QResizeEvent*>(pEvent)->size();
        const QSize snap = m_pTimeline->sizeIncrement().expandedTo({1, 1});
        if (std::abs(size.width() - m_placedTimelineSize.width()) >= snap.width()
            || std::abs(size.height() - m_placedTimelineSize.height()) >= snap.height())
            m_timelineSize = size;
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::resizeEvent(QResizeEvent*)
{
    PlaceToolWindows();
}

void CMainFrame::moveEvent(QMoveEvent*)
{
    PlaceToolWindows();
}

void CMainFrame::ToggleToolWindows()
{
    m_pTimeline->setVisible(!m_pTimeline->isVisible());
    if (!m_pTimeline->isVisible())
        m_pOptions->hide();
    activateWindow();
    m_pView->setFocus();
}

void CMainFrame::SetProgress(int percent)
{
    if (m_pProgress->value() == percent)
        return;
    m_pProgress->setValue(percent);
    m_pProgress->repaint();
}

void CMainFrame::OnActivateApp(bool active)
{
    const bool toggles = active ? m_bPausedForBackground && g_pGame->IsPaused() : !g_pGame->IsPaused();
    m_bPausedForBackground = toggles && !active;
    if (toggles)
        g_pGame->Pause();
    UpdateCommands();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    if (!m_bStarted)
        return;
    pEvent->setAccepted(CanDiscardChart());
    if (pEvent->isAccepted())
        m_pView->SaveSettings();
}

bool CMainFrame::CanDiscardChart()
{
    if (Chart().IsModified()) {
        const Answer answer = AskYesNo(this, "Taktorin", "数据被修改，是否保存项目?", true);
        if (answer == Answer::No)
            return true;
        // Saving is exporting the bundle, through its file dialog: the project file is never read back.
        if (answer != Answer::Yes || !OnExport())
            return false;
    }

    // The project file is never read back, so a saved chart may still hold blocks that nothing keeps. Enter keeps
    // them.
    return !HasBlocksThatNoFileKeeps()
           || AskYesNo(this, "Taktorin", "文件只保存歌曲和空白通道，其它通道的数据块将会丢失，是否继续?", false,
                       Answer::No)
                  == Answer::Yes;
}

void CMainFrame::OnNew()
{
    if (!CanDiscardChart())
        return;
    m_pView->NewChart();
    m_strBundlePath = "";
    m_bWarnedOfChannels = false;
}

void CMainFrame::OnImport()
{
    if (const auto path = CanDiscardChart() ? AskForMusicFile(this, "MyMusics", "*.rwm") : std::nullopt)
        OpenBundle(*path);
}

void CMainFrame::OpenBundle(const VString& path)
{
    const bool imported = WithWaitCursor([&] { return m_pTimeline->ImportBundle(path); });
    SetProgress(0);
    UpdateCommands();
    if (!imported)
        return ShowMessageBox(this, "导入文件失败！");
    m_strBundlePath = path;
    m_bWarnedOfChannels = false;
}

bool CMainFrame::OnExport()
{
    if (!HasSong()) {
        ShowMessageBox(this, "没有载入歌曲，无法保存！");
        return false;
    }
    // The game would not play it.
    if (const char* szFault = CMusicDlg::FindFault(*Chart().GetSongInfo())) {
        ShowMessageBox(this, szFault);
        return false;
    }
    WarnOfChannelsLeftOut();
    const std::optional<VString> path = AskForBundleToSave(this, m_strBundlePath);
    if (!path)
        return false;

    if (!WithWaitCursor([&] { return g_pGame->SaveProject(kProjectFile) && Chart().Export(*path); })) {
        ShowMessageBox(this, "保存文件失败!");
        return false;
    }
    m_strBundlePath = *path;
    return true;
}

void CMainFrame::WarnOfChannelsLeftOut()
{
    // Before the bundle is named, so that the user may still keep from writing it.
    if (HasBlocksThatNoFileKeeps() && !std::exchange(m_bWarnedOfChannels, true))
        ShowMessageBox(this, "文件只保存歌曲和空白通道，其它通道的数据块不会被保存。");
}

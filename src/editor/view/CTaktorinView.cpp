/*
 * Ties the game, the key bar, the camera and the timeline to one GPU window inside a Qt widget.
 * InitView has to succeed before Tick or Render runs, since both use the key bar unchecked, while
 * the input handlers and the expose filter test for it. Key events of the view and the timeline
 * meet in OnKey, whose set of held keys later steers the camera in Tick. Render draws only while
 * the device is on this window; RenderOverLoan fetches it back for one frame when a dialog has it.
 * Both Tick and Render leave their timings in the game's frame times, which the statistics print.
 */
#include "editor/view/CTaktorinView.h"

#include "editor/CRenderWrapper.h"
#include "editor/dialogs/DirectionPad.h"
#include "editor/dialogs/FileQuestions.h"
#include "editor/dialogs/PropertyDialogs.h"
#include "editor/frame/CMainFrame.h"
#include "editor/timeline/CTraceWnd.h"
#include "editor/view/CCameraControl.h"
#include "editor/view/EmbeddedWindow.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/font/V3DFont.h"
#include "filedialog/QtText.h"
#include "foundation/log/ClientLog.h"
#include "game/CHCGame.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "gfx/resources/GfxResMan.h"
#include "platform/os/Format.h"
#include "skin/mesh/V3DSkinMan.h"

#include <QKeyEvent>
#include <QScopeGuard>

namespace {

/// In the order of their key codes, from 1.
constexpr Qt::Key kDirectionKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                      Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};

constexpr std::size_t kLongestInvalidModelPath = 13;

/// Writes the lines of the statistics, one below the other.
class StatisticsColumn {
public:
    explicit StatisticsColumn(V3DFont& font) : m_font(font) {}

    void Print(const char* szFormat, std::int64_t value, bool stressed)
    {
        // The value goes in as an int because that is what a %d, as in the two clock lines, reads.
        m_font.OutputText(kLeft, m_iY, os::Format(szFormat, static_cast<int>(value)), stressed ? kCyan : kGreen);
        SkipLine();
    }

    void SkipLine() { m_iY += kLineHeight; }

private:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 150;
    static constexpr int kLineHeight = 16;
    static constexpr V3DCOLOR kGreen = 0xFF00FF00;
    static constexpr V3DCOLOR kCyan = 0xFF00FFFF;

    V3DFont& m_font;
    // The top of the next line: 150 for the first, then 16 further for each Print or SkipLine, so
    // the third stands at 182.
    int m_iY = kTop;
};

} // namespace

CTaktorinView::CTaktorinView(CMainFrame& frame, CTraceWnd& timeline)
    : m_frame(frame), m_timeline(timeline), m_pWindow(EmbedGpuWindow(*this))
{
    setFocusPolicy(Qt::StrongFocus);

    // The filter needs FocusOut from all three to forget held keys, and Expose from the GPU window
    // to redraw it.
    for (QObject* pWatched : std::initializer_list<QObject*>{this, &timeline, m_pWindow})
        pWatched->installEventFilter(this);
}

// Defined here because the unique_ptr needs the complete key bar class to delete it, and its
// header is included in this file.
CTaktorinView::~CTaktorinView() = default;

gpu::Window& CTaktorinView::GetWindow() const
{
    return *m_pWindow;
}

const char* CTaktorinView::InitView()
{
    V3DEngine& engine = *g_Render.GetEngine();
    engine.SetKeyState(this);
    engine.GetSkinMan()->LoadSkinModelVertexShaders("Configs\\skinmodelvs.cfg");
    engine.GetSkinMan()->SetDirLight(g_Render.GetDirLight());

    // The settings come first, as the timeline takes them when it is attached.
    m_settings.Load(CEditorSettings::kFile);
    if (!m_timeline.Attach(this, g_pGame->GetDanceData(), m_settings))
        return "Failed to initialize trace window!";

    auto pKeyBar = std::make_unique<CHCSeqKeyRender>();
    if (!pKeyBar->Init(g_pGame->GetEventProcessor()))
        return "Failed to initialize sequence key render!";
    // Handed over only after Init has succeeded, because a non-null m_pKeyBar is what tells the
    // event handlers that the view is ready. FollowWindowSize below uses it too, so it cannot run
    // earlier.
    m_pKeyBar = std::move(pKeyBar);
    m_timeline.m_onKey = [this](QKeyEvent& event) { OnKey(event); };
    FollowWindowSize();
    setFocus();
    return nullptr;
}

// Tick and Render must not be called after this, as they would go through a null key bar.
void CTaktorinView::ReleaseView()
{
    m_pKeyBar.reset();
}

void CTaktorinView::SaveSettings() const
{
    // The window is closing, so there is no one left to ask; the log keeps the word.
    if (!m_settings.Save(CEditorSettings::kFile))
        GetClientLog().Log("Failed to save the editor settings to %s!", CEditorSettings::kFile);
}

CHLSongInfo::ProgressCallback CTaktorinView::GetSongProgressCallback() const
{
    // The game, which holds the callback, is released before the frame.
    return [&frame = m_frame](std::size_t done, std::size_t total) {
        constexpr std::size_t kWhole = 100;
        // The division is reached only when done is below total, so a total of 0 does no harm. 50
        // of 200 gives 25; 200 of 200 gives 0, which puts the progress back to its start.
        frame.SetProgress(done < total ? static_cast<int>(done * kWhole / total) : 0);
    };
}

// Brings the device, the key bar and the game to the window's present size, and returns early when
// nothing has changed. Tick and Render both call it, so whichever comes first after a resize does
// the work. A new QSize is -1 by -1 and the view's size is at least 1 by 1, so the first call
// always goes through.
void CTaktorinView::FollowWindowSize()
{
    const CHCScreenSize size = *GetViewSize();
    if (m_renderSize == QSize(size.width, size.height))
        return;
    m_renderSize = {size.width, size.height};
    g_Render.Resize(size.width, size.height);
    m_pKeyBar->SetScale(size.GetInterfaceScale());
    g_pGame->OnResize();
    // The key bar lays its pieces out as it is ticked, and their effects follow only with a step of time. A frame at
    // the new size that comes before the next tick, as one behind a message at the start does while the loop rests,
    // finds them laid out for it; the least step is a millisecond.
    m_pKeyBar->Tick(1);
}

// The first lap covers the size check and the game, the second the key bar, the timeline and the
// camera. The camera's step is the same for each tick, whatever elapsedMs is.
void CTaktorinView::Tick(std::uint32_t elapsedMs)
{
    CHCLapTimer timer;
    FollowWindowSize();
    g_pGame->Tick(elapsedMs, m_settings.m_fDaylight);
    const int gameTime = timer.Lap();

    m_pKeyBar->Tick(elapsedMs);
    m_timeline.FollowPlayPosition();
    // While a song plays the keys belong to the dance, and with Control held they do not fly the
    // camera either.
    if (!g_pGame->IsPlaying() && !m_heldKeys.contains(Qt::Key_Control)) {
        CCameraControl(*g_Render.GetCamera())
            .Fly([this](int key) { return m_heldKeys.contains(key); }, m_settings.m_fCameraSpeed);
    }

    const int ownTime = timer.Lap();
    CHCFrameTimes& times = g_pGame->GetFrameTimes();
    // Added up, since several ticks may pass before Render clears the times; the total below holds
    // the latest tick alone.
    times.iOtherTick += ownTime;
    times.iTotalTick = gameTime + ownTime;
}

void CTaktorinView::Render()
{
    // A dialog's preview may have borrowed the device.
    if (g_Render.GetWindow() != m_pWindow)
        return;

    // Kept before drawing, so that RenderOverLoan can restore this place after a dialog has moved
    // the shared camera.
    m_ownCamera = CameraPlace::Of(*g_Render.GetCamera());
    CHCFrameTimes& times = g_pGame->GetFrameTimes();
    CHCLapTimer frameTimer;
    CHCLapTimer stageTimer;
    FollowWindowSize();
    if (!g_Render.BeginRender())
        return;

    V3DViewport* pViewport = g_Render.GetViewport();
    pViewport->Active();
    pViewport->ClearDevice();
    // Comes on top of what EndRender took in the frame before, stored below. If that was 3 and
    // this lap is 2, the statistics show 5.
    times.iBeginEndRender += stageTimer.Lap();

    g_pGame->Render(pViewport);
    m_pKeyBar->Render(pViewport);
    RenderEffects();
    if (m_bShowStatistics)
        PrintStatistics();

    // These two are shown with the next frame's times.
    times = {};
    // This lap is thrown away: it restarts the stage timer so that the next one measures EndRender
    // alone.
    stageTimer.Lap();
    g_Render.EndRender();
    times.iBeginEndRender = stageTimer.Lap();
    times.iTotalRender = frameTimer.Lap();

    // The time of this line tells how long the start took.
    if (!m_bFirstFrameShown && m_pWindow->isExposed()) {
        // Set only once the window is exposed, so a frame drawn while it is still hidden does not
        // count as the first.
        m_bFirstFrameShown = true;
        GetClientLog().Log("The preview shows its first frame.");
    }
}

void CTaktorinView::RenderOverLoan()
{
    gpu::Window* pBorrower = g_Render.GetWindow();
    V3DCamera& camera = *g_Render.GetCamera();
    const CameraPlace borrowersCamera = CameraPlace::Of(camera);
    // Runs when the function is left, after the frame is drawn, and returns both the camera and
    // the device to the borrower.
    const auto giveBack = qScopeGuard([&] {
        borrowersCamera.PutBack(camera);
        g_Render.MoveToWindow(pBorrower);
    });
    // The move has to precede Render, which turns back while the device is on another window. The
    // camera is restored before it as well, because Render records the camera it finds as the
    // view's own.
    g_Render.MoveToWindow(m_pWindow);
    m_ownCamera.PutBack(camera);
    Render();
}

void CTaktorinView::RenderEffects()
{
    GfxResMan& effects = *GetGfxResMan();
    effects.Render3DGfx(g_Render.GetViewport());
    effects.PrepareRenderLists();
    effects.Render2DGfx(true);
    effects.Render2DGfx(false);
}

void CTaktorinView::PrintStatistics() const
{
    V3DFont* pFont = g_Render.GetEngine()->GetSystemFont();
    if (!pFont)
        return;

    StatisticsColumn column(*pFont);
    const CHCFrameTimes& times = g_pGame->GetFrameTimes();
    for (const CHCFrameTimeLine& line : kFrameTimeLines) {
        // The two totals are recognised by their member pointers and stand out in cyan; a blank
        // line parts the ticks from the rendering.
        const bool endsTicks = line.pTime == &CHCFrameTimes::iTotalTick;
        column.Print(line.szFormat, times.*line.pTime, endsTicks || line.pTime == &CHCFrameTimes::iTotalRender);
        if (endsTicks)
            column.SkipLine();
    }

    if (const std::optional<CHCPlayClocks> clocks = g_pGame->GetPlayClocks()) {
        column.Print("Play back time: %d", clocks->iPlayBackMs, true);
        column.Print("Music time: %d", clocks->iMusicMs, true);
    }
}

bool CTaktorinView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Once the focus is gone the release of a key may never arrive here, and the camera would go
    // on flying by itself.
    if (pEvent->type() == QEvent::FocusOut)
        m_heldKeys.clear();

    // The main loop rests behind a dialog and in the background, but the picture must stay: else what lay over the
    // view, such as a dialog that has closed, stays on it.
    if (pWatched == m_pWindow && pEvent->type() == QEvent::Expose && m_pKeyBar && m_pWindow->isExposed())
        g_Render.GetWindow() == m_pWindow ? Render() : RenderOverLoan();
    // The filter only watches, so each event still reaches its receiver.
    return false;
}

int CTaktorinView::KeyToDirection(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Space || event.key() == Qt::Key_Control)
        return kBeatKey;
    const auto found = std::ranges::find(kDirectionKeys, event.key());
    // The place in the table plus one is the code: Left gives 1, PageDown gives 8. Keys outside
    // the table are left to KeypadDirection, whose answer is passed on.
    return found != std::end(kDirectionKeys) ? static_cast<int>(found - kDirectionKeys) + 1 : KeypadDirection(event);
}

// Answers the engine from the same set that OnKey fills. Four named codes are translated to Qt's;
// others are looked up as they are, which fits letters and digits, whose Qt codes equal their
// upper-case ASCII codes.
bool CTaktorinView::IsKeyDown(int key) const
{
    static constexpr std::pair<int, Qt::Key> kNamedKeys[] = {
        {kUp, Qt::Key_Up}, {kDown, Qt::Key_Down}, {kF11, Qt::Key_F11}, {kF12, Qt::Key_F12}};
    for (const auto& [named, qtKey] : kNamedKeys) {
        if (key == named)
            return m_heldKeys.contains(qtKey);
    }
    return m_heldKeys.contains(key);
}

void CTaktorinView::OnKey(const QKeyEvent& event)
{
    // Qt reports a key that is kept down as repeated presses and releases. Letting them through
    // would toggle commands over and over and count as new hits in the dance.
    if (!m_pKeyBar || event.isAutoRepeat())
        return;
    if (event.type() == QEvent::KeyRelease) {
        m_heldKeys.remove(event.key());
        return;
    }

    m_heldKeys.insert(event.key());
    OnCommandKey(event.key());
    // A press is offered to the game even if it was also a command; the time stamp is taken at
    // this moment, not from the event.
    if (const int code = KeyToDirection(event); code != 0)
        g_pGame->OnKeyPressed(code, VGetMilliSecond32());
}

// At most one command runs per press. Enter starts from rest and stops a playing song; in a state
// that is neither, it does nothing. Blocks can be added or deleted by key only at rest.
void CTaktorinView::OnCommandKey(int key)
{
    const bool isEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (isEnter && g_pGame->IsAtRest())
        OnPlay();
    else if (isEnter && g_pGame->IsPlaying())
        g_pGame->Stop();
    else if (key == Qt::Key_Insert && g_pGame->IsAtRest())
        m_timeline.AddBlockAtSelectedCell();
    else if (key == Qt::Key_Delete && g_pGame->IsAtRest())
        m_timeline.DeleteSelectedBlocks();
    else if (key == Qt::Key_H)
        m_frame.ToggleToolWindows();
    else if (key == Qt::Key_F1)
        g_pGame->SetTestSwitch(!g_pGame->IsTestSwitchOn());
    else if (key == Qt::Key_F8)
        m_bShowStatistics = !m_bShowStatistics;
}

void CTaktorinView::mousePressEvent(QMouseEvent* pEvent)
{
    // Noted for each button, so that the first move of a drag is measured from where it began.
    m_lastMouse = pEvent->pos();
    if (m_pKeyBar && pEvent->button() == Qt::LeftButton && pEvent->modifiers().testFlag(Qt::ControlModifier))
        PlaceDancerAt(pEvent->pos());
}

void CTaktorinView::PlaceDancerAt(QPoint pixel)
{
    const V3DViewport& viewport = *g_Render.GetViewport();
    const gpu::Viewport& area = viewport.GetParam();
    if (!QRect(area.x, area.y, area.width, area.height).contains(pixel))
        return;

    const auto x = static_cast<float>(pixel.x());
    const auto y = static_cast<float>(pixel.y());
    V3DVECTOR3 vNear;
    V3DVECTOR3 vFar;
    // Depth 0 and depth 1 under the same pixel give two points of the ray. Their difference is its
    // direction, and its length is the distance between them, not 1.
    if (viewport.InvTransform({x, y, 0}, vNear) && viewport.InvTransform({x, y, 1}, vFar))
        g_pGame->PlacePlayerOnRay(vNear, vFar - vNear);
}

void CTaktorinView::mouseMoveEvent(QMouseEvent* pEvent)
{
    // The last position is renewed even when the move is not used, so no later drag starts with a
    // jump. From (100, 50) to (110, 48) the move is 10 and -2.
    const QPoint moved = pEvent->pos() - std::exchange(m_lastMouse, pEvent->pos());
    if (!m_pKeyBar)
        return;
    CCameraControl camera(*g_Render.GetCamera());
    // The left button wins when both are down.
    if (pEvent->buttons().testFlag(Qt::LeftButton))
        camera.Orbit(g_pGame->GetPlayerPos(), moved.x(), moved.y());
    else if (pEvent->buttons().testFlag(Qt::RightButton))
        camera.Look(moved.x(), moved.y());
}

void CTaktorinView::wheelEvent(QWheelEvent* pEvent)
{
    if (m_pKeyBar)
        CCameraControl(*g_Render.GetCamera()).Dolly(pEvent->angleDelta().y() > 0);
}

void CTaktorinView::NewChart()
{
    // The order matters: the timeline must be attached to the data just created, and its song is
    // reset only if both steps succeeded.
    if (g_pGame->NewDanceData() && m_timeline.Attach(this, g_pGame->GetDanceData(), m_settings))
        m_timeline.ResetSong();
}

void CTaktorinView::OnPlay()
{
    // Plays the stretch between the timeline's markers, unlike OnPlayAll, which passes none.
    if (!g_pGame->IsPlaying())
        g_pGame->Play(m_pKeyBar.get(), m_timeline.GetGrid().startMarker, m_timeline.GetGrid().endMarker);
}

void CTaktorinView::OnPlayAll()
{
    if (!g_pGame->IsPlaying())
        g_pGame->PlayAll(m_pKeyBar.get());
}

void CTaktorinView::ToggleBeatPoints()
{
    g_pGame->SetBeatClick(!PlaysBeatPoints());
}

bool CTaktorinView::PlaysBeatPoints() const
{
    return g_pGame->IsBeatClickOn();
}

void CTaktorinView::ChangeCellWidth(int pixels)
{
    m_settings.ChangeCellWidth(pixels);
    m_timeline.SetMetrics(m_settings);
}

void CTaktorinView::OnSettings()
{
    CSettingsDlg dialog(&m_frame, m_settings);
    if (!dialog.DoModal())
        return;
    // The dialog's values replace the settings only when it is accepted, and are clamped before
    // the timeline sees them.
    m_settings = dialog.m_values;
    m_settings.Clamp();
    g_pGame->GetSongInfo()->BuildEnvelope();
    m_timeline.SetMetrics(m_settings);
}

// A stage or a dancer that does not load says so, rather than leave the user to guess.
void CTaktorinView::OnLoadWorld()
{
    const std::optional<VString> path = AskForFileToOpen(&m_frame, "Maps", "HC world files(*.hcwld)");
    // A cancelled question leaves the path empty, and then nothing is loaded and no message
    // appears.
    if (path && !WithWaitCursor([&] { return g_pGame->LoadWorld(*path); }))
        ShowMessageBox(&m_frame, QString("加载 %1 失败！").arg(ShownPath(*path)));
}

void CTaktorinView::OnLoadDancer()
{
    const std::optional<VString> path = AskForFileToOpen(&m_frame, Gbk("Models\\Players\\形象"), "hcm files(*.hcm)");
    if (!path)
        return;
    // Tested before loading: a path of 13 characters is refused, one of 14 goes on.
    if (path->View().size() <= kLongestInvalidModelPath)
        return ShowMessage("文件名非法!!");

    if (!WithWaitCursor([&] { return g_pGame->LoadPlayerModel(*path); }))
        return ShowMessageBox(&m_frame, QString("加载 %1 失败！").arg(ShownPath(*path)));
    // Reached only after the new model has loaded; a failure leaves the timeline as it was.
    m_timeline.Reload();
}

void CTaktorinView::OnReleaseRecycled()
{
    GetGfxResMan()->ReleaseRecycled();
}

V3DEngine* CTaktorinView::GetV3DEngine() const
{
    return g_Render.GetEngine();
}

V3DViewport* CTaktorinView::GetV3DViewport() const
{
    return g_Render.GetViewport();
}

V3DLight* CTaktorinView::GetDirLight() const
{
    return g_Render.GetDirLight();
}

std::optional<CHCScreenSize> CTaktorinView::GetViewSize() const
{
    const gpu::Size size = m_pWindow->GetClientSize();
    // Raised to at least 1 each way, so a collapsed window never hands out a zero size. The result
    // always holds a value, which FollowWindowSize relies on.
    return CHCScreenSize{std::max(size.width, 1), std::max(size.height, 1)};
}

bool CTaktorinView::IsPreviewBusy() const
{
    return g_pGame->IsPlaying() || g_pGame->IsPaused();
}

void CTaktorinView::StopPreview()
{
    if (!g_pGame->IsAtRest())
        g_pGame->Stop();
}

VMSoundEngine* CTaktorinView::GetSoundEngine() const
{
    return g_Render.GetEngine()->GetSoundEngine();
}

std::optional<int> CTaktorinView::GetActionLength(std::string_view action) const
{
    return g_pGame->GetActionLength(action);
}

void CTaktorinView::BuildBoneGroup(int group, std::span<const int> bones)
{
    g_pGame->BuildBoneGroup(group, bones);
}

void CTaktorinView::ShowMessage(const char* szText)
{
    ShowMessageBox(&m_frame, szText);
}

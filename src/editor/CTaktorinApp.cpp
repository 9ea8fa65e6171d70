#include "editor/CTaktorinApp.h"

#include "editor/CRenderWrapper.h"
#include "editor/frame/CMainFrame.h"
#include "editor/view/CTaktorinView.h"
#include "engine/device/V3DDevice.h"
#include "foundation/file/VFileModule.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VResourcePackages.h"
#include "foundation/log/ClientLog.h"
#include "foundation/random/VRandom.h"
#include "foundation/time/VTime.h"
#include "game/CHCGame.h"
#include "game/script/GameScripts.h"
#include "platform/os/Clock.h"
#include "platform/os/Environment.h"
#include "platform/os/Path.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

namespace {

/// After a stall the preview slows down rather than jumps.
constexpr std::uint32_t kLongestTickMs = 80;

constexpr char kLooseFilesSwitch[] = "sepfile";

CProcessorShare::Reading ReadProcessorTime()
{
    return {os::ProcessorNanoseconds(), os::SystemNanoseconds()};
}

} // namespace

CTaktorinApp::CTaktorinApp()
{
    m_idleTimer.setTimerType(Qt::PreciseTimer);
    m_idleTimer.callOnTimeout([this] { OnIdle(); });
}

CTaktorinApp::~CTaktorinApp()
{
    ExitInstance();
}

bool CTaktorinApp::InitInstance(const QString& programFolder, const QStringList& arguments)
{
    QApplication::setWindowIcon(MakeIcon(Icon::Program));
    os::SetProgramFolder(QFile::encodeName(programFolder).toStdString());
    VFInit();
    if (!OpenPackages(arguments.join(' ').contains(kLooseFilesSwitch)))
        return false;

    VInitRandom();
    VCreateDirectoryPath("projects");
    OpenClientLog("Taktorin.log");
    if (!InitGameScripts())
        return Fail("Failed to start the game's scripts!");

    m_pFrame = std::make_unique<CMainFrame>();
    m_pFrame->showMaximized();
    if (!StartPreview())
        return false;
    // No frame is drawn before she has come to her idle pose.
    SettleDancer();
    m_pFrame->OnStarted();

    const auto bundle = std::ranges::find_if(arguments, [](const QString& word) { return word != kLooseFilesSwitch; });
    if (bundle != arguments.end())
        m_pFrame->OpenBundle(VString(os::AdmitUserPath(QFile::encodeName(*bundle).toStdString())));

    // Only changes count: without a window manager the program is never called active.
    QObject::connect(qApp, &QApplication::applicationStateChanged, &m_idleTimer,
                     [this](Qt::ApplicationState state) { OnActivateApp(state == Qt::ApplicationActive); });
    m_uLastIdleMs = VGetMilliSecond32();
    m_idleTimer.start();
    return true;
}

void CTaktorinApp::SettleDancer()
{
    // Her idle move blends in from the pose in which her model was made, and the engine poses her in steps.
    const auto blendMs = static_cast<std::uint32_t>(std::max(0, m_pGame->GetActionBlendTime()));
    for (std::uint32_t passed = 0; passed <= blendMs; passed += kLongestTickMs)
        m_pFrame->GetView().Tick(kLongestTickMs);
}

bool CTaktorinApp::OpenPackages(bool mayLack)
{
    VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
    for (const VResourcePackage& package : kResourcePackages) {
        const VString file = VString::Formatted("%s.pck", package.szName);
        if (!g_VFilePackMan.OpenFilePackage(file, false, package.bScrambled) && !mayLack)
            return Fail(QString::asprintf("File package [%s] was damaged！", file.c_str()),
                        "Failed to open file package");
    }
    return true;
}

// Every failure of the start says what failed before the program ends, not only the view's own.
bool CTaktorinApp::StartPreview()
{
    CTaktorinView& view = m_pFrame->GetView();
    if (!g_Render.Init(&view.GetWindow()))
        return Fail("Failed to start the 3D engine, which needs OpenGL 3.3! See Logs\\V3D.log.");

    m_pGame = std::make_unique<CHCGame>(view);
    if (!m_pGame->Init())
        return Fail("Failed to start the preview! See Logs\\Taktorin.log.");
    const char* szFailure = view.InitView();
    return !szFailure || Fail(szFailure);
}

bool CTaktorinApp::Fail(const QString& reason, const QString& caption)
{
    os::DebugOutput(reason.toStdString() + '\n');
    QMessageBox::critical(m_pFrame.get(), caption, reason);
    return false;
}

void CTaktorinApp::OnActivateApp(bool active)
{
    if (active == m_idleTimer.isActive())
        return;
    m_pFrame->OnActivateApp(active);
    m_uLastIdleMs = VGetMilliSecond32();
    m_processorShare.Forget();
    if (active)
        m_idleTimer.start();
    else
        m_idleTimer.stop();
}

void CTaktorinApp::OnIdle()
{
    // A display that shows no more frames than it refreshes gives no sign of when it does: the loop keeps to its rate.
    const std::uint64_t now = VGetMicroSecond();
    std::uint32_t restMs = 0;
    if (m_frameBeat.GetWaitMs(now) == 0) {
        m_frameBeat.Count(now, g_Render.GetDevice()->GetRefreshPeriodUs());
        m_processorShare.BeginFrame(ReadProcessorTime());
        // A chart that plays is drawn as often as the screen shows it: only the preview at rest keeps to the share.
        const bool drawn = TickAndRender();
        if (drawn && (m_pGame->IsAtRest() || m_pGame->IsPaused()))
            restMs = m_processorShare.RestAfterFrame(ReadProcessorTime());
        else
            m_processorShare.Forget();
    }
    // The timer wakes the loop again when the next frame may be drawn.
    m_idleTimer.setInterval(static_cast<int>(std::max(restMs, m_frameBeat.GetWaitMs(VGetMicroSecond()))));
}

bool CTaktorinApp::TickAndRender()
{
    const std::uint32_t now = VGetMilliSecond32();
    const std::uint32_t elapsed = now - std::exchange(m_uLastIdleMs, now);

    // A modal dialog may tick the music itself.
    if (elapsed == 0 || QApplication::activeModalWidget())
        return false;
    m_pFrame->GetView().Tick(std::min(elapsed, kLongestTickMs));
    m_pFrame->GetView().Render();
    m_pFrame->UpdateCommands();
    return true;
}

void CTaktorinApp::ExitInstance()
{
    m_idleTimer.stop();
    QObject::disconnect(qApp, nullptr, &m_idleTimer, nullptr);
    if (m_pFrame) {
        m_pFrame->hide();
        m_pFrame->GetView().ReleaseView();
    }
    if (m_pGame)
        m_pGame->Release();
    m_pGame.reset();
    g_Render.Release();
    m_pFrame.reset();

    CloseClientLog();
    g_VFilePackMan.CloseAllPackages();
    VFFinalize();
    ReleaseGameScripts();
}

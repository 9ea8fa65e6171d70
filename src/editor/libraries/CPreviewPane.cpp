/*
 * Shows a model in a dialog by borrowing the device and camera behind g_Render. Open records in
 * m_loan what it takes over and starts the frame timer; Close stops the timer, drops the model and
 * puts the recorded state back. Each drawn frame turns the held keys, gathered by an
 * application-wide event filter, into camera and model movement, as long as a model is loaded.
 * Nested panes must close in the reverse order of opening, since each restores the window it
 * found.
 */
#include "editor/libraries/CPreviewPane.h"

#include "editor/CRenderWrapper.h"
#include "editor/view/EmbeddedWindow.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "foundation/load/LoadBudgets.h"
#include "foundation/time/VTime.h"
#include "game/GroundGrid.h"
#include "gfx/resources/GfxResMan.h"
#include "models/CHCModel.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/render/V3DSkinRender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr QSize kUsualSize(400, 320);
/// On a low screen the dialog takes no more room than that, and its buttons stay within the screen.
constexpr QSize kLeastSize(200, 150);
constexpr V3DVECTOR3 kCameraPos(0, 0.5f, -3);
constexpr V3DVECTOR3 kModelPos(0, -0.5f, 0);

/// Units for the camera and radians for the model, in a millisecond.
constexpr float kKeySpeed = 0.005f;

void PlaceCamera(const V3DVECTOR3& position, const V3DVECTOR3& direction)
{
    g_Render.GetCamera()->SetPos(position);
    g_Render.GetCamera()->SetDirAndUp(direction, g_vAxisY);
}

} // namespace

CPreviewPane::CPreviewPane() : m_pWindow(EmbedGpuWindow(*this))
{
    setObjectName("preview");
    setMinimumSize(kLeastSize);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout([this] { RenderFrame(); });
}

CPreviewPane::~CPreviewPane()
{
    Close();
}

void CPreviewPane::Open()
{
    const V3DCamera& camera = *g_Render.GetCamera();
    // Another Open before Close would record the pane's own window here, and the earlier owner
    // would never get the device back.
    m_loan =
        Loan{g_Render.GetWindow(), camera.GetPos(), camera.GetDir(), std::exchange(g_pV3DConfig->m_bShowFPS, false)};
    g_Render.MoveToWindow(m_pWindow);
    PlaceCamera(kCameraPos, g_vAxisZ);

    qApp->installEventFilter(this);
    m_uLastFrameMs = VGetMilliSecond32();
    m_timer.start(CRenderWrapper::kFramePeriodMs);
}

void CPreviewPane::Close()
{
    // The destructor calls this as well, so a pane that is not open has nothing to return.
    if (!m_loan)
        return;
    m_timer.stop();
    qApp->removeEventFilter(this);
    m_pModel.reset();

    const Loan loan = *std::exchange(m_loan, {});
    g_Render.MoveToWindow(loan.pWindow);
    PlaceCamera(loan.vCameraPos, loan.vCameraDir);
    g_pV3DConfig->m_bShowFPS = loan.bShowFPS;
}

QSize CPreviewPane::sizeHint() const
{
    return kUsualSize;
}

bool CPreviewPane::HasDevice() const
{
    return g_Render.GetWindow() == m_pWindow;
}

bool CPreviewPane::LoadModel(const char* szPath)
{
    // Loaded apart from m_pModel, so a failure leaves the model shown so far in place.
    auto pModel = std::make_unique<CHCModel>();
    {
        // What her files ask of the host, their scripts above all, is paid from one account.
        const ScopedLoadAccount account(szPath, kDancerLoadBudget);
        if (!pModel->Load(szPath))
            return false;
    }
    // Faces the camera, which starts at z = -3 looking along +Z.
    pModel->SetDirAndUp(-g_vAxisZ, g_vAxisY);
    pModel->SetPos(kModelPos);
    m_pModel = std::move(pModel);
    return true;
}

void CPreviewPane::PlayAction(const char* szName)
{
    if (m_pModel)
        m_pModel->PlayActionByName(szName);
}

void CPreviewPane::TurnModel(float radians)
{
    if (m_pModel)
        m_pModel->SetDirAndUp(V3DMulVec3x3(m_pModel->GetDir(), V3DRotateY(radians)), g_vAxisY);
}

void CPreviewPane::MoveCamera(float distance)
{
    g_Render.GetCamera()->Move(g_vAxisZ * distance);
}

/// Watches all keys of the program, apart from those that are typed into a field.
bool CPreviewPane::eventFilter(QObject*, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    // Without focus a release may never arrive, and the key would count as held for good.
    if (type == QEvent::FocusOut)
        m_heldKeys.clear();
    else if (type == QEvent::KeyPress && !qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        m_heldKeys.insert(static_cast<QKeyEvent*>(pEvent)->key());
    else if (type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(pEvent)->isAutoRepeat())
        m_heldKeys.remove(static_cast<QKeyEvent*>(pEvent)->key());
    // The event goes on to its receiver; the filter only listens.
    return false;
}

void CPreviewPane::TickModel(std::uint32_t elapsedMs)
{
    const auto way = [&](Qt::Key positive, Qt::Key negative) {
        // Opposite keys cancel out. W held through a 20 ms frame gives 1 * 20 * 0.005 = 0.1 units.
        return static_cast<float>(m_heldKeys.contains(positive) - m_heldKeys.contains(negative)) * elapsedMs
               * kKeySpeed;
    };
    GetGfxResMan()->Tick(elapsedMs);
    g_Render.GetCamera()->UpdateSoundListener();
    MoveCamera(way(Qt::Key_W, Qt::Key_S));
    if (const float turn = way(Qt::Key_A, Qt::Key_D); turn != 0)
        TurnModel(turn);
    m_pModel->Tick(elapsedMs);
    if (m_onTick)
        m_onTick();
}

void CPreviewPane::RenderFrame()
{
    const std::uint32_t now = VGetMilliSecond32();
    // Unsigned subtraction stays right when the clock wraps. The time stamp moves on even when the
    // frame is skipped below, so a pane that lent the device to a nested one resumes without a
    // leap.
    const std::uint32_t elapsed = now - std::exchange(m_uLastFrameMs, now);
    if (!HasDevice() || !g_Render.FitToWindow() || !g_Render.BeginRender())
        return;

    V3DViewport* pViewport = g_Render.GetViewport();
    pViewport->Active();
    pViewport->ClearDevice();
    if (m_pModel && elapsed > 0)
        TickModel(elapsed);
    if (m_pModel)
        m_pModel->Render(pViewport);
    // The grid follows the model, or lies at the origin without one.
    DrawGroundGrid(*g_Render.GetEngine(), m_pModel ? m_pModel->GetAbsoluteTM() : g_matIdentity);

    V3DSkinRender& skins = *g_Render.GetEngine()->GetSkinMan()->GetCurSkinRender();
    g_Render.GetDevice()->SetAlphaBlendEnable(true);
    skins.Render(pViewport, false);
    skins.RenderAlpha(pViewport);
    // Set again so that the effects blend whatever state the skin passes left.
    g_Render.GetDevice()->SetAlphaBlendEnable(true);
    GetGfxResMan()->Render3DGfx(pViewport);
    GetGfxResMan()->PrepareRenderLists();
    g_Render.EndRender();
}

#pragma once

#include "editor/CProcessorShare.h"
#include "foundation/time/VFrameBeat.h"

#include <QStringList>
#include <QTimer>

#include <memory>

class CHCGame;
class CMainFrame;

/// The editor as a whole: it starts everything, drives the preview from a timer, and shuts everything down. The
/// QApplication outlives it.
class CTaktorinApp {
public:
    CTaktorinApp();
    ~CTaktorinApp();

    /// The folder is a disk path. The arguments may name a bundle to open, and "sepfile" lets the editor start without
    /// its packages. A failure has been shown to the user.
    bool InitInstance(const QString& programFolder, const QStringList& arguments);
    void ExitInstance();

    /// Ticks the preview by the time since the last call, and draws it, no more often than the screen refreshes; then
    /// sets when the timer calls again.
    void OnIdle();

    CMainFrame& GetMainFrame() const { return *m_pFrame; }

private:
    bool OpenPackages(bool mayLack);
    bool StartPreview();
    void SettleDancer();
    void OnActivateApp(bool active);
    /// False when the preview was not drawn.
    bool TickAndRender();
    bool Fail(const QString& reason, const QString& caption = "Taktorin");

    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CHCGame> m_pGame;
    QTimer m_idleTimer;
    std::uint32_t m_uLastIdleMs = 0;

    VFrameBeat m_frameBeat;
    CProcessorShare m_processorShare;
};

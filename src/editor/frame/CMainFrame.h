#pragma once

#include "editor/art/Icons.h"
#include "foundation/text/VString.h"

#include <QMainWindow>
#include <QMargins>

#include <functional>
#include <optional>

class CFormOption;
class CStatusProgress;
class CTaktorinView;
class CTraceWnd;

/// The main window: the preview with its menus, toolbar and status bar, and the tool windows. It carries the commands
/// that replace or save the chart, and passes the others on.
class CMainFrame : public QMainWindow {
public:
    CMainFrame();

    CTaktorinView& GetView() const { return *m_pView; }
    CTraceWnd& GetTimeline() const { return *m_pTimeline; }

    /// Shows the channel window, once the view has been initialised.
    void OnStarted();

    /// Enables and checks the commands by the state of the chart and the preview.
    void UpdateCommands();

    /// Paints at once, so that it moves while the main loop waits.
    void SetProgress(int percent);

    /// Pauses the preview while the editor is in the background.
    void OnActivateApp(bool active);

    /// Replaces the chart without asking; a failure is shown.
    void OpenBundle(const VString& path);

    /// Hides or shows the channel window, and the options with it.
    void ToggleToolWindows();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct Command {
        const char* szText;
        const char* szShortcut;
        const char* szPrompt;
        std::function<void()> run;
        std::optional<Icon> icon = {};
        std::function<bool()> isEnabled = {};
        std::function<bool()> isChecked = {};
    };

    void AddCommand(QMenu& menu, Command command);
    void AddFileMenu();
    void AddEditMenu();
    void AddMusicMenu();
    void AddToolsMenu();
    void AddWindowMenu();
    void AddToggle(QMenu& menu, const char* szText, const char* szPrompt, QWidget* pWidget);
    void PlaceToolWindows();
    /// Takes no height below that which holds a channel window so high, with its title bar and borders, below the key
    /// group.
    void KeepRoomBelowTheKeys(int channelWindowHeight);

    /// Asks whether a modified chart is to be saved. False when the chart must stay.
    bool CanDiscardChart();
    void OnNew();
    void OnImport();
    bool OnExport();
    void WarnOfChannelsLeftOut();

    CTraceWnd* m_pTimeline;
    CTaktorinView* m_pView;
    CFormOption* m_pOptions;
    CStatusProgress* m_pProgress;
    QToolBar* m_pToolBar;
    std::vector<std::pair<QAction*, Command>> m_aCommands;

    QSize m_timelineSize;           ///< what the channel window would have with room enough
    QSize m_placedTimelineSize;     ///< what it was last given
    QMargins m_placedTimelineFrame; ///< the window manager's frame around it when it was last placed
    int m_barsHeight = 0;           ///< the menu, tool and status bars' share of the frame's height
    VString m_strBundlePath;        ///< of the last import or export
    bool m_bWarnedOfChannels = false;
    bool m_bPausedForBackground = false;
    bool m_bStarted = false;
};

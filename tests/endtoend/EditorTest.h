#pragma once

#include "editor/CTaktorinApp.h"
#include "editor/frame/CMainFrame.h"
#include "editor/timeline/CTraceWnd.h"
#include "editor/view/CTaktorinView.h"
#include "game/CHCGame.h"
#include "support/filedialog/Gestures.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/TempProgramFolder.h"
#include "support/foundation/TestClock.h"
#include "support/sound/SoundRig.h"

#include <gmock/gmock.h>

class QMenu;

/// The whole editor in the test's own process, on the starter content. Its time passes only in Pass.
class EditorTest : public testing::Test {
protected:
    explicit EditorTest(VirtualScreen screen = {});

    /// Starts it, or starts it again.
    bool Start(const QStringList& arguments = {});
    void Pass(int milliseconds);

    CMainFrame& Frame() const { return m_pApp->GetMainFrame(); }
    CTaktorinView& View() const { return Frame().GetView(); }
    CTraceWnd& Timeline() const { return Frame().GetTimeline(); }
    static CHLDanceData& Chart() { return *g_pGame->GetDanceData(); }
    QAction& Command(const QString& text) const;
    QString OnDisk(const char* szPath) const;

    /// With the focus in the channel window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Presses each arrow once while a chart plays, and gives the most keys that the judge had taken in between.
    int MostEnteredByEachArrow();
    static QPoint Cell(int column, int row);
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClick(QPoint at);
    void ChooseAt(QPoint at, const QString& item);
    static void Choose(const QMenu& menu, const QString& item);

    // Each of these works the dialog that opens next, and then prepares for the one after it.
    using Next = std::function<void()>;
    static void AnswerMessage(const QString& part, const QString& button = "确定", const Next& next = {});
    static void AnswerField(const QString& text, const Next& next = {});
    static void PickMusicFile(const QString& name, const Next& next = {});

    /// In one of the system's file dialogs.
    static void EnterPath(const QString& path, const Next& next = {});

    TempProgramFolder m_folder;
    TestClock m_clock;
    NoSoundCard m_silence;
    VirtualDisplay m_display;
    std::unique_ptr<CTaktorinApp> m_pApp;
};

/*
 * Turns a test's gestures and dialog answers into Qt events or direct calls on the editor, and
 * moves its time. Gestures act at once, while the answers go through WorkDialog, which registers a
 * handler for the next dialog and so has to be called before the gesture that opens it. Start must
 * have built the app before a gesture, Command or Pass reaches for it.
 */
#include "endtoend/EditorTest.h"

#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "platform/os/Path.h"
#include "support/content/StarterFolder.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

namespace {

void WorkDialog(std::function<void(QWidget&)> work, const std::function<void()>& next)
{
    WhenDialogOpens([=](QWidget& dialog) {
        // The following dialog may open from within work, when its button is clicked, so the
        // handler for it has to be registered before that.
        if (next)
            next();
        work(dialog);
    });
}

QAction& FindAction(const QList<QAction*>& actions, const QString& text)
{
    const auto found = std::ranges::find(actions, text, &QAction::text);
    // The text has to match in full, with its & and dots. A miss throws, so the failure names the
    // command that was not found.
    if (found == actions.end())
        throw std::runtime_error("no command " + text.toStdString());
    return **found;
}

} // namespace

EditorTest::EditorTest(VirtualScreen screen) : m_display(screen)
{
    CopyStarterContent(os::ProgramFolderOnDisk());

    // Without a window manager the focus comes and goes by chance, and each loss would pause the preview.
    qApp->blockSignals(true);
}

bool EditorTest::Start(const QStringList& arguments)
{
    // The old app goes first: the assignment alone would build the new one while the old one still
    // lived.
    m_pApp.reset();
    m_pApp = std::make_unique<CTaktorinApp>();
    return m_pApp->InitInstance(OnDisk(""), arguments);
}

void EditorTest::Pass(int milliseconds)
{
    constexpr int kStep = 20;
    // Time moves in whole steps, so a span is rounded up: Pass(30) ticks twice, for 40 ms.
    // Pass(5000) ticks 250 times, and the extra millisecond below moves the clock by 5001 in all.
    for (int passed = 0; passed < milliseconds; passed += kStep) {
        m_clock.Advance(kStep);
        View().Tick(kStep);
    }
    m_clock.Advance(1);
    m_pApp->OnIdle();
}

QString EditorTest::OnDisk(const char* szPath) const
{
    return QString::fromStdString(os::ProgramFolderOnDisk() + '/' + szPath);
}

QAction& EditorTest::Command(const QString& text) const
{
    Frame().UpdateCommands();
    return FindAction(Frame().findChildren<QAction*>(), text);
}

void EditorTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Frame().UpdateCommands();
    QApplication::setActiveWindow(&Timeline());
    QTest::simulateEvent(&Timeline(), true, key, modifiers, {}, false);
    QTest::simulateEvent(&Timeline(), false, key, {}, {}, false);
}

int EditorTest::MostEnteredByEachArrow()
{
    const CHLInputController& input = *g_pGame->GetEventProcessor()->GetInputController();
    int mostEntered = 0;
    for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        Press(arrow);
        // The largest reading is kept, so that a later arrow that lowers the count cannot hide an
        // earlier hit.
        mostEntered = std::max(mostEntered, input.GetProgress().iEnteredCount);
    }
    return mostEntered;
}

QPoint EditorTest::Cell(int column, int row)
{
    // The middle of a cell 6 wide and 15 high: Cell(5, 2) is (133, 97). The column counts from the
    // first one shown, not from the start of the chart.
    return {100 + 6 * column + 3, 60 + 15 * row + 7};
}

void EditorTest::Click(QPoint at, Qt::MouseButton button)
{
    QTest::mouseClick(Timeline().viewport(), button, {}, at);
}

void EditorTest::DoubleClick(QPoint at)
{
    QTest::mouseDClick(Timeline().viewport(), Qt::LeftButton, {}, at);
}

void EditorTest::ChooseAt(QPoint at, const QString& item)
{
    QTest::mousePress(Timeline().viewport(), Qt::RightButton, {}, at);
    // The release is handed over directly and the menu filled here, so that no popup opens and
    // waits for the user.
    Timeline().OnButtonUp(CTraceEditor::Button::Right);
    QMenu menu;
    Timeline().FillContextMenu(menu);
    Choose(menu, item);
}

void EditorTest::Choose(const QMenu& menu, const QString& item)
{
    QAction& action = FindAction(menu.actions(), item);
    ASSERT_TRUE(action.isEnabled()) << item.toStdString();
    action.trigger();
}

void EditorTest::AnswerMessage(const QString& part, const QString& button, const Next& next)
{
    WorkDialog(
        [=](QWidget& dialog) {
            EXPECT_THAT(dynamic_cast<QMessageBox&>(dialog).text().toStdString(),
                        testing::HasSubstr(part.toStdString()));
            ClickButton(dialog, button);
        },
        next);
}

void EditorTest::AnswerField(const QString& text, const Next& next)
{
    WorkDialog(
        [=](QWidget& dialog) {
            Child<QLineEdit>(dialog).setText(text);
            ClickButton(dialog, "确定");
        },
        next);
}

void EditorTest::PickMusicFile(const QString& name, const Next& next)
{
    WorkDialog(
        [=](QWidget& dialog) {
            ClickItem(Child<QListWidget>(dialog, "files"), name);
            ClickButton(dialog, "Open");
        },
        next);
}

void EditorTest::EnterPath(const QString& path, const Next& next)
{
    WorkDialog(
        [=](QWidget& dialog) {
            Child<QLineEdit>(dialog, "fileNameEdit").setText(path);
            dynamic_cast<QDialog&>(dialog).accept();
        },
        next);
}

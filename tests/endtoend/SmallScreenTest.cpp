#include "endtoend/EditorTest.h"

#include "editor/frame/CFormOption.h"
#include "editor/libraries/CActionManagerDlg.h"
#include "editor/libraries/CSequenceManagerDlg.h"
#include "platform/os/Process.h"
#include "support/platform/Picture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QWindow>

namespace {

/// How long the window manager may take to frame a window and the editor to lay it out again.
constexpr int kPatienceMs = 60000;

/// A screen of 960 x 540 of the editor's own pixels, as a laptop's 1920 x 1080 at 200 % gives it, with a window
/// manager, whose title bars take room too.
class SmallScreen : public EditorTest {
protected:
    SmallScreen() : EditorTest({.width = 1920, .height = 1080, .scale = 2}) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_manager.Start(QStandardPaths::findExecutable("openbox").toStdString(), {{"--sm-disable"}}));
        ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    }

    os::Process m_manager;
};

/// The window with its title bar and borders. Asked of the window manager each time: what the widget keeps of them
/// can be from before it was framed.
QRect FrameOf(const QWidget& window)
{
    return window.windowHandle()->frameGeometry();
}

/// What of the window lies outside the screen's free area, or is cut off by the window or a pane around it: the
/// window itself, by its title, or a button, by its text.
std::vector<std::string> Unreachable(const QWidget& window)
{
    // A frame's edge on an odd pixel of the screen's is rounded to a whole pixel of the editor's.
    const QRect free = window.screen()->availableGeometry().adjusted(-1, -1, 1, 1);
    const std::string title = window.windowTitle().toStdString();
    std::vector<std::string> unreachable;
    if (!free.contains(FrameOf(window)))
        unreachable.push_back(title);
    for (const QAbstractButton* pButton : window.findChildren<QAbstractButton*>()) {
        const QRect shown(pButton->mapToGlobal(QPoint()), pButton->size());
        // A button squeezed to nothing is whole too, and no click can land on it.
        const bool whole = !shown.isEmpty() && pButton->visibleRegion() == QRegion(pButton->rect());
        if (pButton->isVisibleTo(&window) && (!free.contains(shown) || !whole))
            unreachable.push_back(title + ": " + (pButton->text() + pButton->objectName()).toStdString());
    }
    return unreachable;
}

/// Once the window manager has framed the window and it has been laid out in its frame. The window manager can tell
/// the size at which it took the window over after the editor has set the size of the laid-out window, and the window
/// is then smaller than its layout for a moment.
std::vector<std::string> UnreachableOnceFramed(const QWidget& window)
{
    std::vector<std::string> unreachable;
    const bool settled = QTest::qWaitFor(
        [&] {
            unreachable = Unreachable(window);
            const bool laidOut = window.size().expandedTo(window.minimumSize()) == window.size();
            return FrameOf(window) != window.geometry() && laidOut && unreachable.empty();
        },
        kPatienceMs);
    if (!settled && unreachable.empty())
        unreachable.push_back(window.windowTitle().toStdString() + ", never framed");
    return unreachable;
}

/// Checks the dialog that opens next, which has the caption `title`; `work` may open others from it, and the dialog is
/// then closed. Another dialog is left to the check that waits for it: a click that opened nothing is told here, and
/// not as a fault of the dialogs after it.
void CheckNextDialog(const QString& title, const std::function<void(QWidget&)>& work = {})
{
    WhenDialogOpens([=](QWidget& dialog) {
        if (dialog.windowTitle() != title) {
            ADD_FAILURE() << title.toStdString() << " did not open before " << dialog.windowTitle().toStdString();
            return;
        }
        EXPECT_THAT(UnreachableOnceFramed(dialog), testing::IsEmpty());
        if (work)
            work(dialog);
        dialog.close();
    });
}

/// The buttons of the window that the other window lies over.
std::vector<std::string> CoveredButtons(const QWidget& window, const QWidget& over)
{
    std::vector<std::string> covered;
    for (const QAbstractButton* pButton : window.findChildren<QAbstractButton*>()) {
        if (pButton->isVisibleTo(&window)
            && FrameOf(over).intersects({pButton->mapToGlobal(QPoint()), pButton->size()}))
            covered.push_back(window.windowTitle().toStdString() + ": " + pButton->text().toStdString());
    }
    return covered;
}

/// Whether the screen shows the texts of the window where it draws them, and not another window over it.
bool ShownOnTop(QWidget& window)
{
    const QImage own = window.grab().toImage();
    const image::Picture shown = VirtualDisplay::Grab(*window.windowHandle());
    if (own.width() != shown.width || own.height() != shown.height)
        return false;
    // The edges of a letter may be drawn a shade apart on the screen, so the cores of the letters are compared; and a
    // window on an odd pixel of the screen's is shown a pixel away from where the editor puts it.
    const auto isInk = [](QRgb texel) { return qGray(texel) < 0x60; };
    int ink = 0, mostShown = 0;
    for (const QPoint shift : {QPoint(0, 0), QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        int inkThere = 0, shownThere = 0;
        for (int y = 1; y + 1 < shown.height; ++y) {
            for (int x = 1; x + 1 < shown.width; ++x) {
                if (isInk(own.pixel(x, y))) {
                    ++inkThere;
                    shownThere += isInk(shown.At(x + shift.x(), y + shift.y()));
                }
            }
        }
        ink = inkThere;
        mostShown = std::max(mostShown, shownThere);
    }
    constexpr double kNearlyAll = 0.9;
    return ink > 0 && mostShown >= kNearlyAll * ink;
}

/// The song dialog with its help open: the help lies on the screen too, in sight, and over none of the dialog's
/// buttons.
void CheckSongDialogWithItsHelp(QWidget& dialog)
{
    ClickButton(dialog, "帮助");
    const auto helps = dialog.findChildren<QDialog*>();
    const auto help = std::ranges::find(helps, QString("帮助"), &QWidget::windowTitle);
    ASSERT_NE(help, helps.end());
    ASSERT_TRUE((*help)->isVisible());
    EXPECT_THAT(UnreachableOnceFramed(**help), testing::IsEmpty());
    EXPECT_THAT(UnreachableOnceFramed(dialog), testing::IsEmpty());
    EXPECT_THAT(CoveredButtons(dialog, **help), testing::IsEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownOnTop(**help); }, kPatienceMs)) << "the help lies out of sight";
}

template <class Manager>
void Use(QWidget& dialog, const QString& item, const QString& command)
{
    QTreeWidget& tree = Child<QTreeWidget>(dialog);
    tree.setCurrentItem(tree.findItems(item, Qt::MatchExactly | Qt::MatchRecursive).value(0));
    QMenu menu;
    dynamic_cast<Manager&>(dialog).FillContextMenu(menu);
    const QList<QAction*> actions = menu.actions();
    const auto found = std::ranges::find(actions, command, &QAction::text);
    ASSERT_NE(found, actions.end()) << command.toStdString();
    (*found)->trigger();
}

TEST_F(SmallScreen, EveryWindowAndDialogOpensWithinItWithAllItsButtons)
{
    Command("选项(&O)").trigger();
    for (const QWidget* pWindow : {static_cast<QWidget*>(&Frame()), static_cast<QWidget*>(&Timeline()),
                                   static_cast<QWidget*>(&Child<CFormOption>(Frame()))})
        EXPECT_THAT(UnreachableOnceFramed(*pWindow), testing::IsEmpty());

    // The library managers, and the dialogs that they open.
    CheckNextDialog("动作管理器", [](QWidget& manager) {
        Child<QTreeWidget>(manager).setCurrentItem(
            Child<QTreeWidget>(manager).findItems("C_kick_120", Qt::MatchExactly | Qt::MatchRecursive).value(0));
        CheckNextDialog("基本动作列表");
        ClickButton(manager, "...");
        CheckNextDialog("请输入");
        Use<CActionManagerDlg>(manager, "4key", "添加分类文件夹");
    });
    Command("动作管理器...").trigger();
    CheckNextDialog("序列管理", [](QWidget& manager) {
        CheckNextDialog("序列", [](QWidget& sequence) {
            CheckNextDialog("序列键");
            ClickButton(sequence, "序列");
            CheckNextDialog("动作管理器");
            ClickButton(sequence, "动作");
        });
        Use<CSequenceManagerDlg>(manager, "4key", "加序列");
    });
    Command("序列管理...").trigger();

    const std::pair<const char*, const char*> commands[] = {
        {"打开(&O)...", "SorvikDlg"}, {"保存(&S)...", "另存为"},   {"配置VSS...", "配置VSS"},
        {"载入场景...", "打开"},      {"系统设置...", "系统设置"}, {"关于 Taktorin(&A)...", "关于 Taktorin"}};
    CheckNextDialog("音乐属性", CheckSongDialogWithItsHelp);
    Command("歌曲属性...").trigger();
    for (const auto& [szCommand, szTitle] : commands) {
        CheckNextDialog(szTitle);
        Command(szCommand).trigger();
    }
}

} // namespace

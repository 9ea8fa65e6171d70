/*
 * Exercises the sequence manager's folder tree with real mouse, key and menu events: renaming,
 * dragging, scrolling and right-clicking. Each test starts from a library saved to disk, opens the
 * dialog modally, and does its work in a callback while the dialog is up. The library is one
 * global object that both the dialog and the tests see, so changes made in the tree are checked
 * there as well as in the tree's items.
 */
#include "editor/libraries/CLibraryTreeCtrl.h"
#include "editor/libraries/CSequenceManagerDlg.h"
#include "platform/os/FileSystem.h"
#include "support/filedialog/Gestures.h"
#include "support/filedialog/VirtualDisplay.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/TestClock.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

namespace {

/// The sequence manager, on a saved library with the folder "mine" and its sub-folder "inner".
class LibraryDlg : public FileLayerTest {
protected:
    // Runs after the fixture's members, m_dialog included, are built, but before the dialog is
    // opened. The folder Res must exist before Save, and saving leaves the library unmodified,
    // which the drop test relies on. "innermost" gives "inner" something to open.
    void SetUp() override
    {
        g_SequenceLib.Load();
        g_SequenceLib.CreateDefault();
        SEQUENCE_NODE* pMine = g_SequenceLib.AddFolder(g_SequenceLib.FindFolder({LibraryFolder::Keys4}), "mine");
        g_SequenceLib.AddFolder(g_SequenceLib.AddFolder(pMine, "inner"), "innermost");
        ASSERT_TRUE(os::CreateFolder("Res") && g_SequenceLib.Save());
    }

    void Manage(const std::function<void()>& work)
    {
        WhenDialogOpens([&](QWidget&) {
            // Collapsed items have no rectangle, and PlaceOf could not aim at them.
            Tree().expandAll();
            work();
            // The qualified call goes straight to QDialog, past any override in the dialog's
            // class, so no question can hold up the end of a test.
            m_dialog.QDialog::done(QDialog::Rejected);
        });
        m_dialog.DoModal();
    }

    QTreeWidget& Tree() const { return Child<QTreeWidget>(m_dialog); }

    // Looks the item up by its text at every call and takes the first match; the text must exist
    // in the tree.
    QTreeWidgetItem& Item(const QString& text) const
    {
        return *Tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive).at(0);
    }

    QPoint PlaceOf(const QString& text) const { return Tree().visualItemRect(&Item(text)).center(); }

    // Leaves the button down, so that a test can act during the drag; the caller has to release
    // it.
    void StartDrag(const QString& item, const QString& target)
    {
        QTest::mousePress(Tree().viewport(), Qt::LeftButton, {}, PlaceOf(item));
        m_clock.Advance(100);
        QTest::mouseMove(Tree().viewport(), PlaceOf(target));
    }

    TestClock m_clock;
    VirtualDisplay m_display;
    CSequenceManagerDlg m_dialog{nullptr};
};

TEST_F(LibraryDlg, EditsKeptAtARefreshAreStillAskedAboutAtClosing)
{
    Manage([&] {
        Item("mine").setText(0, "renamed");
        // The rename is unsaved, and the read-only file keeps it from being written. Cancelling
        // the question at the refresh must not count as an answer for the one at closing.
        os::SetReadOnly(CSequenceLib::kPath, true);
        int questions = 0;
        for (const char* szButton : {"刷新", "退出"}) {
            WhenDialogOpens([&](QWidget& question) {
                ++questions;
                ClickButton(question, "取消");
            });
            ClickButton(m_dialog, szButton);
        }
        EXPECT_EQ(questions, 2);
        EXPECT_TRUE(m_dialog.isVisible());
    });
}

TEST_F(LibraryDlg, AFolderThatTakesACategorysNameKeepsIt)
{
    Manage([&] {
        QTreeWidgetItem& folder = Item("inner");
        folder.setText(0, "男");
        EXPECT_TRUE(folder.flags().testFlag(Qt::ItemIsEditable));
        // This name makes the folder a category, which locks it against renaming. The library then
        // finds it below the 4key category, although the path passed does not mention "mine"
        // between them.
        folder.setText(0, "8key");
        EXPECT_FALSE(folder.flags().testFlag(Qt::ItemIsEditable));
        EXPECT_TRUE(g_SequenceLib.FindFolder({LibraryFolder::Keys4, LibraryFolder::Keys8}));
    });
}

TEST_F(LibraryDlg, NeitherMenuNorKeyInterruptsADrag)
{
    Manage([&] {
        // The menu itself would wait for a choice.
        int menus = 0;
        // Drops all receivers of the signal, the dialog's own menu handler too, and puts a counter
        // in their place.
        QObject::disconnect(&Tree(), &QWidget::customContextMenuRequested, nullptr, nullptr);
        QObject::connect(&Tree(), &QWidget::customContextMenuRequested, [&] { ++menus; });
        const auto askForMenu = [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, PlaceOf("mine"), {});
            QApplication::sendEvent(Tree().viewport(), &event);
        };

        StartDrag("inner", "8key");
        askForMenu();
        // Escape would normally close a QDialog. Here it neither closes it nor ends the drag: the
        // release below still moves the folder.
        QTest::keyClick(&Tree(), Qt::Key_Escape);
        EXPECT_EQ(menus, 0);
        EXPECT_TRUE(m_dialog.isVisible());

        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, PlaceOf("8key"));
        EXPECT_EQ(Item("inner").parent(), &Item("8key"));
        askForMenu();
        EXPECT_EQ(menus, 1);
    });
}

TEST_F(LibraryDlg, ARightClickBelowTheItemsLeavesTheMenuNothingToActOn)
{
    Manage([&] {
        // Opens just the path to "mine", so that the viewport has free space below the last item.
        Tree().collapseAll();
        for (QTreeWidgetItem* pFolder = Item("mine").parent(); pFolder; pFolder = pFolder->parent())
            pFolder->setExpanded(true);
        std::string enabled;
        QObject::disconnect(&Tree(), &QWidget::customContextMenuRequested, nullptr, nullptr);
        QObject::connect(&Tree(), &QWidget::customContextMenuRequested, [&] {
            QMenu menu;
            m_dialog.FillContextMenu(menu);
            enabled.clear();
            for (const QAction* pAction : menu.actions())
                enabled += pAction->isEnabled() ? '1' : '0';
        });
        const auto rightClick = [&](QPoint at) {
            QTest::mousePress(Tree().viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, Tree().viewport()->mapToGlobal(at));
            QApplication::sendEvent(Tree().viewport(), &event);
            QTest::mouseRelease(Tree().viewport(), Qt::RightButton, {}, at);
            // Empties the string as it is read, so a click that brings no menu cannot return the
            // previous menu's digits.
            return std::exchange(enabled, "");
        };

        const QPoint below(20, Tree().viewport()->height() - 5);
        ASSERT_EQ(Tree().itemAt(below), nullptr);
        EXPECT_EQ(rightClick(PlaceOf("mine")), "1111");
        EXPECT_EQ(Tree().currentItem(), &Item("mine"));
        EXPECT_EQ(rightClick(below), "0000");
        EXPECT_EQ(Tree().currentItem(), nullptr);
    });
}

TEST_F(LibraryDlg, ADropIntoTheDraggedSubtreeOnlyOpensItsTarget)
{
    Manage([&] {
        Item("inner").setExpanded(false);
        // The target lies inside the dragged folder, so a move would cut the subtree off from the
        // tree.
        StartDrag("mine", "inner");
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, PlaceOf("inner"));
        EXPECT_TRUE(Item("inner").isExpanded());
        EXPECT_EQ(Item("mine").parent(), &Item("4key"));
        EXPECT_FALSE(g_SequenceLib.IsModified());
    });
}

TEST_F(LibraryDlg, ADragNearAnEdgeScrollsTheTreeThatWay)
{
    // Enough top-level folders to make the tree taller than its viewport.
    for (int i = 0; i < 100; ++i)
        g_SequenceLib.AddFolder(nullptr, "more");
    ASSERT_TRUE(g_SequenceLib.Save());
    Manage([&] {
        QScrollBar& bar = *Tree().verticalScrollBar();
        StartDrag("mine", "inner");
        ASSERT_EQ(bar.value(), 0);
        // Within ten pixels of the bottom, then of the top, the tree scrolls a step at a time while the drag lasts.
        QTest::mouseMove(Tree().viewport(), {20, Tree().viewport()->height() - 3});
        // The wait lets events run, so the scrolling can go on with the mouse at rest. Two steps
        // down leave room to see it come back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar.value() >= 2; }, 60000));
        const int lowest = bar.value();
        QTest::mouseMove(Tree().viewport(), {20, 3});
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() < lowest; }, 60000));
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, {}, {20, 3});
    });
}

} // namespace

/*
 * Works the managers of the action and sequence libraries as a user does, by menu, typing, drag
 * and button, then checks the libraries in memory, the files on disk and the state of the
 * renderer. Manage opens a dialog and hands it to the test's work; the answer to a message or to a
 * further dialog is queued before the click that brings it up. The dialogs share g_ActionLib and
 * g_SequenceLib with the tests, so a test that needs other contents loads, changes and saves a
 * library before it opens a manager.
 */
#include "endtoend/EditorTest.h"

#include "chart/sourcecontrol/CVssClient.h"
#include "editor/CRenderWrapper.h"
#include "editor/libraries/CActionManagerDlg.h"
#include "editor/libraries/CLibraryTreeCtrl.h"
#include "editor/libraries/CPreviewPane.h"
#include "editor/libraries/CSequenceManagerDlg.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "filedialog/QtText.h"
#include "models/CHCModel.h"
#include "platform/os/FileSystem.h"
#include "platform/sheet/Workbook.h"
#include "sound/engine/VMSoundEngine.h"
#include "support/foundation/MathMatchers.h"

#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace {

class LibraryWalk : public EditorTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    /// Opens a manager from the menu and works it. `before` prepares for a message that comes first.
    template <class Manager>
    void Manage(const std::function<void(Manager&)>& work, const std::function<void(const Next&)>& before = {})
    {
        // The wait for the manager must begin only after an earlier message is answered, so
        // `before` gets it as `next` and passes it on. Were it queued first, the message box would
        // reach the cast, which throws for a dialog of another class.
        const Next next = [&] { WhenDialogOpens([&](QWidget& dialog) { work(dynamic_cast<Manager&>(dialog)); }); };
        before ? before(next) : next();
        Command(std::is_same_v<Manager, CActionManagerDlg> ? "动作管理器..." : "序列管理...").trigger();
    }

    static QTreeWidget& TreeOf(const QWidget& dialog) { return Child<QTreeWidget>(dialog); }

    /// Selects the first item of that text.
    static QTreeWidgetItem& Select(const QWidget& dialog, const QString& text)
    {
        // value(0) gives null for an empty list, which becomes an exception with the text in it.
        // The match is exact, so "4key" does not find "单人4key"; where a text occurs more than
        // once, the first match is taken.
        QTreeWidgetItem* pItem = TreeOf(dialog).findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        if (!pItem)
            throw std::runtime_error("no item " + text.toStdString());
        TreeOf(dialog).setCurrentItem(pItem);
        // Scrolling also opens the closed folders above the item, so that PlaceOf gets a rectangle
        // that the mouse can reach.
        TreeOf(dialog).scrollToItem(pItem);
        return *pItem;
    }

    // The menu is filled for the item selected at that moment, so the selection comes first. It is
    // never shown: the command is chosen from the filled menu directly.
    static void Use(auto& dialog, const QString& item, const QString& command)
    {
        Select(dialog, item);
        QMenu menu;
        dialog.FillContextMenu(menu);
        Choose(menu, command);
    }

    /// A digit for each item of the menu: whether it is enabled.
    static std::string RightsOf(auto& dialog, const QString& item)
    {
        Select(dialog, item);
        QMenu menu;
        dialog.FillContextMenu(menu);
        std::string rights;
        for (const QAction* pAction : menu.actions())
            rights += pAction->isEnabled() ? '1' : '0';
        // For example "0010" for a menu of four items of which only the third is enabled.
        return rights;
    }

    /// Clears the field and types the text; what is not ASCII comes through the input method, as it does for a user.
    static void Type(const QWidget& dialog, const QString& label, const QString& text)
    {
        QLineEdit& field = Child<QLineEdit>(dialog, label);
        field.selectAll();
        // Needed for an empty text too: with nothing typed over the selection, the old text would
        // stay.
        QTest::keyClick(&field, Qt::Key_Backspace);
        for (const QChar letter : text) {
            if (letter.unicode() < 0x80) {
                QTest::keyClick(&field, letter.toLatin1());
                continue;
            }
            QInputMethodEvent commit;
            commit.setCommitString(letter);
            QApplication::sendEvent(&field, &commit);
        }
    }

    // In viewport coordinates, and valid only until the tree scrolls or a folder opens or closes.
    // Selects the item as a side effect.
    static QPoint PlaceOf(const QWidget& dialog, const QString& item)
    {
        return TreeOf(dialog).visualItemRect(&Select(dialog, item)).center();
    }

    // Leaves the button pressed, so the caller must release it. The press point is found just
    // before the press, which also makes the item the selected one.
    void StartDrag(const QWidget& dialog, const QString& item, QPoint to)
    {
        QWidget* pArea = TreeOf(dialog).viewport();
        QTest::mousePress(pArea, Qt::LeftButton, {}, PlaceOf(dialog, item));
        m_clock.Advance(100);
        QTest::mouseMove(pArea, to);
    }

    /// Gives the folder in which the item then lies.
    std::string Drag(const QWidget& dialog, const QString& item, const QString& target)
    {
        // Selecting the item first opens and scrolls the tree as far as it needs; measured before
        // that, the target's place could shift.
        Select(dialog, item);
        const QPoint to = PlaceOf(dialog, target);
        StartDrag(dialog, item, to);
        QTest::mouseRelease(TreeOf(dialog).viewport(), Qt::LeftButton, {}, to);
        // The item is looked up again by its text, as the drop may have moved it. It must lie in a
        // folder, since a top-level item has no parent to name.
        return Select(dialog, item).parent()->text(0).toStdString();
    }
};

// Starts without a library file, so the message that it could not be opened comes before the
// dialog and is answered through `before`. The second visit then proves that the result was saved
// and can be read back.
TEST_F(LibraryWalk, BuildsAnActionLibraryFromNothing)
{
    os::RemoveFile(CActionLib::kPath);
    m_folder.Write("moves.xls",
                   *sheet::EncodeWorkbook({{"Sheet", {{"name", "bpm", "id"}, {"imported", "num90", "num7"}}}}));

    Manage<CActionManagerDlg>(
        [&](CActionManagerDlg& dialog) {
            // The name is refused although the existing folder is spelled "8key" and lies outside
            // "4key": a clash is expected regardless of case and across folders.
            AnswerField("8KEY", [] { AnswerMessage("名字重复"); });
            Use(dialog, "4key", "添加分类文件夹");
            AnswerField("level");
            Use(dialog, "4key", "添加分类文件夹");
            Use(dialog, "8key", "添加动作");

            // "NULL" is the name that the action just added goes by until the list gives it
            // another.
            Select(dialog, "NULL");
            WhenDialogOpens([](QWidget& list) {
                ClickItem(Child<QListWidget>(list), "C_disco_120");
                ClickButton(list, "确定");
            });
            ClickButton(dialog, "...");
            Type(dialog, "BPM：", "200");
            Type(dialog, "ID：", "65535");
            EXPECT_EQ(Drag(dialog, "C_disco_120", "level"), "level");

            EnterPath(OnDisk("moves.xls"));
            Use(dialog, "level", "从EXCEL输入");
            m_folder.Write("damaged.xls", "no workbook");
            EnterPath(OnDisk("damaged.xls"), [] { AnswerMessage("导入文件失败！"); });
            Use(dialog, "level", "从EXCEL输入");
            ClickButton(dialog, "刷新");

            // Neither drop may move anything: "imported" lies inside "level", so the folder would
            // end up within itself, and "8key" is to stay where it is under "普通".
            EXPECT_EQ(Drag(dialog, "level", "imported"), "4key");
            EXPECT_EQ(Drag(dialog, "8key", "level"), "普通");
            ClickButton(dialog, "保存");
            ClickButton(dialog, "确定");
        },
        [](const Next& next) { AnswerMessage("打开文件 Res\\Actions.dat 失败!", "确定", next); });

    Manage<CActionManagerDlg>([](CActionManagerDlg& dialog) {
        // The two are the dragged C_disco_120 and the one row of the good workbook; the damaged
        // one added nothing.
        EXPECT_EQ(Select(dialog, "level").childCount(), 2);
        dialog.reject();
    });
    EXPECT_EQ(g_ActionLib.FindAction("C_disco_120")->fBPM, 200);
    EXPECT_EQ(g_ActionLib.FindAction("C_disco_120")->nID, 65535);
    EXPECT_EQ(g_ActionLib.FindAction("imported")->nID, 7);
    EXPECT_EQ(g_ActionLib.FindRecord(nullptr, "level")->fBPM, 0) << "a folder that the user adds has no tempo";
    EXPECT_EQ(g_ActionLib.FindFolder({LibraryFolder::Normal, LibraryFolder::Keys4})->pData->fBPM, 50);
}

TEST_F(LibraryWalk, ATempoOrIDThatCannotBeStoredIsRefusedWhereItIsTyped)
{
    // What the field says while it shows what was typed: the texts of the refusals in view.
    const auto refusals = [](const QWidget& dialog) {
        QStringList shown;
        for (const QLabel* pLabel : dialog.findChildren<QLabel*>())
            if (pLabel->isVisible() && pLabel->text().contains("未保存"))
                shown << pLabel->text();
        // Joined, so that two refusals shown at once would not equal the single text a case
        // expects.
        return shown.join(" | ").toStdString();
    };
    const std::string bpmRange = "BPM 须在 50 到 200 之间，未保存";
    const std::string idRange = "ID 须是 0 到 65535 的整数，未保存";
    // The cases build on each other: bpm and id are what the action holds after that entry, so the
    // ID rows expect the 50 that the last BPM row stored. The ends of both ranges, 50 and 200, 0
    // and 65535, are accepted.
    const struct {
        const char* szField;
        QString typed;
        float bpm;
        int id;
        std::string refusal;
    } cases[] = {
        {"BPM：", "250", 120, 4, bpmRange}, {"BPM：", "10", 120, 4, bpmRange}, {"BPM：", "", 120, 4, bpmRange},
        {"BPM：", "200", 200, 4, ""},       {"BPM：", "50", 50, 4, ""},        {"ID：", "70000", 50, 4, idRange},
        {"ID：", "77测试", 50, 4, idRange}, {"ID：", "-1", 50, 4, idRange},    {"ID：", "65535", 50, 65535, ""},
        {"ID：", "0", 50, 0, ""},
    };
    Manage<CActionManagerDlg>([&](CActionManagerDlg& dialog) {
        Select(dialog, "C_kick_120");
        // A reference into the library that the dialog edits, so each check sees what the typing
        // has just stored.
        const ACTION_DATA& kick = *g_ActionLib.FindAction("C_kick_120");
        ASSERT_EQ(kick.fBPM, 120);
        ASSERT_EQ(kick.nID, 4);
        // Text arrives letter by letter, so a refused entry can pass through a valid one: "70000"
        // is 7000 before its last digit. The ID must then go back to 4, not stay at 7000.
        for (const auto& [szField, typed, bpm, id, refusal] : cases) {
            SCOPED_TRACE(szField + typed.toStdString());
            Type(dialog, szField, typed);
            EXPECT_EQ(kick.fBPM, bpm);
            EXPECT_EQ(kick.nID, id);
            EXPECT_EQ(refusals(dialog), refusal);
            EXPECT_EQ(Child<QLineEdit>(dialog, szField).text(), typed) << "what was typed stays in view";
        }

        // An edit that was finished is what a later refusal goes back to.
        Type(dialog, "BPM：", "150");
        // Return finishes the edit at 150. Typing "1000" passes through 100, which is in range,
        // yet the refusal must restore 150 and not 100.
        QTest::keyClick(&Child<QLineEdit>(dialog, "BPM："), Qt::Key_Return);
        Type(dialog, "BPM：", "1000");
        EXPECT_EQ(kick.fBPM, 150);

        // Another action shows what it holds, and nothing is refused there.
        Type(dialog, "ID：", "70000");
        Select(dialog, "C_wave_120");
        EXPECT_EQ(refusals(dialog), "");
        EXPECT_EQ(Child<QLineEdit>(dialog, "ID：").text(), "5");
        AnswerMessage("存盘", "否(&N)");
        dialog.reject();
    });
}

TEST_F(LibraryWalk, AddsASequenceAndExportsATableThatTheEditorStartsWith)
{
    // Fills the dialog of a new sequence: keys, then action, then OK. `next` runs just before OK,
    // to queue the answer to a message that OK may bring.
    const auto fillItem = [](const Next& next) {
        WhenDialogOpens([next](QWidget& item) {
            const gpu::Window* pPane = g_Render.GetWindow();
            WhenDialogOpens([](QWidget& keys) {
                for (int i = 0; i < 14; ++i)
                    QTest::keyClick(&Child<QListWidget>(keys), Qt::Key_4, Qt::KeypadModifier);
                ClickButton(keys, "确定");
            });
            ClickButton(item, "序列");
            WhenDialogOpens([](QWidget& picker) {
                Select(picker, "C_kick_120");
                ClickButton(picker, "确定");
            });
            ClickButton(item, "动作");
            // The picker has closed, and the renderer must again draw into the window it had when
            // this dialog opened.
            EXPECT_EQ(g_Render.GetWindow(), pPane);
            next();
            ClickButton(item, "确定");
        });
    };
    const std::size_t tableSize = m_folder.Read("Data\\Sequence.data").size();

    Manage<CSequenceManagerDlg>([&](CSequenceManagerDlg& dialog) {
        fillItem([] {});
        Use(dialog, "4key", "加序列");
        // The same fourteen keys are refused in another folder too, so a key sequence is unique in
        // the whole library.
        fillItem([] { AnswerMessage("按键序列已经存在，加入失败！"); });
        Use(dialog, "8key", "加序列");
        EnterPath(OnDisk("Data"));
        ClickButton(dialog, "输出");

        // The export needs the action library: without its file, one message names Actions.dat and
        // a second says that the export failed.
        os::RemoveFile(CActionLib::kPath);
        EnterPath(OnDisk("Data"),
                  [] { AnswerMessage("Actions.dat", "确定", [] { AnswerMessage("输出序列库文件失败!"); }); });
        ClickButton(dialog, "输出");
        // Only the table was written; the sequence added to the library itself is dropped here.
        AnswerMessage("存盘", "否(&N)");
        ClickButton(dialog, "退出");
    });
    EXPECT_GT(m_folder.Read("Data\\Sequence.data").size(), tableSize);
    EXPECT_TRUE(Start());
}

TEST_F(LibraryWalk, EditingASequenceChangesItsActionAndKeepsItsFlags)
{
    constexpr std::uint32_t kOtherFlag = 0x10;
    const SequenceKeys keys{1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1};
    SEQUENCE_DATA sequence = SEQUENCE_DATA::Sequence(keys, "C_kick_120");
    // The extra flag is one the dialog does not offer here; the final check wants it still set
    // beside kItem after the edit.
    sequence.dwFlags |= kOtherFlag;
    ASSERT_TRUE(g_SequenceLib.Load());
    g_SequenceLib.AddRecord(g_SequenceLib.FindFolder({LibraryFolder::Keys4}), sequence);
    ASSERT_TRUE(g_SequenceLib.Save());

    Manage<CSequenceManagerDlg>([&](CSequenceManagerDlg& dialog) {
        int opened = 0;
        WhenDialogOpens([&](QWidget& item) {
            ++opened;
            WhenDialogOpens([&](QWidget& picker) {
                ++opened;
                Select(picker, "C_wave_120");
                ClickButton(picker, "确定");
            });
            ClickButton(item, "动作");
            ClickButton(item, "确定");
        });
        // A sequence has its keys as its text in the tree, so KeyText gives the text to look for.
        const QPoint at = PlaceOf(dialog, ToQString(CSequenceLib::KeyText(keys)));
        QTest::mouseClick(TreeOf(dialog).viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(TreeOf(dialog).viewport(), Qt::LeftButton, {}, at);
        // One for the sequence's own dialog and one for the action picker: this shows that the
        // double click opened the editing, as the handlers run only when a dialog appears.
        EXPECT_EQ(opened, 2);

        const auto edited =
            g_SequenceLib.GetRoot()->Find([&](const auto& node) { return node.IsItem() && node.pData->aKeys == keys; });
        ASSERT_TRUE(edited);
        EXPECT_EQ(std::string_view(edited->pData->szName), "C_wave_120");
        EXPECT_EQ(edited->pData->dwFlags, SEQUENCE_DATA::kItem | kOtherFlag);
        AnswerMessage("存盘", "否(&N)");
        ClickButton(dialog, "退出");
    });
}

TEST_F(LibraryWalk, ADoubleClickInACheckedInSequenceLibraryOpensNoEditThatCouldNotBeSaved)
{
    const SequenceKeys keys{4, 3, 2, 1};
    ASSERT_TRUE(g_SequenceLib.Load());
    g_SequenceLib.AddRecord(g_SequenceLib.FindFolder({LibraryFolder::Keys4}),
                            SEQUENCE_DATA::Sequence(keys, "C_kick_120"));
    ASSERT_TRUE(g_SequenceLib.Save());
    os::SetReadOnly(CSequenceLib::kPath, true);

    Manage<CSequenceManagerDlg>([&](CSequenceManagerDlg& dialog) {
        // The first dialog that opens after the double click is closed and named.
        QString first;
        WhenDialogOpens([&](QWidget& opened) {
            first = opened.windowTitle();
            dynamic_cast<QDialog&>(opened).reject();
        });
        const QPoint at = PlaceOf(dialog, ToQString(CSequenceLib::KeyText(keys)));
        QTest::mouseClick(TreeOf(dialog).viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(TreeOf(dialog).viewport(), Qt::LeftButton, {}, at);
        // If the double click opened nothing, the handler is still waiting. The failing check-out
        // gives it a message to close, so `first` is filled either way and only the title "序列" of
        // the edit dialog counts as wrong.
        if (first.isEmpty())
            ClickButton(dialog, "取出"); // which fails, and says so
        EXPECT_NE(first, "序列");
        EXPECT_FALSE(first.isEmpty());
        ClickButton(dialog, "退出");
    });
}

TEST_F(LibraryWalk, MenusOfferWhatEachKindOfFolderTakes)
{
    // Folder, then the rights expected in the action manager and in the sequence manager. Only
    // "情侣4key" differs: it takes nothing in the first, but the first menu item in the second.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"普通", "0000", "0000"}, {"4key", "1100", "1100"}, {"单人8key", "1000", "1000"}, {"情侣4key", "0000", "1000"}};
    Manage<CActionManagerDlg>([&](CActionManagerDlg& dialog) {
        for (const auto& [folder, actions, sequences] : cases)
            EXPECT_EQ(RightsOf(dialog, folder), actions) << folder;
        EXPECT_EQ(RightsOf(dialog, "动作分类列表"), "0000");
        EXPECT_EQ(RightsOf(dialog, "男"), "1000");
        EXPECT_EQ(RightsOf(dialog, "C_kick_120"), "0010");
        dialog.reject();
    });
    Manage<CSequenceManagerDlg>([&](CSequenceManagerDlg& dialog) {
        for (const auto& [folder, actions, sequences] : cases)
            EXPECT_EQ(RightsOf(dialog, folder), sequences) << folder;
        dialog.reject();
    });
}

TEST_F(LibraryWalk, AHeldDragOpensFoldersAndScrolls)
{
    Manage<CSequenceManagerDlg>([&](CSequenceManagerDlg& dialog) {
        QTreeWidget& tree = TreeOf(dialog);
        AnswerField("mine");
        Use(dialog, "单人4key", "加序列文件夹");
        Select(dialog, "mine");
        QTreeWidgetItem& closed = Select(dialog, "4key");

        StartDrag(dialog, "mine", PlaceOf(dialog, "4key"));
        // Must still be closed here, or the wait below would prove nothing about the held drag.
        EXPECT_FALSE(closed.isExpanded());
        // Waits in real time with events running, as the opening comes from holding still; 60 s is
        // only the upper limit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isExpanded(); }, 60000));

        // Makes the tree longer than its view, so that there is something to scroll. The mouse
        // then goes 200 pixels below its lower edge.
        tree.expandAll();
        QTest::mouseMove(tree.viewport(), {100, tree.height() + 200});
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree.verticalScrollBar()->value() > 2; }, 60000));
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton);
        AnswerMessage("存盘", "否(&N)");
        dialog.reject();
    });
}

TEST_F(LibraryWalk, ThePaneBorrowsTheDeviceAndGivesItBack)
{
    Pass(20);
    // A copy, as the pane moves this same camera while it is open.
    const V3DVECTOR3 position = g_Render.GetCamera()->GetPos();
    Manage<CActionManagerDlg>([&](CActionManagerDlg& dialog) {
        auto& pane = dynamic_cast<CPreviewPane&>(Child<QWidget>(dialog, "preview"));
        Select(dialog, "C_kick_120");
        ClickButton(dialog, "<--(A)");
        ClickButton(dialog, "+(W)");
        // Pressed and not released, so the key counts as held during the 100 ms that the next
        // frame sees pass.
        QTest::keyPress(&TreeOf(dialog), Qt::Key_S);
        m_clock.Advance(100);
        pane.RenderFrame();
        EXPECT_TRUE(pane.GetModel()->IsPlaying());
        EXPECT_NEAR(pane.GetModel()->GetDir().x, -std::sin(0.314), 1e-4);
        // The camera is expected at z = -3.4: the start at -3, changed by 0.1 and -0.5 through the
        // + button and the held S.
        EXPECT_NEAR(g_Render.GetCamera()->GetPos().z, -3 + 0.1 - 0.5, 1e-4);
        EXPECT_NE(g_Render.GetWindow(), &View().GetWindow());
        dialog.reject();
    });
    EXPECT_EQ(g_Render.GetWindow(), &View().GetWindow());
    EXPECT_THAT(g_Render.GetCamera()->GetPos(), IsNear(position));
    EXPECT_EQ(g_Render.GetViewport()->GetParam().width, View().GetViewSize()->width);
}

TEST_F(LibraryWalk, TheMetronomeClicksOnceABeat)
{
    CMetronome metronome(*g_Render.GetEngine()->GetSoundEngine()->GetSoundBufferMan());
    metronome.Start();
    std::vector<int> clicks;
    // At 120 beats a minute a beat lasts 60000 / 120 = 500 ms, so clicks fall at 0, 500 and 1000;
    // the next, at 1500, is past the end. The clock moves with `time`, so each Tick sees that
    // moment.
    for (int time = 0; time < 1400; time += 100, m_clock.Advance(100)) {
        if (metronome.Tick(120))
            clicks.push_back(time);
    }
    EXPECT_THAT(clicks, testing::ElementsAre(0, 500, 1000));
}

TEST_F(LibraryWalk, ThePickerFillsAnActionBlockInOneStepAndOpensOnlyOnTheActionThatAgreesWithIt)
{
    ChooseAt(Cell(5, 2), "添加动作通道");
    ChooseAt(Cell(8, 0), "添加数据块");
    // Opens the picker on the block, checks which action it starts on, then chooses another. An
    // `expected` of "" means that no action is preselected; a selected top-level item counts as
    // none.
    const auto pick = [this](const QString& expected, const QString& chosen) {
        WhenDialogOpens([=](QWidget& picker) {
            const QTreeWidgetItem* pSelected = TreeOf(picker).currentItem();
            EXPECT_EQ(pSelected && pSelected->parent() ? pSelected->text(0) : "", expected);
            Select(picker, chosen);
            ClickButton(picker, "确定");
        });
        DoubleClick(Cell(8, 0));
    };
    pick("", "C_kick_120");
    pick("C_kick_120", "C_wave_120");
    EXPECT_EQ(Timeline().GetGrid().rows[0].blocks[0].length, 64);

    // An action of the block's name at another tempo is not the block's: OK there would give the block its tempo.
    ASSERT_TRUE(g_ActionLib.Load());
    g_ActionLib.GetRoot()->Find([](ACTION_NODE& node) {
        if (node.IsItem() && std::string_view(node.pData->szName) == "C_wave_120")
            node.pData->fBPM = 100;
        // Returning false keeps the search going, so Find serves as a walk over all nodes and
        // changes each action of the name.
        return false;
    });
    ASSERT_TRUE(g_ActionLib.Save());
    pick("", "C_wave_120");

    // Three picks were made: kick, wave at 120, wave at 100. Two undos must lead back to the
    // first, which holds only if each pick is a single step.
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Timeline().GetGrid().rows[0].blocks[0].caption, "C_kick_120");

    // Nor is one that has an icon or a display name where the block has none. Each action of the name is changed,
    // so that the tree holds no other that agrees.
    const auto changeKicks = [](std::string_view icon, std::u16string_view displayName) {
        ASSERT_TRUE(g_ActionLib.Load());
        g_ActionLib.GetRoot()->Find([&](ACTION_NODE& node) {
            if (node.IsItem() && std::string_view(node.pData->szName) == "C_kick_120") {
                g_ActionLib.SetIcon(&node, icon);
                node.pData->SetDisplayName(displayName);
            }
            return false;
        });
        ASSERT_TRUE(g_ActionLib.Save());
    };
    changeKicks("Icons\\kick.bmp", u"");
    pick("", "C_kick_120");
    changeKicks("", u"踢腿");
    pick("", "C_kick_120");
    changeKicks("", u"");
    pick("C_kick_120", "C_kick_120");
}

TEST_F(LibraryWalk, TheSpecialFieldsFollowTheSelectedActionAndAFolderLeavesThemAsTheyAre)
{
    ASSERT_TRUE(g_ActionLib.Load());
    g_ActionLib.AddRecord(g_ActionLib.FindFolder({LibraryFolder::Special}), ACTION_DATA::Action("S_bow_120", 120, 1));
    ASSERT_TRUE(g_ActionLib.Save());

    Manage<CActionManagerDlg>([&](CActionManagerDlg& dialog) {
        const QLineEdit& icon = Child<QLineEdit>(dialog, "图标：");
        const QWidget* pGroup = nullptr;
        for (const QGroupBox* pBox : dialog.findChildren<QGroupBox*>())
            pGroup = pBox->title() == "属性" ? pBox : pGroup;
        ASSERT_TRUE(pGroup);
        // Whether the field is open, and whether it would be once the group of fields is.
        const auto state = [&](const QString& item) {
            Select(dialog, item);
            return std::pair(icon.isEnabled(), icon.isEnabledTo(pGroup));
        };
        EXPECT_EQ(state("S_bow_120"), std::pair(true, true));
        // The order of these selections matters: the folder closes the whole group but leaves the
        // field as the last action set it, open after S_bow_120 and closed after C_kick_120.
        EXPECT_EQ(state("特殊"), std::pair(false, true));
        EXPECT_EQ(state("C_kick_120"), std::pair(false, false));
        EXPECT_EQ(state("特殊"), std::pair(false, false));
        dialog.reject();
    });
}

TEST_F(LibraryWalk, ACheckedInLibraryIsEditedOnlyAfterItsCheckOut)
{
    os::SetReadOnly(CActionLib::kPath, true);
    // Takes the place of the version control tool: all it does is make the library file writable,
    // which is what a check-out must achieve here.
    m_folder.Write("tool", "#!/bin/sh\nchmod u+w Res/Actions.dat\n");
    QFile::setPermissions(OnDisk("tool"), QFile::ReadOwner | QFile::ExeOwner);

    Manage<CActionManagerDlg>([&](CActionManagerDlg& dialog) {
        EXPECT_EQ(RightsOf(dialog, "C_kick_120"), "0000");
        EXPECT_FALSE(Child<QLineEdit>(dialog, "ID：").isEnabled());
        // No tool is set up yet, so the first attempt must fail with a message.
        AnswerMessage("取出文件失败！");
        ClickButton(dialog, "取出");

        g_VssClient.SetToolPath(OnDisk("tool").toStdString());
        g_VssClient.SetEnabled(true);
        ClickButton(dialog, "取出");
        // The client is global, so it is switched off as soon as the check-out is done.
        g_VssClient.SetEnabled(false);
        Use(dialog, "4key", "添加动作");

        ClickButton(dialog, "取出");
        AnswerMessage("存盘", "取消");
        dialog.reject();
        // Read-only again, so that the save after "是" fails. The dialog must then stay open with
        // the new action "NULL" still in the library, and only "否" gives it up.
        os::SetReadOnly(CActionLib::kPath, true);
        AnswerMessage("存盘", "是(&Y)", [] { AnswerMessage("保存文件 Res\\Actions.dat 失败!"); });
        ClickButton(dialog, "确定");
        EXPECT_TRUE(dialog.isVisible() && g_ActionLib.FindAction("NULL"));
        AnswerMessage("存盘", "否(&N)");
        dialog.reject();
    });
}

TEST_F(LibraryWalk, AsksBeforeSavingOverAFileThatItCouldNotRead)
{
    m_folder.Write(CSequenceLib::kPath, "from a newer editor");
    Manage<CSequenceManagerDlg>(
        [](CSequenceManagerDlg& dialog) {
            AnswerMessage("Res\\Sequence.dat", "否(&N)");
            ClickButton(dialog, "保存");
            // The qualified call goes straight to QDialog and past any handling of the manager's
            // own, so the dialog closes without a further question about saving.
            dialog.QDialog::done(0);
        },
        [](const Next& next) { AnswerMessage("失败", "确定", next); });
    EXPECT_EQ(m_folder.ReadText(CSequenceLib::kPath), "from a newer editor");
}

} // namespace

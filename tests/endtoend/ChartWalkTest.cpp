/*
 * Walks through the running editor as a user would, with keys, mouse clicks and dialog answers,
 * and checks the timeline, the chart, the preview and the files that result. Start brings the
 * editor up, and the gestures then work on that instance. A dialog's answer is set up before the
 * gesture that opens it, with nested callbacks for the dialogs that follow, so the answers stand
 * above the key press that sets them off. Play advances by Pass, which lets a test work out the
 * column that a moment falls on.
 */
#include "endtoend/EditorTest.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "LuaWrapper/interpreter/LuaLookup.h"
#include "editor/CEditorSettings.h"
#include "editor/CRenderWrapper.h"
#include "editor/frame/CFormOption.h"
#include "engine/camera/V3DCamera.h"
#include "game/passes/CHCScreenRender.h"
#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "game/player/CHCPlayer.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <lua.hpp>

namespace {

using testing::ElementsAre;
using testing::Pair;
using ChartWalk = EditorTest;

constexpr Qt::KeyboardModifier kCtrl = Qt::ControlModifier;

/// The start and length of each block of a row.
std::vector<std::pair<int, int>> BlocksOf(const CTraceWnd& timeline, int row)
{
    std::vector<std::pair<int, int>> blocks;
    for (const TRACE_BLOCK& block : timeline.GetGrid().rows.at(row).blocks)
        blocks.emplace_back(block.start, block.length);
    return blocks;
}

TEST_F(ChartWalk, GoesFromASongToABundleAndBack)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Timeline().isVisible());
    EXPECT_FALSE(Command("保存(&S)...").isEnabled());

    // The file dialog and then the song dialog open inside the Ctrl+M press below, so both answers
    // must be in place by then.
    PickMusicFile("Sample.ogg", [this] {
        WhenDialogOpens([this](QWidget& dialog) {
            const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
            EXPECT_NEAR(fields[0]->text().toFloat(), 120, 0.1);
            fields[0]->setText("120");
            fields[5]->setText("第一首歌");
            ClickButton(dialog, "试听");
            // No Pass runs while the dialog is open, so the music is updated by hand before its
            // state is asked.
            Chart().GetSongInfo()->UpdateMusic();
            EXPECT_TRUE(Chart().GetSongInfo()->IsSongPlaying());
            ClickButton(dialog, "停止");
            EXPECT_FALSE(Chart().GetSongInfo()->IsSongPlaying());
            ClickButton(dialog, "确定");
        });
    });
    Press(Qt::Key_M, kCtrl);
    // The block starts 160 columns before the last one, at 2488 - 160 = 2328, and with its length
    // of 200 ends at 2528, 40 past it.
    const auto endBlank = Pair(311 * 8 - 160, 200);
    EXPECT_EQ(Timeline().GetLastColumn(), 2488);
    EXPECT_THAT(BlocksOf(Timeline(), 0), ElementsAre(endBlank));

    ChooseAt(Cell(5, 2), "添加特效通道");
    AnswerField("灯光");
    // x = 70 lies left of the cells, which begin at 100, so the double click lands on the name of
    // row 0. The new channel has taken that row and moved the first one down to row 1.
    DoubleClick({70, Cell(0, 0).y()});
    EXPECT_EQ(Timeline().GetGrid().rows.at(0).name, Gbk("灯光"));

    Click(Cell(64, 1));
    Press(Qt::Key_Insert);
    AnswerField("2");
    // Column 66 lies inside the block inserted at 64. The answer 2 makes it 2 * 8 = 16 columns
    // long, as the reopened bundle shows further down.
    DoubleClick(Cell(66, 1));
    ChooseAt(Cell(10, 0), "添加数据块");
    Press(Qt::Key_C, kCtrl);
    Click(Cell(40, 0));
    Press(Qt::Key_V, kCtrl);
    Press(Qt::Key_Delete);
    // The undo brings back the pasted block at 40 that Delete took; the redo takes it again and
    // leaves the one at 10.
    Press(Qt::Key_Z, kCtrl);
    EXPECT_THAT(BlocksOf(Timeline(), 0), ElementsAre(Pair(10, 8), Pair(40, 8)));
    Press(Qt::Key_R, kCtrl);
    EXPECT_THAT(BlocksOf(Timeline(), 0), ElementsAre(Pair(10, 8)));

    AnswerMessage("不会被保存", "确定", [] { EnterPath("mine"); });
    Press(Qt::Key_S, kCtrl);
    // The bundle has left out the blocks of the effect channel, so New still asks although the
    // chart was just saved.
    AnswerMessage("将会丢失", "是(&Y)");
    Press(Qt::Key_N, kCtrl);
    EXPECT_TRUE(Timeline().GetGrid().rows.empty());

    PickMusicFile("mine.rwm");
    Press(Qt::Key_O, kCtrl);
    ASSERT_EQ(Timeline().GetGrid().rows.size(), 1u);
    EXPECT_THAT(BlocksOf(Timeline(), 0), ElementsAre(Pair(64, 16), endBlank));
    EXPECT_EQ(Chart().GetSongInfo()->GetRecord().strName, Gbk("第一首歌"));

    EXPECT_TRUE(Frame().close());
    // The app is destroyed before the log is read, so that what its shutdown writes is covered
    // too.
    m_pApp.reset();
    EXPECT_TRUE(os::ListFolder("history")->empty());
    EXPECT_THAT(m_folder.ReadText("Logs\\Taktorin.log"), testing::Not(testing::HasSubstr("<!>")));
}

TEST_F(ChartWalk, TheTimelineStaysWhereItWasScrolledWhenTheSongIsSetAgain)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    QScrollBar& bar = *Timeline().horizontalScrollBar();
    bar.setValue(100);
    ASSERT_EQ(Timeline().GetGrid().firstColumn, 100);

    WhenDialogOpens([](QWidget& dialog) { ClickButton(dialog, "确定"); });
    Press(Qt::Key_U, kCtrl);
    EXPECT_EQ(bar.value(), 100);
    // The bar's value alone does not prove that bar and grid still agree, so one more step must
    // take the grid from 100 to 101.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Timeline().GetGrid().firstColumn, 101) << "a step of the bar goes on from the column shown";
}

TEST_F(ChartWalk, ANewOrOpenedChartStartsAtItsFirstCellButASongLoadedIntoAChartKeepsTheView)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    const QScrollBar& bar = *Timeline().horizontalScrollBar();
    // Return starts the play and, pressed again, ends it. Without a view that has scrolled, a
    // column of 0 later on would prove nothing.
    const auto playAWhile = [this] {
        Press(Qt::Key_Return);
        Pass(14000);
        Press(Qt::Key_Return);
        ASSERT_GT(Timeline().GetGrid().firstColumn, 0) << "the view has followed the play";
    };
    const auto expectAt = [&](int column, const char* szAfter) {
        EXPECT_EQ(Timeline().GetGrid().firstColumn, column) << szAfter;
        EXPECT_EQ(bar.value(), column) << szAfter;
    };
    const auto loadTheSong = [this] {
        PickMusicFile("Sample.ogg", [] { WhenDialogOpens([](QWidget& dialog) { ClickButton(dialog, "确定"); }); });
        Press(Qt::Key_M, kCtrl);
    };

    playAWhile();
    Press(Qt::Key_N, kCtrl);
    expectAt(0, "New");
    loadTheSong();
    expectAt(0, "a song loaded into the new chart");

    playAWhile();
    const int scrolled = Timeline().GetGrid().firstColumn;
    loadTheSong();
    expectAt(scrolled, "a song loaded into a scrolled chart");

    playAWhile();
    // The loaded song has left the chart modified, so Open asks about saving before it shows its
    // file dialog. An unmodified chart afterwards tells that the bundle did replace it.
    AnswerMessage("是否保存", "否(&N)", [] { PickMusicFile("Sample.rwm"); });
    Press(Qt::Key_O, kCtrl);
    ASSERT_FALSE(Chart().IsModified()) << "the bundle has been opened";
    expectAt(0, "Open");
}

TEST_F(ChartWalk, PlaysBetweenTheMarkersAndJudgesKeys)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    // y = 30 is above the rows, which begin at 60. The left click marks the start at column 32;
    // after the scroll by 100, the right click on shown column 120 marks the end at 220.
    Click({Cell(32, 0).x(), 30});
    Timeline().ScrollTo(100, 0);
    Click({Cell(120, 0).x(), 30}, Qt::RightButton);

    Press(Qt::Key_Return);
    Pass(5000);
    // The play covers 16 columns a second, so 5 seconds from column 32 lead to 32 + 80 = 112.
    EXPECT_NEAR(Timeline().GetGrid().playCursor, 32 + 5 * 16, 1);
    const CHLInputController& input = *g_pGame->GetEventProcessor()->GetInputController();
    ASSERT_GT(input.GetProgress().iKeyCount, 0);
    EXPECT_GT(MostEnteredByEachArrow(), 0);

    Frame().OnActivateApp(false);
    EXPECT_TRUE(g_pGame->IsPaused());
    Frame().OnActivateApp(true);
    Press(Qt::Key_A, kCtrl);
    Frame().OnActivateApp(false);
    Frame().OnActivateApp(true);
    EXPECT_TRUE(g_pGame->IsPaused());

    Press(Qt::Key_A, kCtrl);
    // With the 5 seconds from before, 11 have been played: 32 + 11 * 16 = 208, still short of the
    // end marker at 220. Another 1.2 seconds would lead to about 227, so the play stops on its own
    // in between.
    Pass(6000);
    EXPECT_TRUE(g_pGame->IsPlaying());
    EXPECT_GT(Timeline().GetGrid().firstColumn, 160);
    Pass(1200);
    EXPECT_TRUE(g_pGame->IsStopped());
}

TEST_F(ChartWalk, NeverLosesAModifiedChartUnasked)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    m_folder.Write("MyMusics\\bad.rwm", "not a bundle");
    m_folder.Write("MyMusics\\Musics\\bad.ogg", "not a song");
    ChooseAt(Cell(5, 2), "添加单键通道");
    // The two rows are the sample's own and the channel added above, so a chart replaced by a
    // refused step would show here.
    const auto expectKept = [this] {
        EXPECT_EQ(Timeline().GetGrid().rows.size(), 2u);
        EXPECT_TRUE(Chart().IsModified() && Chart().GetSongInfo()->IsLoaded());
    };

    AnswerMessage("是否保存", "取消");
    Press(Qt::Key_N, kCtrl);
    expectKept();

    // Yes leads on to the file dialog; closing that one cancels the save, and with it the closing
    // of the frame.
    AnswerMessage("是否保存", "是(&Y)", [] { WhenDialogOpens([](QWidget& dialog) { dialog.close(); }); });
    EXPECT_FALSE(Frame().close());

    // The save fails after the user has agreed to replace the read-only bundle, and the chart must
    // stay modified.
    os::SetReadOnly("MyMusics\\Sample.rwm", true);
    EnterPath("Sample", [] { AnswerMessage("已存在", "是(&Y)", [] { AnswerMessage("保存文件失败!"); }); });
    Press(Qt::Key_S, kCtrl);
    expectKept();

    // No gives up the changes, yet the old chart must survive when the chosen file turns out to be
    // unreadable.
    AnswerMessage("是否保存", "否(&N)", [] { PickMusicFile("bad.rwm", [] { AnswerMessage("导入文件失败！"); }); });
    Press(Qt::Key_O, kCtrl);
    // Set above 0 first, so that the 0 expected at the end proves that the failed load cleared the
    // bar.
    Frame().SetProgress(40);
    PickMusicFile("bad.ogg", [] { AnswerMessage("歌曲加载失败！"); });
    Press(Qt::Key_M, kCtrl);
    expectKept();
    EXPECT_EQ(Frame().findChild<QProgressBar*>()->value(), 0);
}

TEST_F(ChartWalk, KeepsItsSettingsAndFollowsItsWindow)
{
    ASSERT_TRUE(Start());
    AnswerField("100");
    Command("系统设置...").trigger();
    EXPECT_EQ(Timeline().GetGrid().cellWidth, 50);
    Frame().close();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Timeline().GetGrid().cellWidth, 50);

    g_Render.Resize(800, 400);
    EXPECT_EQ(g_Render.GetCamera()->GetRatio(), 2);
}

TEST_F(ChartWalk, LogsSettingsThatItCouldNotSaveAtTheEnd)
{
    ASSERT_TRUE(Start());
    // The file has to go before a folder can take its name.
    os::RemoveFile(CEditorSettings::kFile);
    ASSERT_TRUE(os::CreateFolders(CEditorSettings::kFile)) << "a folder in the file's place takes no file";
    Frame().close();
    EXPECT_THAT(m_folder.ReadText("Logs\\Taktorin.log"),
                testing::HasSubstr("Failed to save the editor settings to UserData\\Taktorin.ini!"));
}

TEST_F(ChartWalk, TheOptionsShowWhatThePreviewDrawsAndSwitchIt)
{
    ASSERT_TRUE(Start());
    Command("选项(&O)").trigger();
    const CFormOption& options = *Frame().findChild<CFormOption*>();
    const QList<QCheckBox*> boxes = options.findChildren<QCheckBox*>();
    // The label must be that of an existing box, as the result of the search is dereferenced at
    // once.
    const auto box = [&](const QString& label) { return *std::ranges::find(boxes, label, &QCheckBox::text); };
    const auto isScreenOn = [] { return g_pGame->GetScreenRender()->IsEnabled(); };

    ASSERT_TRUE(isScreenOn());
    EXPECT_TRUE(box("显示大屏幕")->isChecked());
    EXPECT_FALSE(box("显示影子")->isChecked());

    // A check box reacts on its indicator and text, not on its whole width, so the click goes 5
    // pixels from the left edge at half height.
    for (const char* szLabel : {"显示大屏幕", "显示影子", "显示射灯"})
        QTest::mouseClick(box(szLabel), Qt::LeftButton, {}, {5, box(szLabel)->height() / 2});
    EXPECT_FALSE(isScreenOn());
    // A box that took the focus would draw the keys away from the channel window.
    EXPECT_EQ(options.focusWidget(), nullptr);
    EXPECT_TRUE(g_pGame->IsShadowOn() && g_pGame->IsSpotLightOn());
    // The screen was on and goes off, while the other two go on. The string_view compares the text
    // instead of the pointers.
    for (const char* szLabel : {"显示大屏幕", "显示影子", "显示射灯"})
        EXPECT_EQ(box(szLabel)->isChecked(), std::string_view(szLabel) != "显示大屏幕") << szLabel;

    auto* pCounts = options.findChild<QComboBox*>();
    ASSERT_NE(pCounts, nullptr);
    EXPECT_EQ(g_pGame->GetPlayer()->GetModelCount(), 1);
    pCounts->setCurrentIndex(pCounts->findText("6"));
    EXPECT_EQ(g_pGame->GetPlayer()->GetModelCount(), 6);

    EXPECT_EQ(Command("播放节拍点").toolTip(), "节拍点");
    EXPECT_EQ(Command("播放节拍点").statusTip(), "播放节拍点");
}

TEST_F(ChartWalk, TheBpmRangeSliderStartsAtTheRangeOfTheScriptsAndSetsIt)
{
    ASSERT_TRUE(Start());
    const CFormOption& options = *Frame().findChild<CFormOption*>();
    const auto* pForm = dynamic_cast<const QFormLayout*>(options.layout());
    ASSERT_NE(pForm, nullptr);
    const QList<QSlider*> sliders = options.findChildren<QSlider*>();
    // The slider is found by the label beside it in the form. One without a QLabel yields null and
    // is passed over.
    const auto range = std::ranges::find_if(sliders, [&](QSlider* pSlider) {
        const auto* pLabel = dynamic_cast<const QLabel*>(pForm->labelForField(pSlider));
        return pLabel && pLabel->text() == "BPM范围";
    });
    ASSERT_NE(range, sliders.end());

    lua_State* L = g_LuaStateMan.GetGameState()->GetInterpreter();
    // Reads the value afresh at each call, so the second call sees what the slider has set. The
    // stack goes back to its former top, since this is the interpreter that the game itself uses.
    const auto scriptRange = [L] {
        const int top = lua_gettop(L);
        EXPECT_TRUE(LuaGetTableField(L, "GlobalVar", "bpmRange"));
        const lua_Number range = lua_tonumber(L, -1);
        lua_settop(L, top);
        return range;
    };
    EXPECT_EQ((*range)->value(), scriptRange());
    (*range)->setValue(7);
    EXPECT_EQ(scriptRange(), 7);
}

TEST_F(ChartWalk, OpensFilesFromTheNearestFolderThatIsOnDisk)
{
    ASSERT_TRUE(Start());
    const auto expectStartIn = [this](const char* szFolder) {
        // The expected path is worked out now and captured by value, because the handler runs
        // later, when the dialog opens.
        WhenDialogOpens([expected = QDir(OnDisk(szFolder)).absolutePath().toStdString()](QWidget& dialog) {
            EXPECT_EQ(dynamic_cast<QFileDialog&>(dialog).directory().absolutePath().toStdString(), expected);
            dialog.close();
        });
        Command("载入角色模型...").trigger();
    };

    // The folder for another dancer holds the second one; the other models lie in a package.
    expectStartIn("Models/Players/形象");
    const std::string folder = os::Utf8ToGbk("Models\\Players\\形象");
    // The file goes before the folder that holds it. With the folder gone, the dialog must fall
    // back to its parent.
    ASSERT_TRUE(os::RemoveFile(folder + os::Utf8ToGbk("\\蓝裙.hcm")) && os::RemoveFolder(folder));
    expectStartIn("Models/Players");
}

TEST_F(ChartWalk, NeedsItsPackagesUnlessToldOtherwise)
{
    os::RemoveFile("gfx.pck");
    // The message opens inside Start, so its answer comes first. The package is still gone at the
    // second Start, which shows that the argument lifts the demand for it.
    AnswerMessage("File package [gfx.pck] was damaged！", "OK");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Start({"sepfile"}));
}

} // namespace

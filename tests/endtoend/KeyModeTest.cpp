/*
 * Clicks through the real menu bar to change the key mode and the event switch, then checks that
 * the menu's check marks and the game's event processor agree. ActionOf finds an item by its text,
 * ChooseFromMenu clicks the menu open and then the item, and Processor gives the object that holds
 * the outcome. The first test also plays a chart of its own keys, to see the mode hold during
 * play.
 */
#include "endtoend/EditorTest.h"

#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"

#include <QMenu>
#include <QMenuBar>

namespace {

using KeyMode = CHLEventProcessor::KeyMode;
using KeyModeWalk = EditorTest;

// The text must match in full, mnemonic included: "音乐(&M)", not "音乐". A text that no action has
// throws, so the reference returned is never null.
QAction& ActionOf(const QWidget& widget, const QString& text)
{
    const QList<QAction*> actions = widget.actions();
    const auto found = std::ranges::find(actions, text, &QAction::text);
    if (found == actions.end())
        throw std::runtime_error("no item " + text.toStdString());
    return **found;
}

/// Opens the menu by a click on the menu bar, and clicks the item.
void ChooseFromMenu(const CMainFrame& frame, const QString& title, const QString& item)
{
    QMenuBar& bar = *frame.menuBar();
    QAction& opener = ActionOf(bar, title);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(&opener).center());
    QMenu& menu = *opener.menu();
    // A failed assertion returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(menu.isVisible()) << title.toStdString();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&ActionOf(menu, item)).center());
    EXPECT_FALSE(menu.isVisible());
}

CHLEventProcessor& Processor()
{
    return *g_pGame->GetEventProcessor();
}

TEST_F(KeyModeWalk, PlaysASingleKeyChartInTheModeChosenFromTheMenu)
{
    ASSERT_TRUE(Start({OnDisk("MyMusics/Sample.rwm")}));
    ChooseAt(Cell(5, 2), "添加单键通道");
    int row = 0;
    while (Chart().GetTrackSet()->GetChannelAtRow(row).value().kind != CHLChannelKind::Key)
        ++row;
    for (const int column : {64, 72, 80, 96}) {
        Click(Cell(column, row));
        Press(Qt::Key_Insert);
    }
    ASSERT_EQ(Timeline().GetGrid().rows.at(row).blocks.size(), 4u);

    EXPECT_TRUE(Command("序列键").isChecked());
    ChooseFromMenu(Frame(), "音乐(&M)", "单键");
    EXPECT_EQ(Processor().GetKeyMode(), KeyMode::SingleKey);
    EXPECT_TRUE(Command("单键").isChecked());
    EXPECT_FALSE(Command("序列键").isChecked());
    EXPECT_EQ(Command("单键").statusTip(), "选择单键方式");

    Click({Cell(32, 0).x(), 30});
    Press(Qt::Key_Return);
    Pass(5000);
    ASSERT_TRUE(g_pGame->IsPlaying());
    // Play starts at column 32 and runs 5 s at 16 columns a second, which gives 32 + 80 = 112,
    // beyond the last block at 96.
    EXPECT_NEAR(Timeline().GetGrid().playCursor, 32 + 5 * 16, 1) << "past the last key block";
    const CHLInputController& input = *Processor().GetInputController();
    ASSERT_GT(input.GetProgress().iKeyCount, 0);
    int mostEntered = 0;
    // The highest count is kept, so one arrow that enters a key is enough, even if a later arrow
    // lowers the count.
    for (const Qt::Key arrow : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        Press(arrow);
        mostEntered = std::max(mostEntered, input.GetProgress().iEnteredCount);
    }
    EXPECT_GT(mostEntered, 0);
    Pass(1000);
    EXPECT_TRUE(g_pGame->IsPlaying());
    EXPECT_EQ(Processor().GetKeyMode(), KeyMode::SingleKey);

    Press(Qt::Key_Return);
    EXPECT_TRUE(g_pGame->IsStopped());
    ChooseFromMenu(Frame(), "音乐(&M)", "序列键");
    EXPECT_EQ(Processor().GetKeyMode(), KeyMode::Sequence);
}

TEST_F(KeyModeWalk, TheEventSwitchIsToggledFromTheMenu)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Command("事件开关").isChecked());
    ChooseFromMenu(Frame(), "工具(&T)", "事件开关");
    EXPECT_TRUE(Processor().IsMenuSwitchOn());
    EXPECT_TRUE(Command("事件开关").isChecked());
    ChooseFromMenu(Frame(), "工具(&T)", "事件开关");
    EXPECT_FALSE(Processor().IsMenuSwitchOn());
}

} // namespace

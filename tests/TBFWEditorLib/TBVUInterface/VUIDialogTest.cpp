/*
 * Drives dialogs, their controls and the manager through the test host, mostly with simulated
 * mouse and key input. A Recorder is set as the handler of a dialog and writes down the messages
 * and commands that arrive, so a test compares what was heard, by whom and in what order. Routing
 * depends on the manager's state: which dialogs are shown and in what order, which one is modal,
 * has the capture or is the key dialog, and which edit box has the focus. Placement and single
 * controls are tested directly, without input.
 */
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/TBVUInterface/VUIComboBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIEditBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIFrame.h"
#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "platform/os/Gbk.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/platform/Picture.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

/// Writes down what reaches a dialog.
class Recorder : public VUIDialogHandler {
public:
    struct Event {
        unsigned message;
        WPARAM wParam;
        std::string control;
        friend bool operator==(const Event&, const Event&) = default;
    };

    // Mouse moves are left out so that the expected lists hold only presses, releases, keys and
    // the like. A message that hits no control is stored with an empty control name.
    bool OnEvent(unsigned message, WPARAM wParam, LPARAM, VUIObject* pControl) override
    {
        if (message != kVUIMouseMove)
            events.push_back({message, wParam, pControl ? pControl->GetName() : ""});
        return true;
    }
    bool OnCommand(const char* szCommand, const char*) override
    {
        commands.emplace_back(szCommand);
        return true;
    }
    // A dialog does not appear in a frame by itself here: a test that looks at pixels sets pDrawn
    // so that its handler renders the dialog.
    bool OnRender() override { return pDrawn ? pDrawn->Render() : true; }

    /// The dialog that it draws, if any.
    VUIDialog* pDrawn = nullptr;
    std::vector<Event> events;
    std::vector<std::string> commands;
};

class Dialogs : public UIHostTest {
protected:
    // Fixed placement keeps the position exactly as given, without snapping to the edges. The
    // dialog keeps a pointer to the recorder, so the recorder has to live as long as messages are
    // sent. Of two overlapping dialogs, the one made later lies on top.
    VUIDialog* Make(const char* name, int x, int y, int width, int height, Recorder& recorder)
    {
        VUIDialog* pDialog = m_host.UI().CreateDialog(name, width, height);
        pDialog->SetFixedPlacement(true);
        pDialog->SetPosEx(x, y, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
        pDialog->SetHandler(&recorder);
        pDialog->Show(true, false, true);
        return pDialog;
    }
};

TEST_F(Dialogs, ADialogNeverMadeIsNullAndItsNameIsEntered)
{
    // The qualified name calls the manager's own lookup even if the host's class overrides it.
    // Asking for an unknown name first must not get in the way of creating that dialog afterwards.
    EXPECT_EQ(m_host.UI().VUIManager::GetDialog("Nowhere"), nullptr);
    VUIDialog* pMade = m_host.UI().CreateDialog("Nowhere", 10, 10);
    EXPECT_EQ(m_host.UI().VUIManager::GetDialog("Nowhere"), pMade);
}

TEST_F(Dialogs, ControlsAreFoundByTheirExactName)
{
    VUIDialog* pDialog = m_host.UI().CreateDialog("Bar", 100, 40);
    VUIButton* pButton = pDialog->AddControl<VUIButton>("BTN_OK", VRect{5, 6, 50, 30});
    EXPECT_EQ(pDialog->GetDlgItem("BTN_OK"), pButton);
    EXPECT_EQ(pDialog->GetDlgItem("btn_ok"), nullptr);
    pDialog->SetFixedPlacement(true);
    pDialog->SetPosEx(100, 50, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
    // A control's position is the dialog's plus its own, 100 + 5 and 50 + 6. Passing true gives
    // the position inside the dialog instead.
    EXPECT_EQ(pButton->GetPos(), (VUIPoint{105, 56}));
    EXPECT_EQ(pButton->GetPos(true), (VUIPoint{5, 6}));
    EXPECT_EQ(pDialog->GetRect(), (VRect{100, 50, 200, 90}));
}

TEST_F(Dialogs, PlacingSnapsToTheEdgesAndAnchorsTheRest)
{
    // In an area 640 x 480, a dialog 100 x 40.
    struct Case {
        int x, y, alignX, alignY;
        VUIPoint expected;
        float anchorX;
    };
    // At x = 1 the dialog snaps to 0; at 539 its right side is one pixel from 640, so it moves to
    // 540. At 270 it stays, and its centre 270 + 50 = 320 becomes the anchor as a share of the
    // width. Alignment 3 centres it at (640 - 100) / 2 and (480 - 40) / 2, while 2 and 1 put it at
    // the end and the start.
    for (const Case& c : {
             Case{1, 200, 0, 0, {0, 200}, VUIDialog::kAnchorStart},
             Case{539, 200, 0, 0, {540, 200}, VUIDialog::kAnchorEnd},
             Case{270, 200, 0, 0, {270, 200}, 320.0f / 640},
             Case{0, 0, 3, 3, {270, 220}, 320.0f / 640},
             Case{0, 0, 2, 1, {540, 0}, VUIDialog::kAnchorEnd},
         }) {
        VUIDialog dialog("d", &m_host.UI(), 100, 40);
        dialog.SetPosEx(c.x, c.y, c.alignX, c.alignY);
        EXPECT_EQ(dialog.GetPos(), c.expected) << c.x << ", " << c.alignX;
        EXPECT_FLOAT_EQ(dialog.GetAnchorX(), c.anchorX) << c.x << ", " << c.alignX;
    }
}

TEST_F(Dialogs, ADialogAtTheRightEdgeStaysThereWhenTheAreaGrows)
{
    VUIDialog* pRight = m_host.UI().CreateDialog("right", 100, 40);
    pRight->SetPosEx(540, 100, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
    VUIDialog* pMiddle = m_host.UI().CreateDialog("middle", 100, 40);
    pMiddle->SetPosEx(270, 100, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
    // The anchors are applied to the new width: the right dialog goes to 1000 - 100 = 900, and the
    // middle one, anchored at one half, to 500 - 50 = 450.
    m_host.UI().SetArea({0, 0, 1000, 480});
    EXPECT_EQ(pRight->GetPos().x, 900);
    EXPECT_EQ(pMiddle->GetPos().x, 450);
}

TEST_F(Dialogs, APlacementAgainstAnotherDialog)
{
    VUIDialog* pBase = m_host.UI().CreateDialog("base", 200, 100);
    pBase->SetFixedPlacement(true);
    pBase->SetPosEx(100, 50, 0, 0);
    VUIDialog* pNext = m_host.UI().CreateDialog("next", 40, 20);
    pNext->SetFixedPlacement(true);
    // The base covers 100 to 300 across and 50 to 150 down. Aligned to its end the dialog starts
    // at 300 - 40 = 260, and centred at 50 + (100 - 20) / 2 = 90.
    pNext->SetPosEx(0, 0, VUIDialog::kAlignEnd, VUIDialog::kAlignCentre, pBase);
    EXPECT_EQ(pNext->GetPos(), (VUIPoint{260, 90}));
}

TEST_F(Dialogs, MenuItemsAreFoundInAnyLetterCase)
{
    VUIDialog* pMenu = m_host.UI().CreateDialog("menu", 120, 10);
    pMenu->AddMenuItem("InsertHandle", u"插入");
    pMenu->AddMenuItem("DuplicateHandle", u"复制");
    pMenu->SetMenuItemEnabled("duplicatehandle", false);
    pMenu->SetMenuItemChecked("DUPLICATEHANDLE", true);
    // A name that no item has is ignored, so the first item stays enabled.
    pMenu->SetMenuItemEnabled("Nothing", false);
    EXPECT_TRUE(pMenu->GetMenuItems()[0].bEnabled);
    EXPECT_FALSE(pMenu->GetMenuItems()[1].bEnabled);
    EXPECT_TRUE(pMenu->GetMenuItems()[1].bChecked);
}

TEST_F(Dialogs, TheCaptureTakesItsPointOrTheCursorsAndIsReleased)
{
    VUIDialog* pDialog = m_host.UI().CreateDialog("cap", 100, 100);
    m_host.Send(kVUIMouseMove, 33, 44);
    // Without a point the capture takes the last mouse position, which is why the move is sent
    // first.
    pDialog->SetCapture(true);
    EXPECT_EQ(pDialog->GetCapturePoint(), (VUIPoint{33, 44}));
    EXPECT_TRUE(pDialog->IsCapturing());
    EXPECT_TRUE(m_host.IsMouseCaptured());
    // A second capture replaces the point without a release in between.
    pDialog->SetCapture(true, 5, 6);
    EXPECT_EQ(pDialog->GetCapturePoint(), (VUIPoint{5, 6}));
    pDialog->SetCapture(false);
    // The point goes back to a value far outside any area, so that it cannot be taken for a real
    // position.
    EXPECT_EQ(pDialog->GetCapturePoint(), (VUIPoint{-65535, -65535}));
    EXPECT_FALSE(m_host.IsMouseCaptured());
}

TEST(Controls, AProgressStaysFrom0To100)
{
    VUIProgress progress("bar", {0, 0, 100, 10});
    // Too large a value becomes 100 and a negative one 0; values between are kept.
    for (const auto& [given, shown] : {std::pair{250, 100}, std::pair{-4, 0}, std::pair{37, 37}}) {
        progress.SetProgress(given);
        EXPECT_EQ(progress.GetProgress(), shown) << given;
    }
    EXPECT_FALSE(progress.IsFilledRed());
    // The fill is told by the name of its image, which the property holds in GBK, so the UTF-8
    // literal has to be converted first.
    progress.SetProperty(VUIProgress::kFillImageProperty, os::Utf8ToGbk("Progress\\进度条_红.bmp"));
    EXPECT_TRUE(progress.IsFilledRed());
    progress.SetProperty(VUIProgress::kFillImageProperty, os::Utf8ToGbk("Progress\\进度条_兰.bmp"));
    EXPECT_FALSE(progress.IsFilledRed());
}

TEST(Controls, AComboBoxTakesOnlySelectionsItHas)
{
    VUIComboBox combo("combo", {0, 0, 100, 20});
    // The result is the number of entries after adding, not the index of the new one: the first
    // string gives 1 but is entry 0.
    EXPECT_EQ(combo.AddString(u"宋体"), 1);
    EXPECT_EQ(combo.AddString(u"黑体"), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    // With two entries, index 2 is just past the end. A refused selection gives -1 and leaves the
    // old one in place.
    EXPECT_EQ(combo.SetCurSel(2), -1);
    EXPECT_EQ(combo.SetCurSel(-2), -1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetText(0), u"宋体");
    // Here -1 means the current selection, entry 1. An index past the end gives an empty text.
    EXPECT_EQ(combo.GetText(-1), u"黑体");
    EXPECT_EQ(combo.GetText(5), u"");
    // Clearing the selection returns -1, just as a refused index does. Only GetCurSel tells the
    // two apart.
    EXPECT_EQ(combo.SetCurSel(-1), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST(Controls, ADataPointerUnderAnotherNameIsReportedAndStillGiven)
{
    const TempProgramFolder folder;
    LogCapture log;
    VUIButton button("b", {});
    EXPECT_EQ(button.GetDataPtr("any"), nullptr);
    EXPECT_TRUE(log.IsEmpty()) << "nothing is stored";
    int value = 0;
    button.SetDataPtr(&value, "glyph");
    EXPECT_EQ(button.GetDataPtr("glyph"), &value);
    EXPECT_TRUE(log.IsEmpty());
    // Another name than the stored one is logged but does not withhold the pointer. The name is a
    // check for the caller, not a key.
    EXPECT_EQ(button.GetDataPtr("art"), &value);
    EXPECT_TRUE(log.Contains("VUIObject::GetDataPtr(), data name not match, at line 622")) << log.Text();
}

TEST(Controls, AFrameTakesItsPiecesTwice)
{
    struct Case {
        int mode, width, height;
        float scale;
        VUISize expected;
    };
    // The expected size is twice one border piece. Mode 2 takes a third of the image, 2 * 30 / 3 =
    // 20 and 2 * 60 / 3 = 40, and mode 3 a quarter, 2 * 40 / 4 = 20. Modes 4 and 5 do so with
    // thirds in one direction and use 4 pixels in the other. Modes 1 and 0 use 4 pixels both ways,
    // times the scale: 2 * 4 * 1.5 = 12 and 2 * 4 * 0.5 = 4.
    for (const Case& c : {Case{1, 30, 30, 1.5f, {12, 12}}, Case{2, 30, 60, 1, {20, 40}}, Case{3, 40, 80, 1, {20, 40}},
                          Case{4, 30, 60, 1, {20, 8}}, Case{5, 30, 60, 1, {8, 40}}, Case{0, 30, 60, 0.5f, {4, 4}}}) {
        const VUIFrame frame{c.mode, c.width, c.height};
        EXPECT_EQ(frame.GetFrameSize(c.scale), c.expected) << c.mode;
    }
    EXPECT_EQ(GetFrameSize(nullptr, 2), (VUISize{0, 0}));
}

TEST_F(Dialogs, AHiddenDialogGetsNothing)
{
    Recorder front, back;
    Make("back", 0, 0, 200, 200, back);
    VUIDialog* pFront = Make("front", 50, 50, 100, 100, front);
    pFront->Show(false, false, false);
    m_host.Click(60, 60);
    EXPECT_TRUE(front.events.empty());
    // The point lies inside both dialogs. With the front one hidden, the press and the release
    // both reach the one behind.
    EXPECT_EQ(back.events.size(), 2u);
}

TEST_F(Dialogs, TheTopmostDialogUnderThePointGetsTheMouseWithItsControl)
{
    Recorder front, back;
    Make("back", 0, 0, 200, 200, back);
    VUIDialog* pFront = Make("front", 50, 50, 100, 100, front);
    // The button's rectangle is relative to its dialog, so on the screen it covers 60 to 90 across
    // and 60 to 80 down.
    pFront->AddControl<VUIButton>("BTN", VRect{10, 10, 40, 30});
    m_host.Click(65, 65);
    m_host.Click(5, 5);
    EXPECT_EQ(front.events, (std::vector<Recorder::Event>{{kVUILButtonDown, 0, "BTN"}, {kVUILButtonUp, 0, "BTN"}}));
    EXPECT_EQ(back.events, (std::vector<Recorder::Event>{{kVUILButtonDown, 0, ""}, {kVUILButtonUp, 0, ""}}));
}

TEST_F(Dialogs, AModalDialogTakesEveryMouseAndKeyMessage)
{
    Recorder modal, other;
    m_host.UI().SetKeyDialog(Make("board", 0, 0, 200, 200, other));
    VUIDialog* pModal = Make("modal", 300, 300, 100, 100, modal);
    // The second argument makes the dialog modal. From then on it gets input from anywhere: the
    // press and release at (10, 10), over the other dialog, and both halves of the key stroke make
    // the four events.
    pModal->Show(true, true, true);
    m_host.Click(10, 10);
    m_host.Key(kVUIKeyReturn);
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(modal.events.size(), 4u);
}

TEST_F(Dialogs, KeysGoToTheEditBoxWithTheFocusAndOtherwiseToTheKeyDialog)
{
    Recorder form, board;
    m_host.UI().SetKeyDialog(Make("board", 0, 0, 200, 200, board));
    VUIDialog* pForm = Make("form", 300, 0, 200, 100, form);
    VUIEditBox* pEdit = pForm->AddControl<VUIEditBox>("EDIT", VRect{10, 10, 150, 30}, u"名");
    // The box covers 310 to 450 across and 10 to 30 down on the screen, so this press gives it the
    // focus.
    m_host.Click(320, 20);
    m_host.Type(u"字ab");
    m_host.Send(kVUIChar, 0, 0, kVUIKeyBack);
    // The box takes characters but not this key, so its press and release go on to the key dialog.
    m_host.Key(37);
    EXPECT_EQ(pEdit->GetText(), u"名字a");
    EXPECT_EQ(board.events, (std::vector<Recorder::Event>{{kVUIKeyDown, 37, ""}, {kVUIKeyUp, 37, ""}}));

    m_host.Click(320, 80);
    m_host.Type(u"x");
    EXPECT_EQ(pEdit->GetText(), u"名字a") << "a press away from the box takes its focus";
    // Clears what has arrived so far, so that the next comparison sees only the timer.
    board.events.clear();
    m_host.Send(kVUITimer, 0, 0, 1001);
    EXPECT_EQ(board.events, (std::vector<Recorder::Event>{{kVUITimer, 1001, ""}}));
}

TEST_F(Dialogs, APressOutsideAnOpenMenuOnlyClosesIt)
{
    Recorder board, menu;
    Make("board", 0, 0, 400, 400, board);
    VUIDialog* pMenu = Make("menu", 100, 100, 120, 10, menu);
    pMenu->AddMenuItem("InsertHandle", u"插入");
    pMenu->AddMenuItem("DeleteHandle", u"删除");
    m_host.Click(10, 10);
    EXPECT_FALSE(pMenu->IsVisible());
    // The menu swallows the press that closes it. The release comes when the menu is already
    // hidden and so reaches the dialog beneath.
    EXPECT_EQ(board.events, (std::vector<Recorder::Event>{{kVUILButtonUp, 0, ""}})) << "the press went nowhere";
    EXPECT_TRUE(menu.commands.empty());
}

TEST_F(Dialogs, APressOnAMenuItemHidesTheMenuAndSendsItsCommand)
{
    Recorder menu;
    VUIDialog* pMenu = Make("menu", 100, 100, 120, 10, menu);
    pMenu->AddMenuItem("InsertHandle", u"插入");
    pMenu->AddMenuItem("DeleteHandle", u"删除");
    pMenu->SetMenuItemEnabled("InsertHandle", false);
    // Half a row down is the middle of the first item and one and a half rows down that of the
    // second, so both presses stay clear of the row borders.
    m_host.Press(110, 100 + VUIDialog::kMenuRowHeight / 2);
    EXPECT_TRUE(pMenu->IsVisible()) << "a disabled item does nothing";
    m_host.Press(110, 100 + VUIDialog::kMenuRowHeight * 3 / 2);
    EXPECT_FALSE(pMenu->IsVisible());
    EXPECT_EQ(menu.commands, std::vector<std::string>{"DeleteHandle"});
}

TEST_F(Dialogs, TheCapturingDialogGetsTheMouseWhereverItIs)
{
    Recorder holder, other;
    VUIDialog* pHolder = Make("holder", 0, 0, 100, 100, holder);
    Make("other", 200, 0, 100, 100, other);
    pHolder->SetCapture(true);
    // The release lies over the other dialog, but the capture comes before the search for the
    // dialog under the point.
    m_host.Release(250, 50);
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(holder.events.size(), 1u);
}

TEST_F(Dialogs, AMessageBoxIsModalAndItsButtonClosesIt)
{
    Recorder board;
    m_host.UI().SetKeyDialog(Make("board", 0, 0, 640, 480, board));
    // The text is passed in GBK, and the box's control gives it back as UTF-16.
    m_host.UI().MessageBox("", os::Utf8ToGbk("只能组合文字和定制效果").c_str(), VUIManager::kMessageBoxOk, 0xFFFFFF00,
                           0);
    VUIDialog* pBox = m_host.UI().GetMessageBox();
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetDlgItem("MSG_TEXT")->GetText(), u"只能组合文字和定制效果");
    // The board covers this point, yet the box is modal and keeps the click from it.
    m_host.Click(5, 5);
    EXPECT_TRUE(board.events.empty());
    const VUIPoint ok = pBox->GetDlgItem("BTN_OK")->GetPos();
    m_host.Click(ok.x + 5, ok.y + 5);
    // Closing only hides the box, so the pointer can still be used here. The click that follows
    // reaches the board again.
    EXPECT_FALSE(pBox->IsVisible());
    m_host.Click(5, 5);
    EXPECT_EQ(board.events.size(), 2u);
}

TEST_F(Dialogs, TheRefreshEventReachesEveryShownDialog)
{
    Recorder shown, hidden;
    Make("shown", 0, 0, 10, 10, shown);
    Make("hidden", 0, 0, 10, 10, hidden)->Show(false, false, false);
    m_host.UI().Refresh();
    EXPECT_EQ(shown.events, (std::vector<Recorder::Event>{{VUIManager::kRefreshEvent, 0, ""}}));
    EXPECT_TRUE(hidden.events.empty());
}

TEST_F(Dialogs, AButtonPressedAndReleasedAwayFromItLooksRaisedAgainAndIsNotClicked)
{
    Recorder bar;
    Recorder other;
    VUIDialog* pBar = Make("Bar", 20, 20, 200, 60, bar);
    pBar->AddControl<VUIButton>("BTN_GO", VRect{10, 10, 90, 40}, u"开始");
    pBar->AddControl<VUIButton>("BTN_STOP", VRect{110, 10, 190, 40}, u"停止");
    Make("Other", 300, 20, 100, 60, other);
    bar.pDrawn = pBar;
    // A corner of the button's face, clear of its edge and caption.
    const auto face = [&] { return m_host.Frame().At(33, 33); };
    const Recorder::Event release{kVUILButtonUp, 0, ""};

    struct Case {
        const char* where;
        int x, y;
        const Recorder* pHearer;
        Recorder::Event heard;
    };
    // The release goes to whatever lies under the pointer, not to the pressed button: (100, 70) is
    // below both buttons of the bar, (150, 45) on the second button, (350, 50) on the other dialog
    // and (600, 400) on none. The button must rise in all four cases.
    for (const Case& c :
         {Case{"on its dialog", 100, 70, &bar, release},
          Case{"on another button", 150, 45, &bar, {kVUILButtonUp, 0, "BTN_STOP"}},
          Case{"on another dialog", 350, 50, &other, release}, Case{"on no dialog", 600, 400, nullptr, {}}}) {
        bar.events.clear();
        other.events.clear();
        m_host.Press(50, 45);
        EXPECT_THAT(face(), IsColor(vuilook::kFacePressed)) << c.where;
        m_host.Release(c.x, c.y);
        EXPECT_THAT(face(), IsColor(vuilook::kFace)) << c.where;
        // Over no dialog nobody hears the release, so there is only the look of the button and the
        // bar's own list to check.
        if (c.pHearer) {
            EXPECT_EQ(c.pHearer->events.back(), c.heard) << c.where;
        }
        EXPECT_EQ(bar.events.front(), (Recorder::Event{kVUILButtonDown, 0, "BTN_GO"})) << c.where;
        // A release that carries the button's name counts as its click, so there must be none
        // after letting go elsewhere.
        EXPECT_EQ(std::ranges::count(bar.events, Recorder::Event{kVUILButtonUp, 0, "BTN_GO"}), 0) << c.where;
    }

    // The counterpart: released on the button itself, the message does carry its name, and the
    // earlier misses have left nothing behind that prevents it.
    m_host.Click(50, 45);
    EXPECT_EQ(bar.events.back(), (Recorder::Event{kVUILButtonUp, 0, "BTN_GO"}));
    EXPECT_THAT(face(), IsColor(vuilook::kFace));
}

} // namespace

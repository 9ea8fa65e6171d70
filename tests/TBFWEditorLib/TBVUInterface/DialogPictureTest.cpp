/*
 * Draws dialogs with Chinese text in a test host and checks the rendered frame by counting and
 * bounding pixels of a given colour. The first fixture builds one property dialog for two tests,
 * and the menu test builds its own windows. Positions come from the controls themselves, and the
 * same coordinates serve for clicks and for cutting the picture. Frames are also saved as PNG
 * files for looking at.
 */
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/TBVUInterface/VUIComboBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIEditBox.h"
#include "TBFWEditorLib/TBVUInterface/VUILabel.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "TBFWEditorLib/TBVUInterface/VUIRadioButton.h"
#include "platform/os/Gbk.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/platform/Picture.h"

namespace {

// White counts as text here. The menu test relies on a greyed item not matching it.
const auto kIsText = IsColor(255, 255, 255, {}, 60);

/// A property dialog as the editor's look: a list, an edit box, a choice, marks, a bar and buttons, in Chinese.
class DialogPicture : public UIHostTest {
protected:
    DialogPicture()
    {
        m_pDialog = m_host.UI().CreateDialog("FWDialogText", 360, 300);
        m_pDialog->SetTitle(u"文字烟花属性");
        // The dialog is centred, so the tests ask controls for their positions and do not reuse
        // the rectangles given below, which count from the dialog's corner.
        m_pDialog->SetPosEx(0, 0, VUIDialog::kAlignCentre, VUIDialog::kAlignCentre);
        m_pDialog->AddControl<VUILabel>("LBL_NAME", VRect{12, 30, 70, 52}, u"名称：");
        m_pDialog->AddControl<VUIEditBox>("EDIT_NAME", VRect{72, 28, 240, 52}, u"新年快乐");
        m_pDialog->AddControl<VUILabel>("LBL_FONT", VRect{12, 62, 70, 84}, u"字体：");
        VUIComboBox* pFont = m_pDialog->AddControl<VUIComboBox>("COMBO_FONT", VRect{72, 60, 240, 84});
        pFont->AddString(u"文泉驿微米黑");
        pFont->AddString(u"宋体");
        // Starts on the first font, so that choosing the second one later is a visible change.
        pFont->SetCurSel(0);
        VUIListBox* pList = m_pDialog->AddControl<VUIListBox>("LIST_ART", VRect{12, 94, 240, 230});
        // The second text carries colour codes, orange for two characters and then white again,
        // and is the one selected below.
        for (const char16_t* text : {u"不变形", u"^FF8000拱形^FFFFFF（上）", u"波浪", u"倾斜", u"阶梯缩放"})
            pList->AddString(text);
        pList->SetCurSel(1);
        m_pDialog->AddControl<VUIRadioButton>("RADIO_BOLD", VRect{252, 96, 350, 118}, u"粗体")->SetChecked(true);
        m_pDialog->AddControl<VUIRadioButton>("RADIO_ITALIC", VRect{252, 122, 350, 144}, u"斜体");
        m_pDialog->AddControl<VUIProgress>("PROGRESS_PARTICAL", VRect{252, 160, 350, 174})->SetProgress(60);
        m_pDialog->AddControl<VUIButton>("BTN_OK", VRect{160, 256, 240, 284}, u"确定");
        m_pDialog->AddControl<VUIButton>("BTN_CANCEL", VRect{256, 256, 336, 284}, u"取消");
        m_pDialog->Show(true, true, true);
    }

    VUIDialog* m_pDialog = nullptr;
};

TEST_F(DialogPicture, EveryControlsChineseTextIsDrawnWholeInsideIt)
{
    // Five pixels in from the corner, so that the click lands in the edit box before the frame is
    // drawn.
    m_host.Click(m_pDialog->GetDlgItem("EDIT_NAME")->GetPos().x + 5,
                 m_pDialog->GetDlgItem("EDIT_NAME")->GetPos().y + 5);
    const image::Picture picture = m_host.Frame();
    SavePng(picture, "DialogChinese");

    V3DFTFont& font = *m_host.UI().GetDefaultFont();
    // The list and the progress bar are left out, as the checks below measure a control's single
    // text.
    for (const char* name :
         {"LBL_NAME", "EDIT_NAME", "COMBO_FONT", "RADIO_BOLD", "RADIO_ITALIC", "BTN_OK", "BTN_CANCEL"}) {
        const VUIObject& control = *m_pDialog->GetDlgItem(name);
        const VUIPoint at = control.GetPos();
        const VUISize size = control.GetSize();
        // Cut to the control, so that ink is measured from the control's own corner and can be
        // compared with 0 and its height.
        const image::Picture inside = PartOf(picture, {at.x, at.y, at.x + size.cx, at.y + size.cy});
        const gpu::Rect ink = BoundsOfPixels(inside, kIsText);
        const int textWidth = font.GetTextExtent(control.GetText()).cx;
        // Nothing is cut at the control's edges, and the ink spans the text but for a last colon's room.
        EXPECT_GT(ink.top, 0) << name;
        EXPECT_LT(ink.bottom, size.cy) << name;
        // Two thirds suits the labels of three characters that end in a wide colon: at 14 pixels
        // each the text is 42 wide, and its ink must span at least 28.
        EXPECT_GE(ink.right - ink.left, textWidth * 2 / 3) << name;
        // The bound grows with the text: the four characters of the edit box need more than 80
        // pixels.
        EXPECT_GT(CountPixels(inside, kIsText), 20 * static_cast<int>(control.GetText().size())) << name;
    }
}

TEST_F(DialogPicture, AnOpenChoiceListsItsItemsOverTheControlsBelow)
{
    const VUIObject& combo = *m_pDialog->GetDlgItem("COMBO_FONT");
    const VUIPoint at = combo.GetPos();
    // Opens the choice; the frame is drawn while its items are showing.
    m_host.Click(at.x + 10, at.y + 10);
    const image::Picture picture = m_host.Frame();
    SavePng(picture, "DialogChoiceOpen");
    const int row = m_host.UI().GetDefaultFont()->GetMaxHeight() + 2;
    // Aims at the middle of the second item. With rows of 18 pixels that is 27 below the control's
    // lower edge. LIST_ART begins 10 pixels below that edge, so the open choice has to take the
    // click before the list does.
    m_host.Click(at.x + 10, at.y + combo.GetSize().cy + row + row / 2);
    EXPECT_EQ(static_cast<const VUIComboBox&>(combo).GetCurSel(), 1);
    EXPECT_EQ(combo.GetText(), u"宋体");
}

// A fixture of its own, so that the property dialog is not in the picture.
class MenuAndMessagePicture : public UIHostTest {};

TEST_F(MenuAndMessagePicture, AMenusAndAMessageBoxsChineseTextIsDrawnInsideThem)
{
    VUIDialog* pMenu = m_host.UI().CreateDialog("FWDialogPolygonMenu", 120, 10);
    for (const auto& [command, text] :
         {std::pair{"InsertHandle", u"插入控制点"}, std::pair{"DeleteHandle", u"删除控制点"}})
        pMenu->AddMenuItem(command, text);
    pMenu->SetMenuItemEnabled("DeleteHandle", false);
    pMenu->SetMenuItemChecked("InsertHandle", true);
    pMenu->SetFixedPlacement(true);
    pMenu->SetPosEx(20, 20, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
    pMenu->Show(true, false, true);
    // The text is passed in GBK, converted from the UTF-8 literal. The colour is opaque yellow,
    // which tells the message apart from the white menu text.
    m_host.UI().MessageBox("", os::Utf8ToGbk("只能组合文字和定制效果").c_str(), VUIManager::kMessageBoxOkCancel,
                           0xFFFFFF00, 0);
    const image::Picture picture = m_host.Frame();
    SavePng(picture, "MenuAndMessage");

    // Within the menu's edge: the enabled item in the first row, the disabled one in the second.
    const VRect menu = pMenu->GetRect();
    // One pixel is taken off every side so that the menu's frame is not counted as text.
    const image::Picture rows = PartOf(picture, {menu.left + 1, menu.top + 1, menu.right - 1, menu.bottom - 1});
    const gpu::Rect enabled = BoundsOfPixels(rows, kIsText);
    EXPECT_GT(CountPixels(rows, kIsText), 60);
    // White ink must end within the first row, so the enabled item does not run into the one
    // below.
    EXPECT_LT(enabled.bottom, VUIDialog::kMenuRowHeight);
    const image::Picture second = PartOf(rows, {0, VUIDialog::kMenuRowHeight, rows.width, rows.height});
    EXPECT_GT(CountPixels(second, IsColor(0x80, 0x88, 0x90, {}, 20)), 60);
    EXPECT_EQ(CountPixels(second, kIsText), 0) << "greyed";

    const VUIObject& text = *m_host.UI().GetMessageBox()->GetDlgItem("MSG_TEXT");
    // Searched in the whole picture and not just inside the control, so yellow text drawn past
    // either side would widen the bounds and fail.
    const gpu::Rect yellow = BoundsOfPixels(picture, IsColor(255, 255, 0, {}, 40));
    const VUIPoint at = text.GetPos();
    EXPECT_GT(yellow.left, at.x);
    EXPECT_LT(yellow.right, at.x + text.GetSize().cx);
    // Stricter than two thirds, as no colon ends this text. Losing two of its eleven equally wide
    // characters at an end would leave about 82 percent and fail.
    EXPECT_GE(yellow.right - yellow.left, m_host.UI().GetDefaultFont()->GetTextExtent(text.GetText()).cx * 9 / 10);
}

} // namespace

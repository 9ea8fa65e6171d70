/*
 * Builds the editor's dialogs in code, with positions worked out from a few shared constants. Most
 * property dialogs go through Layout, whose cursor moves down with each row, and end with Finish,
 * which puts OK and Cancel against the bottom edge. Their height is fixed beforehand by HeightFor,
 * so its counts must match the rows and lists that are added. The plain bars and the pop-up menus
 * have helpers of their own. Wrappers look controls up by the names given here, so a name must
 * change in both places.
 */
#include "TBFWEditorLib/dialogs/FWDialogLayouts.h"

#include "TBFWEditorLib/TBVUInterface/VUIButton.h"
#include "TBFWEditorLib/TBVUInterface/VUIComboBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUIEditBox.h"
#include "TBFWEditorLib/TBVUInterface/VUILabel.h"
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"
#include "TBFWEditorLib/TBVUInterface/VUIProgress.h"
#include "TBFWEditorLib/TBVUInterface/VUIRadioButton.h"

#include <string>

namespace {

constexpr int kWidth = 320;
constexpr int kMargin = 12;
constexpr int kTitleHeight = 26;
constexpr int kRowHeight = 24;
constexpr int kRowGap = 6;
constexpr int kCaptionWidth = 64;
constexpr int kButtonWidth = 72;
constexpr int kListHeight = 96;

/// Lays a dialog's controls out from the top down, a caption to the left of each field.
class Layout {
public:
    // Nothing in Layout resizes the dialog later, so the height must already allow for all the
    // rows and the buttons.
    Layout(VUIManager& manager, const char* szName, const char16_t* szTitle, int height)
        : m_pDialog(manager.CreateDialog(szName, kWidth, height))
    {
        m_pDialog->SetTitle(szTitle);
    }

    // The control runs from FieldLeft() to the right margin, x 82 to 308, and the cursor then
    // moves by the height and a gap. HeightFor counts a row as kRowHeight, so a taller field needs
    // extra height from the caller.
    template <class Control>
    Control* Field(const char16_t* szCaption, const char* szName, int height = kRowHeight)
    {
        // Added before m_y moves, so that caption and control share a top edge.
        Caption(szCaption, szName);
        Control* const pControl =
            m_pDialog->AddControl<Control>(szName, VRect{FieldLeft(), m_y, kWidth - kMargin, m_y + height});
        m_y += height + kRowGap;
        return pControl;
    }

    /// A list with its button beside the caption, under it.
    VUIListBox* List(const char16_t* szCaption, const char* szList, const char* szButton)
    {
        Caption(szCaption, szList);
        m_pDialog->AddControl<VUIButton>(
            szButton, VRect{kWidth - kMargin - kButtonWidth, m_y, kWidth - kMargin, m_y + kRowHeight}, u"参数...");
        // The list ends a margin short of the button: its right edge is 320 - 24 - 72 = 224, and
        // the button runs from 236 to 308. Only the list's height moves the cursor, since the
        // button is shorter.
        VUIListBox* const pList = m_pDialog->AddControl<VUIListBox>(
            szList, VRect{FieldLeft(), m_y, kWidth - 2 * kMargin - kButtonWidth, m_y + kListHeight});
        m_y += kListHeight + kRowGap;
        return pList;
    }

    // Makes one row of radio buttons, named by the prefix and an index from 0, such as RAD_STYLE0
    // to RAD_STYLE3. There must be at least one caption, as their count is a divisor.
    void Radios(const char* szFormat, std::initializer_list<const char16_t*> captions)
    {
        // Integer division: four captions share 226 pixels at 56 each, which leaves 2 unused at
        // the right.
        const int width = (kWidth - kMargin - FieldLeft()) / static_cast<int>(captions.size());
        int index = 0;
        for (const char16_t* szCaption : captions) {
            const std::string name = szFormat + std::to_string(index);
            const int left = FieldLeft() + index * width;
            m_pDialog->AddControl<VUIRadioButton>(name, VRect{left, m_y, left + width, m_y + kRowHeight}, szCaption);
            ++index;
        }
        m_y += kRowHeight + kRowGap;
    }

    /// OK and Cancel at the bottom right.
    VUIDialog* Finish()
    {
        // The buttons are placed from the dialog's size, not from m_y. At 320 by 242 their top is
        // 206, Cancel starts at 236 and OK at 152. Too small a height would put them over the last
        // row.
        const VUISize size = m_pDialog->GetSize();
        const int top = size.cy - kMargin - kRowHeight;
        const int cancelLeft = size.cx - kMargin - kButtonWidth;
        const int okLeft = cancelLeft - kMargin - kButtonWidth;
        m_pDialog->AddControl<VUIButton>("BTN_OK", VRect{okLeft, top, okLeft + kButtonWidth, top + kRowHeight},
                                         u"确定");
        m_pDialog->AddControl<VUIButton>("BTN_CANCEL",
                                         VRect{cancelLeft, top, cancelLeft + kButtonWidth, top + kRowHeight}, u"取消");
        return m_pDialog;
    }

    // For controls that take no caption at the left; adding them this way leaves m_y where it was.
    VUIDialog* Dialog() const { return m_pDialog; }

private:
    /// Named after the control that it stands for.
    void Caption(const char16_t* szCaption, const char* szFor)
    {
        // EDIT_NAME gets LBL_EDIT_NAME, for example. The caller moves m_y once the control itself
        // is placed.
        m_pDialog->AddControl<VUILabel>(std::string("LBL_") + szFor,
                                        VRect{kMargin, m_y, kMargin + kCaptionWidth, m_y + kRowHeight}, szCaption);
    }

    static constexpr int FieldLeft() { return kMargin + kCaptionWidth + kRowGap; }

    // Not deleted here, so the dialog outlives the Layout that fills it.
    VUIDialog* m_pDialog;
    // The top of the next row, at first 26 + 6 = 32, just below the title.
    int m_y = kTitleHeight + kRowGap;
};

/// A bar of buttons side by side, each with its caption; the push-like ones can stay pressed.
struct BarButton {
    const char* szName;
    const char16_t* szCaption;
    bool bPushLike = false;
};

constexpr int kBarButtonWidth = 64;

VUIDialog* CreateBar(VUIManager& manager, const char* szName, std::initializer_list<BarButton> buttons)
{
    // A gap at each end and one between neighbours, hence the one taken off. Seven buttons need 12
    // + 7 * 70 - 6 = 496, and the last one ends at 490.
    const int width = 2 * kRowGap + static_cast<int>(buttons.size()) * (kBarButtonWidth + kRowGap) - kRowGap;
    VUIDialog* const pDialog = manager.CreateDialog(szName, width, kRowHeight + 2 * kRowGap);
    int left = kRowGap;
    for (const BarButton& button : buttons) {
        pDialog->AddControl<VUIButton>(button.szName,
                                       VRect{left, kRowGap, left + kBarButtonWidth, kRowGap + kRowHeight},
                                       button.szCaption, button.bPushLike);
        left += kBarButtonWidth + kRowGap;
    }
    return pDialog;
}

/// The height of a dialog of so many rows and lists, with its buttons.
constexpr int HeightFor(int rows, int lists)
{
    // The same steps as Layout's cursor takes, then the buttons with a margin above and below.
    // HeightFor(2, 1) is 26 + 6 + 60 + 102 + 24 + 24 = 242.
    return kTitleHeight + kRowGap + rows * (kRowHeight + kRowGap) + lists * (kListHeight + kRowGap) + kRowHeight
           + 2 * kMargin;
}

// Uses up two rows and one list of the caller's HeightFor counts and leaves the cursor below them.
void NameTimeProfile(Layout& layout)
{
    layout.Field<VUIEditBox>(u"名称：", "EDIT_NAME");
    layout.Field<VUIEditBox>(u"时间：", "EDIT_TIME");
    layout.List(u"效果：", "LIST_PROFILE", "BTN_PROFILE");
}

} // namespace

VUIDialog* FWCreateParamDialog(VUIManager& manager)
{
    Layout layout(manager, "FWDialogParam", u"参数", HeightFor(2, 1));
    // Placed by hand, because the list, label and edit box take the full width. Their tops are 32,
    // 134 and 164, the steps that one list and two rows would take, so HeightFor(2, 1) still fits.
    VUIDialog* const pDialog = layout.Dialog();
    constexpr int kListTop = kTitleHeight + kRowGap;
    pDialog->AddControl<VUIListBox>("LIST_PARAM", VRect{kMargin, kListTop, kWidth - kMargin, kListTop + kListHeight});
    constexpr int kLabelTop = kListTop + kListHeight + kRowGap;
    pDialog->AddControl<VUILabel>("LBL_PARAM", VRect{kMargin, kLabelTop, kWidth - kMargin, kLabelTop + kRowHeight});
    constexpr int kEditTop = kLabelTop + kRowHeight + kRowGap;
    pDialog->AddControl<VUIEditBox>("EDIT_PARAM", VRect{kMargin, kEditTop, kWidth - kMargin, kEditTop + kRowHeight});
    return layout.Finish();
}

VUIDialog* FWCreateFireworkDialog(VUIManager& manager, const char* szName)
{
    Layout layout(manager, szName, u"烟花属性", HeightFor(2, 1));
    NameTimeProfile(layout);
    return layout.Finish();
}

VUIDialog* FWCreateGraphDialog(VUIManager& manager)
{
    Layout layout(manager, "FWDialogGraph", u"图形烟花属性", HeightFor(3, 1));
    NameTimeProfile(layout);
    layout.Field<VUIEditBox>(u"厚度：", "EDIT_THICKNESS");
    return layout.Finish();
}

VUIDialog* FWCreateTextDialog(VUIManager& manager)
{
    // Seven rows: name, time, thickness, letters, font, size and the radio buttons. Two lists:
    // profile and text art.
    Layout layout(manager, "FWDialogText", u"文字烟花属性", HeightFor(7, 2));
    NameTimeProfile(layout);
    layout.Field<VUIEditBox>(u"厚度：", "EDIT_THICKNESS");
    layout.Field<VUIEditBox>(u"文字：", "EDIT_TEXT");
    layout.Field<VUIComboBox>(u"字体：", "CMB_FONT");
    layout.Field<VUIComboBox>(u"字号：", "CMB_POINT");
    layout.Radios("RAD_STYLE", {u"常规", u"粗体", u"斜体", u"粗斜"});
    layout.List(u"艺术字：", "LIST_ART", "BTN_ART");
    return layout.Finish();
}

VUIDialog* FWCreateCustomDialog(VUIManager& manager)
{
    // The count is the third row and the modifier the second list.
    Layout layout(manager, "FWDialogCustom", u"定制烟花属性", HeightFor(3, 2));
    NameTimeProfile(layout);
    layout.List(u"轨迹：", "LIST_MODIFIER", "BTN_MODIFIER");
    layout.Field<VUIEditBox>(u"数量：", "EDIT_COUNT");
    return layout.Finish();
}

VUIDialog* FWCreateToolDialog(VUIManager& manager)
{
    return CreateBar(manager, "FWDialogTool",
                     {{"BTN_SELECT", u"选择", true},
                      {"BTN_ROTATE", u"旋转", true},
                      {"BTN_RESIZE", u"缩放", true},
                      {"BTN_COMBINE", u"组合"},
                      {"BTN_UNCOMBINE", u"拆分"},
                      {"BTN_SCALE", u"比例"},
                      {"BTN_GRID", u"网格", true}});
}

VUIDialog* FWCreateScaleDialog(VUIManager& manager)
{
    Layout layout(manager, "FWDialogScale", u"比例", HeightFor(1, 0));
    layout.Field<VUIEditBox>(u"比例：", "EDIT_SCALE");
    return layout.Finish();
}

VUIDialog* FWCreateEditDialog(VUIManager& manager)
{
    constexpr int kListHeightOfBar = 200;
    constexpr int kButtonsPerRow = 4;
    constexpr int kButtonRows = 2;
    constexpr int kBarWidth = 2 * kMargin + kButtonsPerRow * (kButtonWidth + kRowGap) - kRowGap;
    constexpr int kListTop = kMargin;
    constexpr int kQuotaTop = kListTop + kListHeightOfBar + kRowGap;
    // Two quotas, each with a label and a bar, make four rows of 30, from 218 to 338. The loop
    // that places them must take the same steps, or the last bar and the buttons would overlap.
    constexpr int kButtonsTop = kQuotaTop + 2 * 2 * (kRowHeight + kRowGap);
    constexpr int kHeight = kButtonsTop + kButtonRows * (kRowHeight + kRowGap) + kMargin;
    VUIDialog* const pDialog = manager.CreateDialog("FWDialogEdit", kBarWidth, kHeight);
    VUIListBox* const pList = pDialog->AddControl<VUIListBox>(
        "LIST_GLYPH", VRect{kMargin, kListTop, kBarWidth - kMargin, kListTop + kListHeightOfBar});
    // Selecting all and inverting need more than one glyph selected at a time.
    pList->SetMultiSelect(true);

    int top = kQuotaTop;
    for (const auto& [label, bar] :
         {std::pair{"LBL_PARTICAL_QUOTA", "PRG_PARTICAL_QUOTA"}, std::pair{"LBL_SOUND_QUOTA", "PRG_SOUND_QUOTA"}}) {
        pDialog->AddControl<VUILabel>(label, VRect{kMargin, top, kBarWidth - kMargin, top + kRowHeight});
        top += kRowHeight + kRowGap;
        pDialog->AddControl<VUIProgress>(bar, VRect{kMargin, top, kBarWidth - kMargin, top + kRowHeight});
        top += kRowHeight + kRowGap;
    }

    const BarButton buttons[] = {
        {"BTN_DELETE", u"删除"},     {"BTN_UNDO", u"撤销"},          {"BTN_REDO", u"重做"},
        {"BTN_SELECT_ALL", u"全选"}, {"BTN_INVERT_SELECT", u"反选"}, {"BTN_CENTER", u"居中"},
    };
    int index = 0;
    for (const BarButton& button : buttons) {
        // The remainder gives the column and the quotient the row: BTN_INVERT_SELECT, index 4,
        // goes to column 0 of row 1, at x 12 and y 338 + 30 = 368.
        const int left = kMargin + (index % kButtonsPerRow) * (kButtonWidth + kRowGap);
        const int buttonTop = kButtonsTop + (index / kButtonsPerRow) * (kRowHeight + kRowGap);
        pDialog->AddControl<VUIButton>(
            button.szName, VRect{left, buttonTop, left + kButtonWidth, buttonTop + kRowHeight}, button.szCaption);
        ++index;
    }
    return pDialog;
}

VUIDialog* FWCreateMainDialog(VUIManager& manager)
{
    return CreateBar(manager, "FWDialogMain",
                     {{"BTN_SIMPLE", u"简单"},
                      {"BTN_TEXT", u"文字"},
                      {"BTN_CUSTOM", u"定制"},
                      {"BTN_GRAPH", u"图形"},
                      {"BTN_PREVIEW", u"预览"}});
}

VUIDialog* FWCreateGraphMenuDialog(VUIManager& manager)
{
    return CreateBar(
        manager, "DLG_FW_GRAPH_MENU",
        {{"BTN_RECTANGLE", u"矩形"}, {"BTN_ELLIPSE", u"椭圆"}, {"BTN_POLYGON", u"多边形"}, {"BTN_BEZIER", u"曲线"}});
}

VUIDialog* FWCreatePlayDialog(VUIManager& manager)
{
    return CreateBar(manager, "FWDialogPlay",
                     {{"BTN_PLAY", u"播放"}, {"BTN_PAUSE", u"暂停"}, {"BTN_STOP", u"停止"}, {"BTN_RETURN", u"返回"}});
}

namespace {

constexpr int kMenuWidth = 140;

VUIDialog* CreateMenu(VUIManager& manager, const char* szName,
                      std::initializer_list<std::pair<const char*, const char16_t*>> items)
{
    // Created with no height, since the items are only appended afterwards, in the order given,
    // and none has a rectangle here.
    VUIDialog* const pMenu = manager.CreateDialog(szName, kMenuWidth, 0);
    for (const auto& [command, text] : items)
        pMenu->AddMenuItem(command, text);
    // The menu looks for a handle at its corner, so it must stay where it is put.
    pMenu->SetFixedPlacement(true);
    return pMenu;
}

} // namespace

VUIDialog* FWCreatePolygonMenu(VUIManager& manager)
{
    return CreateMenu(manager, "FWDialogPolygonMenu",
                      {{"DuplicateHandle", u"复制控制点"}, {"RemoveHandle", u"删除控制点"}});
}

VUIDialog* FWCreateBezierMenu(VUIManager& manager)
{
    // By their captions, the last four commands apply to all handles, while the names ending in
    // Handle mean a single one.
    return CreateMenu(manager, "FWDialogBezierMenu",
                      {{"SharpHandle", u"尖角"},
                       {"SmoothHandle", u"平滑"},
                       {"BezierHandle", u"贝塞尔"},
                       {"BezierCornerHandle", u"贝塞尔角"},
                       {"DuplicateHandle", u"复制控制点"},
                       {"RemoveHandle", u"删除控制点"},
                       {"Sharp", u"全部尖角"},
                       {"Smooth", u"全部平滑"},
                       {"Bezier", u"全部贝塞尔"},
                       {"BezierCorner", u"全部贝塞尔角"}});
}

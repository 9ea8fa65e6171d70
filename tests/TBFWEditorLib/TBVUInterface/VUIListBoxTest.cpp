/*
 * Drives a VUIListBox inside a real dialog hosted by UIHostTest and checks what it stores, what it
 * answers and what it draws. The fixture builds one dialog with one empty list, and the tests then
 * go through the list's own calls, through clicks sent to the host, or through the pixels of a
 * rendered frame. Expected positions start from the list's GetPos and from the measured line
 * height, so they follow the placement and the font. Some tests also read the shared log, where
 * the list reports data names that do not match.
 */
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"
#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "support/TBFWEditorLib/UIHost.h"
#include "support/platform/Picture.h"

namespace {

class ListBox : public UIHostTest {
protected:
    ListBox()
    {
        m_pDialog = m_host.UI().CreateDialog("list", 300, 200);
        m_pDialog->SetFixedPlacement(true);
        m_pDialog->SetPosEx(kLeft, kTop, VUIDialog::kAlignGiven, VUIDialog::kAlignGiven);
        m_pDialog->Show(true, false, true);
        m_pList = m_pDialog->AddControl<VUIListBox>("LIST", VRect{10, 10, 10 + kWidth, 10 + kHeight});
    }

    // Measured from the default font rather than written as a number, so the click points and line
    // counts below hold for whichever font the host loads.
    int LineHeight() { return m_host.UI().GetDefaultFont()->GetTextExtent(u"Wjg").cy; }

    static constexpr int kLeft = 20;
    static constexpr int kTop = 30;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;
    VUIDialog* m_pDialog = nullptr;
    VUIListBox* m_pList = nullptr;
};

TEST_F(ListBox, ItemsKeepTheirTextAndData)
{
    // AddString answers with the new number of items, not the index: the first item gives 1 though
    // it is item 0.
    EXPECT_EQ(m_pList->AddString(u"一"), 1);
    EXPECT_EQ(m_pList->AddString(u"二"), 2);
    int glyph = 0;
    EXPECT_EQ(m_pList->SetItemDataPtr(1, &glyph, 0, "glyph"), 1);
    EXPECT_EQ(m_pList->SetItemData(0, 42, 5, "id"), 0);
    // Slot 5 is accepted above and slot 6 is refused with -1. Reading slot 6 gives -1 for a number
    // and null for a pointer.
    EXPECT_EQ(m_pList->SetItemData(0, 1, 6, "id"), -1);
    EXPECT_EQ(m_pList->SetItemDataPtr(2, &glyph, 0, "glyph"), -1);
    EXPECT_EQ(m_pList->GetItemDataPtr(1, 0, "glyph"), &glyph);
    EXPECT_EQ(m_pList->GetItemData(0, 5, "id"), 42);
    EXPECT_EQ(m_pList->GetItemData(0, 6, "id"), -1);
    EXPECT_EQ(m_pList->GetItemDataPtr(0, 6, "id"), nullptr);
    EXPECT_EQ(m_pList->SetItemText(1, u"三"), 1);
    EXPECT_EQ(m_pList->SetItemText(2, u"四"), -1);
    EXPECT_EQ(m_pList->GetItemText(1), u"三");
    EXPECT_EQ(m_pList->GetItemText(-1), u"");
    EXPECT_FALSE(m_log.Contains("not match")) << m_log.Text();
}

TEST_F(ListBox, DataUnderAnotherNameIsReportedAndStillGiven)
{
    int art = 0;
    m_pList->AddString(u"一");
    m_pList->SetItemDataPtr(0, &art, 1, "art");
    m_pList->SetItemData(0, 7, 2, "index");
    EXPECT_EQ(m_pList->GetItemDataPtr(0, 1, "glyph"), &art);
    EXPECT_EQ(m_pList->GetItemData(0, 2, "count"), 7);
    // Slot 3 was never set, so it reads as 0. It also logs nothing, which is why the GetItemData
    // count below stays at 1.
    EXPECT_EQ(m_pList->GetItemData(0, 3, "zero"), 0);
    // The line number is part of the message text being matched, so rewording the message in the
    // list breaks this check.
    EXPECT_EQ(m_log.Count("VUIListBox::GetItemDataPtr(), data name not match, at line 1739"), 1) << m_log.Text();
    EXPECT_EQ(m_log.Count("VUIListBox::GetItemData(), data name not match, at line 1715"), 1) << m_log.Text();
}

TEST_F(ListBox, TheSelectionIsKeptAsGivenAndResetTo0)
{
    m_pList->AddString(u"一");
    // With a single item, -1 and 7 lie outside the list, yet SetCurSel neither clamps nor refuses
    // them.
    for (const int index : {-1, 0, 7}) {
        m_pList->SetCurSel(index);
        EXPECT_EQ(m_pList->GetCurSel(), index);
    }
    m_pList->ResetContent();
    EXPECT_EQ(m_pList->GetCount(), 0);
    EXPECT_EQ(m_pList->GetCurSel(), 0);
}

TEST_F(ListBox, AMultiSelectionBoxCountsItsSelectedItems)
{
    m_pList->SetMultiSelect(true);
    for (const char16_t* text : {u"一", u"二", u"三"})
        m_pList->AddString(text);
    m_pList->SetSel(0, true);
    m_pList->SetSel(2, true);
    // Selecting item 2 a second time must not count it twice: items 0 and 2 make 2.
    m_pList->SetSel(2, true);
    EXPECT_EQ(m_pList->GetSelCount(), 2);
    EXPECT_TRUE(m_pList->IsSelected(2));
    m_pList->SetSel(0, false);
    EXPECT_EQ(m_pList->GetSelCount(), 1);
    EXPECT_FALSE(m_pList->IsSelected(5));
}

TEST_F(ListBox, TheBuiltInLookCountsAsAFrameAndScrollImages)
{
    // A frame of mode 1 takes 8 pixels, half on each side; the arrows and the bar are 16 pixels.
    struct Case {
        int x, y, expected;
    };
    // The thumb, at the top of an empty list, is a part of its own.
    for (const Case& c : {Case{4, 4, 0}, Case{179, 145, 0}, Case{3, 50, -1}, Case{190, 5, 2}, Case{190, 20, 5},
                          Case{190, 60, 4}, Case{190, 140, 3}, Case{50, 2, 2}, Case{50, 149, 3}, Case{182, 60, -1}}) {
        EXPECT_EQ(m_pList->HitTest(c.x, c.y), c.expected) << c.x << ", " << c.y;
    }
    VUIListBox::Look bare;
    bare.scrollBar.reset();
    m_pList->SetLook(bare);
    EXPECT_EQ(m_pList->HitTest(50, 50), -1);
}

TEST_F(ListBox, TheLastPageBeginsWithTheEarliestItemThatStillFits)
{
    // If a line were 20 pixels high, 142 / 20 gives 7 visible items; of the 10 added, the last
    // page holds items 3 to 9. The answer is 3 for other heights too.
    const int visible = (kHeight - 8) / LineHeight();
    for (int item = 0; item < visible + 3; ++item)
        m_pList->AddString(u"项");
    EXPECT_TRUE(m_pList->IsScrollBarShown());
    EXPECT_EQ(m_pList->GetFirstItemOfLastPage(), 3);
}

TEST_F(ListBox, APressOnAnItemSelectsIt)
{
    for (const char16_t* text : {u"一", u"二", u"三"})
        m_pList->AddString(text);
    const VUIPoint list = m_pList->GetPos();
    // One and a half lines below the 4 pixel frame is the middle of the second line, item 1.
    m_host.Click(list.x + 20, list.y + 4 + LineHeight() * 3 / 2);
    EXPECT_EQ(m_pList->GetCurSel(), 1);
    EXPECT_TRUE(m_pList->IsSelected(1));
    m_host.Click(list.x + 20, list.y + 4 + LineHeight() / 2);
    EXPECT_FALSE(m_pList->IsSelected(1));
    EXPECT_EQ(m_pList->GetCurSel(), 0);
}

TEST_F(ListBox, ColourCodesCaretsAndWrappingShowInTheList)
{
    m_pList->AddString(u"普通^FF0000红色的字");
    m_pList->AddString(u"^^");
    m_pList->AddString(u"这一行很长很长很长很长很长很长很长很长很长很长很长很长很长很长");
    EXPECT_EQ(m_pList->GetItemLines(0), 1);
    EXPECT_EQ(m_pList->GetItemLines(1), 1);
    EXPECT_GE(m_pList->GetItemLines(2), 2);

    const image::Picture picture = m_host.Frame();
    SavePng(picture, "ListBoxMarkup");
    const VUIPoint list = m_pList->GetPos();
    const gpu::Rect red = BoundsOfPixels(picture, IsColor(255, 0, 0));
    const int plainWidth = m_host.UI().GetDefaultFont()->GetTextExtent(u"普通").cx;
    // Red ink starts only after the two plain characters, so the colour code itself takes up no
    // width.
    EXPECT_GE(red.left, list.x + 4 + plainWidth);
    EXPECT_LT(red.bottom, list.y + 4 + LineHeight());
    EXPECT_GT(CountPixels(picture, IsColor(255, 0, 0)), 30);

    // The long item's ink reaches its second line, and never the scroll bar's column.
    const gpu::Rect white = BoundsOfPixels(picture, IsColor(255, 255, 255));
    // The first two items take one line each, so the long item starts two lines down and its
    // second line three lines down.
    EXPECT_GT(white.bottom, list.y + 4 + 3 * LineHeight());
    EXPECT_LE(white.right, list.x + kWidth - 4);
}

} // namespace

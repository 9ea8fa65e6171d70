/*
 * Shows formatted items in a box, scrolled by whole items rather than by pixels. Layout measures
 * how many lines each item wraps to, decides whether the bar shows and finds the largest top
 * index; drawing, scrolling and the search for the item under a point rely on those stored
 * results. AddString lays out again by itself while auto layout is on; after other changes the
 * caller runs Layout. Points and the text area are relative to the box, and Render adds the box's
 * place in the window.
 */
#include "TBFWEditorLib/TBVUInterface/VUIListBox.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUICommon.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIManager.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"
#include "foundation/log/VLogOutput.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kLineItemDataMismatch = 1715;
constexpr int kLineItemDataPtrMismatch = 1739;
constexpr int kFallbackLineHeight = 16;

bool IsColumn(int column)
{
    return column >= 0 && column < VUIListBox::kColumns;
}

} // namespace

VUIListBox::VUIListBox(std::string name, const VRect& rect) : VUIObject(std::move(name), rect) {}

VUIListBox::~VUIListBox() = default;

// With auto layout on, each call measures all the items again, so a long fill is cheaper with it
// turned off and one Layout at the end.
int VUIListBox::AddString(std::u16string_view text)
{
    Item item;
    item.strText = ParseItemText(text, *item.pTable, 0, {}, -1, m_itemTypeMask);
    item.aColors.fill(m_defaultColor);
    m_aItems.push_back(std::move(item));
    if (m_bAutoLayout)
        Layout();
    return GetCount();
}

int VUIListBox::SetItemText(int index, std::u16string_view text)
{
    if (!IsValid(index))
        return -1;
    Item& item = m_aItems[index];
    // The item keeps its table between texts, so the inline items of the old text have to go
    // first. The stored line count stays as it was until Layout runs.
    item.pTable->Clear();
    item.strText = ParseItemText(text, *item.pTable, 0, {}, -1, m_itemTypeMask);
    return index;
}

std::u16string VUIListBox::GetItemText(int index) const
{
    return IsValid(index) ? m_aItems[index].strText : std::u16string();
}

void VUIListBox::ResetContent()
{
    m_aItems.clear();
    // Back to 0, not -1: the first item added afterwards is drawn as the current one without being
    // marked selected.
    m_iCurSel = 0;
    m_iSelCount = 0;
    m_iFirstOfLastPage = 0;
    m_iTopIndex = 0;
    m_bScrollBarShown = m_bAlwaysShowScrollBar;
}

bool VUIListBox::IsSelected(int index) const
{
    return IsValid(index) && m_aItems[index].bSelected;
}

void VUIListBox::SetSel(int index, bool bSelected)
{
    if (!IsValid(index))
        return;
    Item& item = m_aItems[index];
    // Only a real change counts, so selecting a selected item twice adds one. Without multi-select
    // the count is left alone.
    if (m_bMultiSelect && item.bSelected != bSelected)
        m_iSelCount += bSelected ? 1 : -1;
    item.bSelected = bSelected;
}

int VUIListBox::SetItemData(int index, int value, int column, std::string_view dataName)
{
    if (!IsValid(index) || !IsColumn(column))
        return -1;
    m_aItems[index].aData[column] = value;
    m_aItems[index].aDataNames[column] = dataName;
    return index;
}

int VUIListBox::SetItemDataPtr(int index, void* pData, int column, std::string_view dataName)
{
    if (!IsValid(index) || !IsColumn(column))
        return -1;
    m_aItems[index].aDataPtr[column] = pData;
    m_aItems[index].aPtrNames[column] = dataName;
    return index;
}

int VUIListBox::GetItemData(int index, int column, std::string_view dataName) const
{
    if (!IsValid(index) || !IsColumn(column))
        return -1;
    const Item& item = m_aItems[index];
    // A 0 passes under any name, because a column that was never set holds 0 with an empty name.
    if (item.aData[column] != 0 && item.aDataNames[column] != dataName)
        ReportErrorFmt(kLineItemDataMismatch, kLogError, "VUIListBox::GetItemData(), data name not match");
    return item.aData[column];
}

void* VUIListBox::GetItemDataPtr(int index, int column, std::string_view dataName) const
{
    if (!IsValid(index) || !IsColumn(column))
        return nullptr;
    const Item& item = m_aItems[index];
    if (item.aDataPtr[column] && item.aPtrNames[column] != dataName)
        ReportErrorFmt(kLineItemDataPtrMismatch, kLogError, "VUIListBox::GetItemDataPtr(), data name not match");
    return item.aDataPtr[column];
}

const EditBoxItemTable* VUIListBox::GetItemTable(int index) const
{
    return IsValid(index) ? m_aItems[index].pTable.get() : nullptr;
}

int VUIListBox::GetItemLines(int index) const
{
    return IsValid(index) ? m_aItems[index].iLines : 0;
}

void VUIListBox::SetOwnFont(V3DFTFont* pFont, float fPointSize)
{
    m_pOwnFont = pFont;
    m_fFontSize = fPointSize;
}

// The dialog's scale times its manager's, or 1 for a box outside a dialog. The frame and the bar's
// images are sized by it; line height comes from the font alone.
float VUIListBox::GetScale() const
{
    const VUIDialog* pDialog = GetParent();
    if (!pDialog)
        return 1.0f;
    return pDialog->GetScale() * (pDialog->GetManager() ? pDialog->GetManager()->GetScale() : 1.0f);
}

V3DFTFont* VUIListBox::GetListFont() const
{
    return m_pOwnFont ? m_pOwnFont : GetFont();
}

// An image that the look leaves out takes no room. A width of 16 at scale 1.25 gives 20; fractions
// are cut off.
int VUIListBox::ScaledWidth(const std::optional<VUISize>& image) const
{
    return image ? static_cast<int>(static_cast<float>(image->cx) * GetScale()) : 0;
}

int VUIListBox::ScaledHeight(const std::optional<VUISize>& image) const
{
    return image ? static_cast<int>(static_cast<float>(image->cy) * GetScale()) : 0;
}

int VUIListBox::HitTest(int x, int y) const
{
    if (!m_look.frame || !m_look.upArrow || !m_look.downArrow || !m_look.scrollBar)
        return kHitNone;
    // The line height is measured from this font further down, so its size has to be set first.
    if (m_pOwnFont)
        m_pOwnFont->SetPointSize(m_fFontSize);
    const VUISize frame = m_look.frame->GetFrameSize(GetScale());
    const int fw = frame.cx / 2;
    const int fh = frame.cy / 2;
    const VUISize size = GetSize();
    const int upBottom = ScaledHeight(m_look.upArrow);
    const int downTop = size.cy - ScaledHeight(m_look.downArrow);
    const int barLeft = size.cx - ScaledWidth(m_look.scrollBar);

    // With the built-in look at scale 1, a box of 200 by 100 has a frame of 4 on each side and a
    // bar from 184, so items cover x from 4 to 179 and y from 4 to 95.
    if (x >= fw && x < barLeft - fw && y >= fh && y < size.cy - fh)
        return kHitItems;
    if (x >= barLeft && x < size.cx) {
        if (y < upBottom)
            return kHitUpArrow;
        if (y < downTop) {
            const int thumbTop = ThumbTop();
            const bool bOnThumb = y >= thumbTop && y < thumbTop + ScaledHeight(m_look.thumb);
            return bOnThumb && VisibleLines() >= GetCount() ? kHitThumb : kHitBar;
        }
    }
    if (y < upBottom)
        return kHitUpArrow;
    if (y > downTop)
        return kHitDownArrow;
    return kHitNone;
}

// Measured on tall and descending letters. The result is at least 1 even without a font, so
// VisibleLines can divide by it.
int VUIListBox::LineHeight() const
{
    V3DFTFont* const pFont = GetListFont();
    const int height = pFont ? pFont->GetTextExtent(u"Wjg").cy : 0;
    return height > 0 ? height : kFallbackLineHeight;
}

// Whole lines only: a height of 100 less a frame of 8 leaves 92, which holds 5 lines of 16.
int VUIListBox::VisibleLines() const
{
    const VUISize frame = GetFrameSize(m_look.frame ? &*m_look.frame : nullptr, GetScale());
    return (GetSize().cy - frame.cy) / LineHeight();
}

VRect VUIListBox::TextArea(bool bWithBar) const
{
    const VUISize frame = GetFrameSize(m_look.frame ? &*m_look.frame : nullptr, GetScale());
    const VUISize size = GetSize();
    const int right = size.cx - frame.cx / 2 - (bWithBar ? ScaledWidth(m_look.scrollBar) : 0);
    return {frame.cx / 2, frame.cy / 2, right, size.cy - frame.cy / 2};
}

// Runs the same formatting as Render, with the same word wrap, table, images and width, and takes
// only the line count from it. If the two formats drift apart, item heights no longer match what
// is drawn. Without a font an item counts as one line.
int VUIListBox::MeasureLines(const Item& item, bool bWithBar) const
{
    V3DFTFont* const pFont = GetListFont();
    if (!pFont)
        return 1;
    const VRect area = TextArea(bWithBar);
    // Tall enough for any item: measuring must not stop at the box's bottom.
    const VRect clip{area.left, 0, area.right, INT_MAX / 2};
    int lines = 1;
    VUITextFormat format;
    format.pClip = &clip;
    format.iFirstLine = INT_MAX;
    format.piLineCount = &lines;
    format.pItems = item.pTable.get();
    format.images = m_aImages;
    format.bWordWrap = true;
    format.iAlpha = (GetParent() ? GetParent()->GetAlpha() : 255) * m_iAlpha / 255;
    DrawFormattedText(*pFont, area.left, 0, item.strText, format);
    return lines;
}

// Call it after the size, font, look or texts change; the stored line counts, the bar and the last
// page are not updated otherwise.
void VUIListBox::Layout()
{
    const int visible = VisibleLines();
    int total = 0;
    for (Item& item : m_aItems)
        total += item.iLines = MeasureLines(item, false);
    m_bScrollBarShown = m_bAlwaysShowScrollBar || GetCount() > visible || total > visible;
    // The bar narrows the text area, so texts may wrap to more lines than in the first pass and
    // are measured again.
    if (m_bScrollBarShown) {
        for (Item& item : m_aItems)
            item.iLines = MeasureLines(item, true);
    }
    int sum = 0;
    // Walks back from the last item while whole items still fit. With 5 visible lines and four
    // items of 2 lines, the sums are 2, 4 and 6, so the last page starts at item 2.
    m_iFirstOfLastPage = GetCount();
    for (int index = GetCount() - 1; index >= 0; --index) {
        sum += m_aItems[index].iLines;
        if (sum > visible)
            break;
        m_iFirstOfLastPage = index;
    }
    // The last item alone is taller than the box, or there are no items. The first case scrolls as
    // far as that item, the second gives 0, which keeps the range in SetTopIndex valid.
    if (m_iFirstOfLastPage == GetCount())
        m_iFirstOfLastPage = std::max(0, GetCount() - 1);
    // The old top index may lie past the new last page.
    SetTopIndex(m_iTopIndex);
}

void VUIListBox::SetTopIndex(int index)
{
    m_iTopIndex = std::clamp(index, 0, m_iFirstOfLastPage);
}

// Maps the top index onto the free track between the arrows. In a box 100 high with arrows and
// thumb of 16, the room is 52; top index 1 of 4 gives 16 + 52 / 4 = 29, and 4 gives 68, where the
// thumb touches the lower arrow. When nothing can scroll it rests under the upper arrow.
int VUIListBox::ThumbTop() const
{
    const int upBottom = ScaledHeight(m_look.upArrow);
    const int room = GetSize().cy - ScaledHeight(m_look.downArrow) - upBottom - ScaledHeight(m_look.thumb);
    if (m_iFirstOfLastPage <= 0 || room <= 0)
        return upBottom;
    return upBottom + room * m_iTopIndex / m_iFirstOfLastPage;
}

// Adds up item heights from the top index just as Render does, so both must change together. With
// the area starting at 4 and lines of 16, a first item of 2 lines covers y from 4 to 35. Empty
// room below the last item gives -1.
int VUIListBox::ItemAt(int y) const
{
    const VRect area = TextArea(m_bScrollBarShown);
    int top = area.top;
    for (int index = m_iTopIndex; index < GetCount() && top < area.bottom; ++index) {
        const int bottom = top + m_aItems[index].iLines * LineHeight();
        if (y >= top && y < bottom)
            return index;
        top = bottom;
    }
    return -1;
}

void VUIListBox::OnMouse(unsigned message, int x, int y)
{
    // A quick second press arrives as a double click; taking it too keeps fast clicks on an arrow
    // from being lost.
    if (message != kVUILButtonDown && message != kVUILButtonDblClk)
        return;
    switch (HitTest(x, y)) {
    case kHitItems:
        if (const int index = ItemAt(y); index >= 0) {
            // A single selection first clears every flag; with multi-select a press toggles the
            // one item and leaves the rest.
            if (!m_bMultiSelect) {
                for (Item& item : m_aItems)
                    item.bSelected = false;
            }
            SetSel(index, m_bMultiSelect ? !IsSelected(index) : true);
            m_iCurSel = index;
        }
        break;
    case kHitUpArrow: SetTopIndex(m_iTopIndex - 1); break;
    case kHitDownArrow: SetTopIndex(m_iTopIndex + 1); break;
    case kHitBar: SetTopIndex(y < ThumbTop() ? m_iTopIndex - VisibleLines() : m_iTopIndex + VisibleLines()); break;
    default: break;
    }
}

void VUIListBox::Render(VUIPainter& painter) const
{
    const VRect box = GetWindowRect();
    painter.FillRect(box, vuilook::kWell);
    painter.FrameRect(box, vuilook::kEdge);
    V3DFTFont* const pFont = GetListFont();
    if (!pFont)
        return;
    // The text below is drawn with the font directly, not by the painter, so the painter is told
    // of the font here.
    painter.UseFont(pFont);
    const VRect local = TextArea(m_bScrollBarShown);
    const VRect area{box.left + local.left, box.top + local.top, box.left + local.right, box.top + local.bottom};
    int top = area.top;
    for (int index = m_iTopIndex; index < GetCount() && top < area.bottom; ++index) {
        const Item& item = m_aItems[index];
        const int height = item.iLines * LineHeight();
        // The current item is highlighted even when its flag is off. The bar of colour stops at
        // the area's bottom for an item that is cut off there.
        if (index == m_iCurSel || item.bSelected)
            painter.FillRect({area.left, top, area.right, std::min(top + height, area.bottom)}, vuilook::kSelection);
        VUITextFormat format;
        format.pClip = &area;
        format.pItems = item.pTable.get();
        format.images = m_aImages;
        format.bWordWrap = true;
        // Both alphas run from 0 to 255, so their product is divided back: 128 and 128 give 64.
        format.iAlpha = painter.GetAlpha() * m_iAlpha / 255;
        DrawFormattedText(*pFont, area.left, top, item.strText, format);
        top += height;
    }
    if (!m_bScrollBarShown)
        return;
    const int barLeft = box.right - ScaledWidth(m_look.scrollBar);
    painter.FillRect({barLeft, box.top, box.right, box.bottom}, vuilook::kFace);
    const auto arrow = [&](int rowTop, int rowBottom, bool bUp) {
        painter.FillRect({barLeft + 1, rowTop + 1, box.right - 1, rowBottom - 1}, vuilook::kFacePressed);
        const int middle = (barLeft + box.right) / 2;
        // Four rows, one pixel high, form the triangle: their widths are 2, 4, 6 and 8 pixels
        // going down for the up arrow, and the reverse for the other.
        for (int row = 0; row < 4; ++row) {
            const int y = (rowTop + rowBottom) / 2 - 2 + row;
            const int half = bUp ? row : 3 - row;
            painter.FillRect({middle - half - 1, y, middle + half + 1, y + 1}, vuilook::kText);
        }
    };
    arrow(box.top, box.top + ScaledHeight(m_look.upArrow), true);
    arrow(box.bottom - ScaledHeight(m_look.downArrow), box.bottom, false);
    const int thumbTop = box.top + ThumbTop();
    painter.FillRect({barLeft + 2, thumbTop, box.right - 2, thumbTop + ScaledHeight(m_look.thumb)}, vuilook::kEdge);
}

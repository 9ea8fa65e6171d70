/*
 * Runs a text box with a drop-down list below it. A press on the box opens or closes the list, and
 * one on a row goes through SetCurSel, which copies the row's text into the box. While the list is
 * open IsAt also covers its area, and RenderOverlay draws it apart from the box itself.
 */
#include "TBFWEditorLib/TBVUInterface/VUIComboBox.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"

namespace {

constexpr int kArrowWidth = 14;
constexpr int kFallbackRowHeight = 16;

} // namespace

VUIComboBox::VUIComboBox(std::string name, const VRect& rect) : VUIObject(std::move(name), rect) {}

// Returns the new count, not the index: 1 for the first string.
int VUIComboBox::AddString(std::u16string_view text)
{
    m_aItems.push_back({std::u16string(text), {}, m_iDefaultColor, 0, 0, {}, {}});
    return GetCount();
}

// -1 removes the selection but leaves the text in the box. An index out of range changes nothing
// and also gives -1.
int VUIComboBox::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount())
        return -1;
    m_iCurSel = index;
    if (index >= 0)
        m_strText = m_aItems[index].strText;
    return index;
}

std::u16string VUIComboBox::GetText(int index) const
{
    if (index == -1)
        return m_strText;
    return index >= 0 && index < GetCount() ? m_aItems[index].strText : std::u16string();
}

void VUIComboBox::ResetContent()
{
    // The text in the box stays.
    m_aItems.clear();
    m_iCurSel = -1;
    m_bDropped = false;
}

int VUIComboBox::RowHeight() const
{
    const V3DFTFont* pFont = GetFont();
    return pFont ? pFont->GetMaxHeight() + 2 : kFallbackRowHeight;
}

VRect VUIComboBox::ListRect() const
{
    const VRect& rect = GetRect();
    return {rect.left, rect.bottom, rect.right, rect.bottom + RowHeight() * GetCount()};
}

bool VUIComboBox::IsAt(int x, int y) const
{
    return GetRect().Contains(x, y) || (m_bDropped && ListRect().Contains(x, y));
}

void VUIComboBox::OnMouse(unsigned message, int x, int y)
{
    if (message != kVUILButtonDown || !IsEnabled())
        return;
    const VRect& rect = GetRect();
    // Here x and y count from the box's corner, so a y past its height lies in the list. With
    // height 20 and rows of 16, y = 53 gives (53 - 20) / 16 = row 2. Past the last row SetCurSel
    // refuses, and the list closes all the same.
    if (m_bDropped && y >= rect.Height()) {
        SetCurSel((y - rect.Height()) / RowHeight());
        m_bDropped = false;
        return;
    }
    m_bDropped = !m_bDropped && x >= 0;
}

void VUIComboBox::Render(VUIPainter& painter) const
{
    const VRect rect = GetWindowRect();
    painter.FillRect(rect, vuilook::kWell);
    painter.FrameRect(rect, vuilook::kEdge);
    const VRect arrow{rect.right - kArrowWidth, rect.top, rect.right, rect.bottom};
    painter.FillRect({arrow.left, arrow.top + 1, arrow.right - 1, arrow.bottom - 1}, vuilook::kFace);
    const int middle = (arrow.left + arrow.right) / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = (arrow.top + arrow.bottom) / 2 - 2 + row;
        painter.FillRect({middle - 4 + row, y, middle + 4 - row, y + 1}, vuilook::kText);
    }
    painter.RowText({rect.left + vuilook::kPadding, rect.top, arrow.left, rect.bottom}, m_strText,
                    IsEnabled() ? vuilook::kText : vuilook::kDisabledText, GetFont());
}

void VUIComboBox::RenderOverlay(VUIPainter& painter) const
{
    if (!m_bDropped)
        return;
    const VUIPoint origin = GetPos();
    const VRect& rect = GetRect();
    const VRect list = ListRect();
    // Only the size comes from ListRect; the place is worked out from GetPos.
    const VRect shown{origin.x, origin.y + rect.Height(), origin.x + list.Width(),
                      origin.y + rect.Height() + list.Height()};
    painter.FillRect(shown, vuilook::kWell);
    for (int index = 0; index < GetCount(); ++index) {
        const VRect row{shown.left, shown.top + index * RowHeight(), shown.right,
                        shown.top + (index + 1) * RowHeight()};
        if (index == m_iCurSel)
            painter.FillRect(row, vuilook::kSelection);
        painter.RowText({row.left + vuilook::kPadding, row.top, row.right, row.bottom}, m_aItems[index].strText,
                        vuilook::kText, GetFont());
    }
    // Drawn last, so that the selected row's fill does not cover the edge.
    painter.FrameRect(shown, vuilook::kEdge);
}

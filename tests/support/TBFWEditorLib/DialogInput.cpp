/*
 * Turns control names, row numbers and menu commands into points, and sends the host clicks and
 * characters there. Control looks a control up by name, and Centre or RowPoint works out where to
 * press. A missing control or menu item throws, so a misspelt name ends the test at once instead
 * of clicking on nothing.
 */
#include "support/TBFWEditorLib/DialogInput.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/dialogs/FWDialogBase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

/// The list's frame of the built-in look leaves half of itself above the first row.
constexpr int kListFrameHalf = 4;

} // namespace

VUIObject& DialogInput::Control(const FWDialogBase& dialog, const char* szControl) const
{
    VUIObject* const pControl = dialog.GetDlgItem(szControl);
    if (!pControl)
        throw std::logic_error(std::string("no control ") + szControl);
    return *pControl;
}

// A control at (10, 20) of size 80 by 24 gives (50, 32).
VUIPoint DialogInput::Centre(const VUIObject& control)
{
    const VUIPoint at = control.GetPos();
    const VUISize size = control.GetSize();
    return {at.x + size.cx / 2, at.y + size.cy / 2};
}

void DialogInput::ClickOn(const FWDialogBase& dialog, const char* szControl)
{
    const VUIPoint centre = Centre(Control(dialog, szControl));
    m_host.Click(centre.x, centre.y);
}

void DialogInput::Retype(const FWDialogBase& dialog, const char* szBox, std::u16string_view text)
{
    VUIObject& box = Control(dialog, szBox);
    // The click comes first to give the box the keyboard, since typed characters carry no target
    // of their own.
    ClickOn(dialog, szBox);
    // Taken as a copy, because the box's text shrinks while the loop counts its length. Backspace
    // removes what stands before the caret, so the click has to leave the caret at the end.
    const std::u16string old = box.GetText();
    for (std::size_t i = 0; i < old.size(); ++i)
        m_host.Type(u"\b");
    m_host.Type(text);
}

VUIPoint DialogInput::RowPoint(const FWDialogBase& dialog, const char* szList, int row) const
{
    const VUIObject& list = Control(dialog, szList);
    const int lineHeight = m_host.UI().GetDefaultFont()->GetTextExtent(u"Wjg").cy;
    const VUIPoint at = list.GetPos();
    return {at.x + 20, at.y + kListFrameHalf + lineHeight * row + lineHeight / 2};
}

void DialogInput::ClickRow(const FWDialogBase& dialog, const char* szList, int row)
{
    const VUIPoint point = RowPoint(dialog, szList, row);
    m_host.Click(point.x, point.y);
}

void DialogInput::DoubleClickRow(const FWDialogBase& dialog, const char* szList, int row)
{
    const VUIPoint point = RowPoint(dialog, szList, row);
    m_host.DoubleClick(point.x, point.y);
}

void DialogInput::ChooseItem(const FWDialogBase& menu, const char* szCommand)
{
    const auto& items = menu.GetVUIDialog()->GetMenuItems();
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry.strCommand == szCommand; });
    if (item == items.end())
        throw std::logic_error(std::string("no menu item ") + szCommand);
    // The item's index serves as its row, so the menu has to show its items in this order, each
    // kMenuRowHeight high. Item 3 is pressed three and a half rows below the menu's corner.
    const int row = static_cast<int>(item - items.begin());
    const VUIPoint corner = menu.GetPos();
    m_host.Click(corner.x + 20, corner.y + row * VUIDialog::kMenuRowHeight + VUIDialog::kMenuRowHeight / 2);
}

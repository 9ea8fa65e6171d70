#include "support/TBFWEditorLib/DialogInput.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/dialogs/FWDialogBase.h"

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
    ClickOn(dialog, szBox);
    const std::u16string old = box.GetText();
    for (std::size_t i = 0; i < old.size(); ++i)
        m_host.Type(u"\b");
    m_host.Type(text);
}

void DialogInput::ClickRow(const FWDialogBase& dialog, const char* szList, int row)
{
    const VUIObject& list = Control(dialog, szList);
    const int lineHeight = m_host.UI().GetDefaultFont()->GetTextExtent(u"Wjg").cy;
    const VUIPoint at = list.GetPos();
    m_host.Click(at.x + 20, at.y + kListFrameHalf + lineHeight * row + lineHeight / 2);
}

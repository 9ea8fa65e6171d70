#include "TBFWEditorLib/TBVUInterface/VUIRadioButton.h"

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"

#include <algorithm>

VUIRadioButton::VUIRadioButton(std::string name, const VRect& rect, std::u16string_view text)
    : VUIObject(std::move(name), rect)
{
    m_strText = text;
}

void VUIRadioButton::Render(VUIPainter& painter) const
{
    const VRect rect = GetWindowRect();
    const int side = std::min(rect.Height(), 12);
    const VRect box{rect.left, rect.top + (rect.Height() - side) / 2, rect.left + side,
                    rect.top + (rect.Height() + side) / 2};
    painter.FillRect(box, vuilook::kWell);
    painter.FrameRect(box, vuilook::kEdge);
    if (m_bChecked)
        painter.FillRect({box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, vuilook::kMark);
    const VRect caption{box.right + vuilook::kPadding, rect.top, rect.right, rect.bottom};
    painter.RowText(caption, m_strText, IsEnabled() ? vuilook::kText : vuilook::kDisabledText, GetFont());
}

void VUIRadioButton::OnMouse(unsigned message, int, int)
{
    if (message != kVUILButtonDown || !IsEnabled())
        return;
    if (const VUIDialog* const pDialog = GetParent()) {
        for (const std::unique_ptr<VUIObject>& pControl : pDialog->GetControls()) {
            if (auto* const pRadio = dynamic_cast<VUIRadioButton*>(pControl.get()))
                pRadio->SetChecked(false);
        }
    }
    SetChecked(true);
}

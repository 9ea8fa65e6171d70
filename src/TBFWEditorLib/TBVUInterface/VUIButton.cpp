/*
 * Draws a captioned button, pressed while either the mouse holds it or its push-down state is set.
 */
#include "TBFWEditorLib/TBVUInterface/VUIButton.h"

#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"

VUIButton::VUIButton(std::string name, const VRect& rect, std::u16string_view text, bool bPushLike)
    : VUIObject(std::move(name), rect), m_bPushLike(bPushLike)
{
    m_strText = text;
}

void VUIButton::Render(VUIPainter& painter) const
{
    const VRect rect = GetWindowRect();
    const bool bDown = m_bPushDown || m_bHeld;
    painter.FillRect(rect, bDown ? vuilook::kFacePressed : vuilook::kFace);
    painter.FrameRect(rect, bDown ? vuilook::kMark : vuilook::kEdge);
    painter.CentredText(rect, m_strText, IsEnabled() ? vuilook::kText : vuilook::kDisabledText, GetFont());
}

void VUIButton::OnMouse(unsigned message, int, int)
{
    // A press on a disabled button does not hold it, while a release ends the hold in either case.
    // The push-down state is not touched here.
    if (message == kVUILButtonDown)
        m_bHeld = IsEnabled();
    else if (message == kVUILButtonUp)
        m_bHeld = false;
}

/*
 * Draws a label as text over its whole rectangle; a disabled label ignores its own colour and
 * takes the shared disabled one.
 */
#include "TBFWEditorLib/TBVUInterface/VUILabel.h"

#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"

VUILabel::VUILabel(std::string name, const VRect& rect, std::u16string_view text)
    : VUIObject(std::move(name), rect), m_color(vuilook::kText)
{
    m_strText = text;
}

void VUILabel::Render(VUIPainter& painter) const
{
    const VRect rect = GetWindowRect();
    painter.RowText(rect, m_strText, IsEnabled() ? m_color : vuilook::kDisabledText, GetFont());
}

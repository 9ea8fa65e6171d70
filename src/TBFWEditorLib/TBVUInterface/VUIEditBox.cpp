/*
 * Lets the user type a single line at its end. Characters are appended and Backspace drops the
 * last one; no cursor position is kept, so the caret is drawn after the whole text. A false from
 * OnKey leaves the key to the caller.
 */
#include "TBFWEditorLib/TBVUInterface/VUIEditBox.h"

#include "TBFWEditorLib/TBVUInterface/V3DFTFont.h"
#include "TBFWEditorLib/TBVUInterface/VUILook.h"
#include "TBFWEditorLib/TBVUInterface/VUIPainter.h"

#include <algorithm>

namespace {
constexpr char16_t kFirstPrintable = 0x20;
constexpr int kCaretWidth = 1;
} // namespace

VUIEditBox::VUIEditBox(std::string name, const VRect& rect, std::u16string_view text) : VUIObject(std::move(name), rect)
{
    m_strText = text;
}

void VUIEditBox::Render(VUIPainter& painter) const
{
    const VRect rect = GetWindowRect();
    painter.FillRect(rect, vuilook::kWell);
    painter.FrameRect(rect, HasFocus() ? vuilook::kMark : vuilook::kEdge);
    const VRect inner{rect.left + vuilook::kPadding, rect.top, rect.right - vuilook::kPadding, rect.bottom};
    painter.RowText(inner, m_strText, IsEnabled() ? vuilook::kText : vuilook::kDisabledText, GetFont());
    V3DFTFont* const pFont = GetFont() ? GetFont() : painter.GetDefaultFont();
    if (HasFocus() && pFont) {
        // In a box from 10 to 110 the inner area runs from 14 to 106: text 40 wide puts the caret
        // at 54, text 200 wide at 105, the last column inside.
        const int caret = std::min(inner.left + pFont->GetTextExtent(m_strText).cx, inner.right - kCaretWidth);
        painter.FillRect({caret, rect.top + 3, caret + kCaretWidth, rect.bottom - 3}, vuilook::kText);
    }
}

bool VUIEditBox::OnKey(unsigned message, WPARAM key)
{
    if (!IsEnabled())
        return false;
    if (message == kVUIChar) {
        if (key == kVUIKeyBack) {
            if (!m_strText.empty())
                m_strText.pop_back();
            // Taken even when the text is already empty.
            return true;
        }
        if (key < kFirstPrintable || key > 0xFFFF)
            return false;
        m_strText += static_cast<char16_t>(key);
        return true;
    }
    // Backspace arrives as a key and as a character; the character edits.
    return (message == kVUIKeyDown || message == kVUIKeyUp) && key == kVUIKeyBack;
}

/*
 * Shows an outline that follows the mouse and resizes the glyph only on release, through a
 * command. m_rect is the outline in board pixels; it lives on between drags, so a second drag
 * starts from where the first one ended. Entry clears the selection and Leave restores it, also
 * giving back the mouse if a drag is still on.
 */
#include "TBFWEditorLib/states/FWStateResize.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandResize.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

constexpr int kOutlineMargin = 3;

/// Both ends on their middle, when they have crossed.
void Uncross(int& low, int& high)
{
    // When a drag left by 12 takes the sides 0 and 20 to 12 and 8, both become 10, so the outline
    // is flat and not inside out.
    if (high < low)
        low = high = static_cast<int>((low + high) * 0.5f);
}

} // namespace

constinit const FWRuntimeClass FWStateResize::kRuntimeClass{"FWStateResize", nullptr, &FWState::kRuntimeClass};

FWStateResize::FWStateResize(FWView& view, FWGlyph& glyph) : FWState(view), m_glyph(glyph), m_rect(glyph.GetRect())
{
    FWGlyphList& glyphs = GetDoc().GetGlyphList();
    FW_ASSERT(glyphs.GetSelectedCount() == 1);
    FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected();
    FW_ASSERT(FWGlyphList::GetAt(glyphs.GetNextSelected(cursor)) == &glyph);
    glyphs.ClearSelection();
}

void FWStateResize::OnLButtonDown(std::uint32_t /*flags*/, int x, int y)
{
    GetView().CaptureBoard();
    m_last = {x, y};
    m_bDragging = true;
}

void FWStateResize::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    if (!m_bDragging)
        return;
    const int dx = x - m_last.x;
    const int dy = y - m_last.y;
    // Both sides move by the same amount, so the width changes by twice dx and the centre stays: 0
    // to 20 with dx = 3 becomes -3 to 23.
    m_rect = {m_rect.left - dx, m_rect.top - dy, m_rect.right + dx, m_rect.bottom + dy};
    Uncross(m_rect.left, m_rect.right);
    Uncross(m_rect.top, m_rect.bottom);
    m_last = {x, y};
}

void FWStateResize::OnLButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    GetView().ReleaseBoard();
    GetDoc().GetCommandList().AddCommand(std::make_unique<FWCommandResize>(m_glyph, m_rect));
}

void FWStateResize::Draw()
{
    FWState::Draw();
    const VRect rect = GetView().BoardToWindow(VRect{m_rect.left - kOutlineMargin, m_rect.top - kOutlineMargin,
                                                     m_rect.right + kOutlineMargin, m_rect.bottom + kOutlineMargin});
    FWDrawRect(GetView().GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kOutline, false, kOutline, true);
}

void FWStateResize::Leave()
{
    if (m_bDragging)
        GetView().ReleaseBoard();
    FWGlyphList& glyphs = GetDoc().GetGlyphList();
    // The glyph is looked up first, so one that is no longer in the list is left alone.
    if (const FWGlyphPos position = glyphs.Find(&m_glyph); position && !glyphs.IsSelected(position))
        glyphs.Select(position);
}

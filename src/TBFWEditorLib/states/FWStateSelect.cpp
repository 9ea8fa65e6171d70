/*
 * Turns clicks, holds and keys on the resting board into changes of the selection or into the next
 * state. Clicks settle the selection first, and the double and right click then go on only if
 * exactly one glyph is selected. A hold likewise settles the selection before it builds the drag
 * state, which it installs last, since SetState makes this state leave.
 */
#include "TBFWEditorLib/states/FWStateSelect.h"

#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/states/FWStateHoldOutside.h"
#include "TBFWEditorLib/states/FWStateMove.h"
#include "TBFWEditorLib/states/FWStateMoveHandle.h"
#include "TBFWEditorLib/states/FWStateNetSelect.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

enum ArrowKey : unsigned { kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

} // namespace

constinit const FWRuntimeClass FWStateSelect::kRuntimeClass{"FWStateSelect", nullptr, &FWState::kRuntimeClass};

FWGlyph* FWStateSelect::GetSingleSelected() const
{
    const FWGlyphList& glyphs = GetDoc().GetGlyphList();
    if (glyphs.GetSelectedCount() != 1)
        return nullptr;
    FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected();
    return FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
}

void FWStateSelect::OnLButtonClick(std::uint32_t flags, int x, int y)
{
    // A plain click on a glyph that is already selected matches no branch below, so a selected
    // group survives it.
    FWGlyphList& glyphs = GetDoc().GetGlyphList();
    const FWGlyphPos position = glyphs.FindGlyphAt({x, y});
    if (!position) {
        glyphs.ClearSelection();
    } else if (flags & kShiftFlag) {
        glyphs.ToggleSelect(position);
    } else if (!glyphs.IsSelected(position)) {
        glyphs.ClearSelection();
        glyphs.Select(position);
    }
}

void FWStateSelect::OnLButtonDblClk(std::uint32_t flags, int x, int y)
{
    OnLButtonClick(flags, x, y);
    if (FWGlyph* const pGlyph = GetSingleSelected())
        GetView().EditGlyphProperties(*pGlyph);
}

void FWStateSelect::OnRButtonClick(std::uint32_t flags, int x, int y)
{
    OnLButtonClick(flags, x, y);
    if (FWGlyph* const pGlyph = GetSingleSelected())
        GetView().ShowGlyphMenu(*pGlyph, x, y);
}

void FWStateSelect::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    if (GetView().IsMouseCaptured())
        return;
    const FWGlyph* const pGlyph = GetSingleSelected();
    // Handles count from 1, so 0 stands for none, and pGlyph is not null whenever handle is not 0.
    const int handle = pGlyph ? pGlyph->HitTestHandle(x, y) : 0;
    GetView().SetCursor(handle ? pGlyph->GetHandleCursor(handle) : FWCursor::Arrow);
}

bool FWStateSelect::OnKeyDown(unsigned key, unsigned repeatCount, unsigned /*flags*/)
{
    if (GetDoc().GetGlyphList().GetSelectedCount() == 0)
        return false;
    // Repeats that arrive as one message are moved in one go: a count of 3 gives 3 × 2 = 6 pixels.
    const int step = kArrowStep * static_cast<int>(repeatCount);
    FWPoint offset;
    switch (key) {
    case kLeft: offset = {-step, 0}; break;
    case kUp: offset = {0, -step}; break;
    case kRight: offset = {step, 0}; break;
    case kDown: offset = {0, step}; break;
    default: return false;
    }
    // A move that is never installed: released at once at the offset, it records the move and installs the next
    // select state, which deletes this one.
    FWStateMove move(GetView(), 0, 0);
    move.Finish(offset.x, offset.y);
    return true;
}

void FWStateSelect::OnLButtonHold(std::uint32_t flags, int x, int y)
{
    FWView& view = GetView();
    FWGlyphList& glyphs = GetDoc().GetGlyphList();
    const VRect area = view.GetBoardArea();
    std::unique_ptr<FWState> pNext;
    // The right and bottom edges already count as outside.
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) {
        pNext = std::make_unique<FWStateHoldOutside>(view);
    } else if (FWGlyph* const pGlyph = GetSingleSelected(); pGlyph && pGlyph->HitTestHandle(x, y)) {
        // A handle is tried before the glyphs, so one that lies over another glyph can still be
        // taken; only a lone selected glyph offers its handles.
        pNext = std::make_unique<FWStateMoveHandle>(view, *pGlyph, pGlyph->HitTestHandle(x, y));
    } else if (const FWGlyphPos position = glyphs.FindGlyphAt({x, y})) {
        // Pressing an unselected glyph selects it first, with Shift in addition to the rest.
        // Pressing a selected one leaves the group whole, so the move takes them all.
        if (!glyphs.IsSelected(position)) {
            if (!(flags & kShiftFlag))
                glyphs.ClearSelection();
            glyphs.Select(position);
        }
        pNext = std::make_unique<FWStateMove>(view, x, y);
    } else {
        if (!(flags & kShiftFlag))
            glyphs.ClearSelection();
        pNext = std::make_unique<FWStateNetSelect>(view, x, y);
    }
    view.SetState(std::move(pNext));
}

/*
 * Hands the mouse, key and timer events of the board's background to the view, and draws a centre
 * cross and grid over the board. The handlers hold no state; they unpack the message's two
 * parameters into the numbers the view takes. Render lets the base class draw first and then adds
 * its lines to the view's drawer. Position and spacing are worked out from the current rectangle
 * and scale at each call, so nothing has to be updated when either changes.
 */
#include "TBFWEditorLib/dialogs/FWDialogBoard.h"

#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

#include <cmath>
#include <cstdint>

constinit const FWRuntimeClass FWDialogBoard::kRuntimeClass{"FWDialogBoard", &FWNewObject<FWDialogBoard>,
                                                            &FWDialogBase::kRuntimeClass};

// With no control names, these entries match just events that come without a control, so a press
// on a control inside the dialog doesn't reach the view. FWDialogBase::OnEvent carries on after
// the handler: Enter and Escape go to the view's OnKeyDown and then also to OnOK or OnCancel.
const FWEventMapEntry FWDialogBoard::kEventEntries[] = {
    {nullptr, kVUILButtonDown, FWEvent(&FWDialogBoard::OnLButtonDown)},
    {nullptr, kVUILButtonUp, FWEvent(&FWDialogBoard::OnLButtonUp)},
    {nullptr, kVUIMouseMove, FWEvent(&FWDialogBoard::OnMouseMove)},
    {nullptr, kVUITimer, FWEvent(&FWDialogBoard::OnTimer)},
    {nullptr, kVUIKeyDown, FWEvent(&FWDialogBoard::OnKeyDown)},
    {nullptr, kVUIKeyUp, FWEvent(&FWDialogBoard::OnKeyUp)},
    {nullptr, kVUIRButtonDown, FWEvent(&FWDialogBoard::OnRButtonDown)},
    {nullptr, kVUIRButtonUp, FWEvent(&FWDialogBoard::OnRButtonUp)},
    {nullptr, kVUILButtonDblClk, FWEvent(&FWDialogBoard::OnLButtonDblClk)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogBoard::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

namespace {

constexpr int kFrame = 8;
constexpr V3DCOLOR kCrossColor = 0x60FF0000;
constexpr V3DCOLOR kGridColor = 0x60008000;
/// World units between grid lines.
constexpr float kGridUnits = 5.0f;

std::uint32_t Flags(WPARAM wParam)
{
    return static_cast<std::uint32_t>(wParam);
}

unsigned LowWord(LPARAM lParam)
{
    return static_cast<unsigned>(lParam & 0xFFFF);
}

// The mask also drops the sign bits that the shift brings down when the value is negative. For
// 0x00120003 this gives 0x12, and LowWord gives 3.
unsigned HighWord(LPARAM lParam)
{
    return static_cast<unsigned>((lParam >> 16) & 0xFFFF);
}

} // namespace

// A dialog from 0, 0 to 800, 600 has its board from 8, 8 to 792, 592.
VRect FWDialogBoard::GetBoardRect() const
{
    const VRect rect = GetRect();
    return {rect.left + kFrame, rect.top + kFrame, rect.right - kFrame, rect.bottom - kFrame};
}

void FWDialogBoard::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnLButtonDown(Flags(wParam), VUIPointX(lParam), VUIPointY(lParam));
}

void FWDialogBoard::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnLButtonUp(Flags(wParam), VUIPointX(lParam), VUIPointY(lParam));
}

void FWDialogBoard::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnMouseMove(Flags(wParam), VUIPointX(lParam), VUIPointY(lParam));
}

void FWDialogBoard::OnTimer(WPARAM wParam, LPARAM)
{
    GetView()->OnTimer(static_cast<unsigned>(wParam));
}

void FWDialogBoard::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnKeyDown(static_cast<unsigned>(wParam), LowWord(lParam), HighWord(lParam));
}

void FWDialogBoard::OnKeyUp(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnKeyUp(static_cast<unsigned>(wParam), LowWord(lParam), HighWord(lParam));
}

void FWDialogBoard::OnRButtonDown(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnRButtonDown(Flags(wParam), VUIPointX(lParam), VUIPointY(lParam));
}

void FWDialogBoard::OnRButtonUp(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnRButtonUp(Flags(wParam), VUIPointX(lParam), VUIPointY(lParam));
}

void FWDialogBoard::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    GetView()->OnLButtonDblClk(Flags(wParam), VUIPointX(lParam), VUIPointY(lParam));
}

bool FWDialogBoard::Render()
{
    // When the base class reports failure, no lines are added and the failure is passed on.
    if (!FWDialogBase::Render())
        return false;
    FWView* const pView = GetView();
    if (!pView->IsGridShown())
        return true;

    const VRect board = GetBoardRect();
    // For a board from 8, 8 to 792, 592 the centre is 399, 300. RenderGrid repeats this formula,
    // and the two must stay the same or the grid shifts against the cross.
    const int cx = (board.left + board.right) / 2 - 1;
    const int cy = (board.top + board.bottom) / 2;
    V3DFlatCollector& drawer = pView->GetDrawer();
    // Three lines side by side make each bar three pixels thick, here rows 299 to 301 for a centre
    // of 300.
    for (int y = cy - 1; y <= cy + 1; ++y)
        FWDrawLine(drawer, board.left, y, board.right, y, kCrossColor, false);
    for (int x = cx - 1; x <= cx + 1; ++x)
        FWDrawLine(drawer, x, board.top, x, board.bottom, kCrossColor, false);

    // A scale that is not a positive number, or lines closer than a pixel, would never end or only cover the board.
    const float fScale = pView->GetDoc().GetGlyphList().GetScale();
    const float fStep = kGridUnits / fScale;
    if (std::isfinite(fScale) && fScale > 0.0f && std::isfinite(fStep) && fStep >= 1.0f)
        RenderGrid(board, fStep);
    return true;
}

// Needs a step above 0, which Render has checked; with 0 the loops would not end. The lines run
// outwards from the centre, so the grid stays centred on a board of any size, and they start one
// step away because the cross marks the centre itself.
void FWDialogBoard::RenderGrid(const VRect& board, float fStep) const
{
    V3DFlatCollector& drawer = GetView()->GetDrawer();
    const float cx = static_cast<float>((board.left + board.right) / 2 - 1);
    const float cy = static_cast<float>((board.top + board.bottom) / 2);
    // The position stays a float and is cut to a pixel just for drawing, so a broken step doesn't
    // drift. From 300 with a step of 2.5 the positions 297.5, 295 and 292.5 draw at 297, 295 and
    // 292.
    for (float y = cy - fStep; y > static_cast<float>(board.top); y -= fStep)
        FWDrawLine(drawer, board.left, static_cast<int>(y), board.right, static_cast<int>(y), kGridColor, false);
    for (float y = cy + fStep; y < static_cast<float>(board.bottom); y += fStep)
        FWDrawLine(drawer, board.left, static_cast<int>(y), board.right, static_cast<int>(y), kGridColor, false);
    for (float x = cx - fStep; x > static_cast<float>(board.left); x -= fStep)
        FWDrawLine(drawer, static_cast<int>(x), board.top, static_cast<int>(x), board.bottom, kGridColor, false);
    for (float x = cx + fStep; x < static_cast<float>(board.right); x += fStep)
        FWDrawLine(drawer, static_cast<int>(x), board.top, static_cast<int>(x), board.bottom, kGridColor, false);
}

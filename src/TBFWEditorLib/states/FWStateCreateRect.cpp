/*
 * Follows a drag from press to release and gives the spanned rectangle to the glyph. m_bDragging
 * ties the handlers together: it is set when the mouse is captured and cleared when the capture is
 * given back, so moves and releases outside a drag do nothing. A drag without width or height, or
 * an Escape, leaves the state installed for another try.
 */
#include "TBFWEditorLib/states/FWStateCreateRect.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/glyphs/FWGlyph.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

#include <algorithm>
#include <cstdlib>

constinit const FWRuntimeClass FWStateCreateRect::kRuntimeClass{"FWStateCreateRect", nullptr, &FWState::kRuntimeClass};

FWStateCreateRect::FWStateCreateRect(FWView& view, std::unique_ptr<FWGlyph> pGlyph)
    : FWStateCreate(view, std::move(pGlyph))
{
}

VRect FWStateCreateRect::Spanned(const FWPoint& s, const FWPoint& p, bool square)
{
    if (!square)
        return {std::min(s.x, p.x), std::min(s.y, p.y), std::max(s.x, p.x), std::max(s.y, p.y)};
    // From (10, 10) to (40, -5) the side is max(30, 15) = 30, so x runs from 10 to 40 and y from
    // -20 to 10. Where p equals s in a coordinate, the square goes left or up.
    const int side = std::max(std::abs(p.x - s.x), std::abs(p.y - s.y));
    VRect rect;
    if (s.x < p.x)
        rect.left = s.x, rect.right = s.x + side;
    else
        rect.left = s.x - side, rect.right = s.x;
    if (s.y < p.y)
        rect.top = s.y, rect.bottom = s.y + side;
    else
        rect.top = s.y - side, rect.bottom = s.y;
    return rect;
}

FWPoint FWStateCreateRect::OnBoard(int x, int y) const
{
    FWPoint point{x, y};
    ClampPoint(point, GetView().GetBoardArea());
    return point;
}

void FWStateCreateRect::OnLButtonDown(std::uint32_t /*flags*/, int x, int y)
{
    // A second press during a drag must not move the start.
    if (m_bDragging)
        return;
    m_start = {x, y};
    m_bDragging = true;
    GetView().CaptureBoard();
}

void FWStateCreateRect::OnMouseMove(std::uint32_t flags, int x, int y)
{
    if (m_bDragging)
        m_rect = Spanned(m_start, OnBoard(x, y), flags & kShiftFlag);
}

void FWStateCreateRect::OnLButtonUp(std::uint32_t flags, int x, int y)
{
    if (!m_bDragging)
        return;
    const FWPoint end = OnBoard(x, y);
    // Cleared before HandOver, whose change of state calls Leave: with the flag still set, Leave
    // would release the capture again.
    m_bDragging = false;
    // Every end of a drag gives the mouse back, also one that makes nothing.
    GetView().ReleaseBoard();
    m_rect = {};
    if (end.x == m_start.x || end.y == m_start.y)
        return;
    const VRect rect = Spanned(m_start, end, flags & kShiftFlag);
    m_pGlyph->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    m_pGlyph->BuildFillMesh();
    HandOver();
}

bool FWStateCreateRect::OnKeyDown(unsigned key, unsigned /*repeatCount*/, unsigned /*flags*/)
{
    if (key != kEscapeKey)
        return false;
    // The button's release still follows, and with the flag cleared it makes nothing.
    m_bDragging = false;
    m_rect = {};
    GetView().ReleaseBoard();
    return true;
}

void FWStateCreateRect::Draw()
{
    FWState::Draw();
    const VRect rect = GetView().BoardToWindow(m_rect);
    FWDrawRect(GetView().GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kShapeLine, false, kShapeLine,
               true);
}

void FWStateCreateRect::Leave()
{
    // True only when another state is installed in the middle of a drag.
    if (m_bDragging)
        GetView().ReleaseBoard();
}

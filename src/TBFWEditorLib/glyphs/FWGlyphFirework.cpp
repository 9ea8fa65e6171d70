/*
 * Keeps one square in board pixels as its whole shape: it is what gets stored, painted and,
 * through its centre, turned into the firework's offset. The rectangle that callers see is the
 * square widened by `kMargin`, and `SetRect` takes that margin off again, so the two must stay in
 * step. The handle methods are filled with neutral answers, because this glyph offers no handle to
 * drag.
 */
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"

#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"

constinit const FWRuntimeClass FWGlyphFirework::kRuntimeClass{"FWGlyphFirework", &FWNewObject<FWGlyphFirework>,
                                                              &FWGlyph::kRuntimeClass};

namespace {

constexpr VRect kNoHandle{-1, -1, -1, -1};

} // namespace

// The square follows the base part as four 16-bit numbers in the order left, top, right, bottom.
// That order is the record's format, and a coordinate has to lie within -32768 to 32767 to come
// back unchanged.
void FWGlyphFirework::Serialize(FWArchive& ar)
{
    FWGlyph::Serialize(ar);
    ar.ValueAs<std::int16_t>(m_rect.left);
    ar.ValueAs<std::int16_t>(m_rect.top);
    ar.ValueAs<std::int16_t>(m_rect.right);
    ar.ValueAs<std::int16_t>(m_rect.bottom);
}

void FWGlyphFirework::TakeStored(FWGlyphFirework& read)
{
    m_dAngle = read.m_dAngle;
    m_rect = read.m_rect;
    // The name is copied before the firework is taken out of `read`, since that call hands `read`
    // an empty name along with the null firework.
    const VWString name = read.GetName();
    Attach(read.Attach(nullptr, {}), name);
}

bool FWGlyphFirework::PrepareFirework(float fScale)
{
    const FWPoint center = GetCenter();
    const float x = static_cast<float>(center.x) * fScale;
    const float y = static_cast<float>(center.y) * fScale;
    // Board y grows downward and world y upward, hence the minus. A centre at (100, 40) with scale
    // 0.5 becomes the offset (50, -20, 0).
    SetFireworkVector(FWFirework::kOffset, V3DVECTOR3(x, -y, 0.0f));
    return true;
}

std::unique_ptr<CharOutline> FWGlyphFirework::CreateOutline() const
{
    return nullptr;
}

VRect FWGlyphFirework::GetHandleRect(int /*handle*/) const
{
    return kNoHandle;
}

void FWGlyphFirework::MoveHandle(int /*handle*/, int /*x*/, int /*y*/) {}

VRect FWGlyphFirework::GetRect() const
{
    return {m_rect.left - kMargin, m_rect.top - kMargin, m_rect.right + kMargin, m_rect.bottom + kMargin};
}

void FWGlyphFirework::SetRect(int left, int top, int right, int bottom)
{
    const VRect rect = GetRect();
    // Compared with the widened rectangle, not the square. A square from 10 to 20 reports 8 to 22;
    // a call with 18 to 32 has the same width of 14 and puts the square at 20 to 30.
    if (right - left == rect.Width() && bottom - top == rect.Height())
        m_rect = {left + kMargin, top + kMargin, right - kMargin, bottom - kMargin};
}

int FWGlyphFirework::HitTestHandle(int /*x*/, int /*y*/) const
{
    return 0;
}

FWPoint FWGlyphFirework::GetHandlePoint(int /*handle*/) const
{
    return {};
}

void FWGlyphFirework::Render(FWView& view) const
{
    constexpr V3DCOLOR kBorder = 0x80404040;
    constexpr V3DCOLOR kInside = 0x80C0C0C0;
    const VRect rect = view.BoardToWindow(m_rect);
    FWDrawRect(view.GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kBorder, true, kInside, false);
}

void FWGlyphFirework::RenderHandles(FWView& view) const
{
    for (const FWPoint corner : {FWPoint{m_rect.left, m_rect.top}, FWPoint{m_rect.right, m_rect.top},
                                 FWPoint{m_rect.right, m_rect.bottom}, FWPoint{m_rect.left, m_rect.bottom}})
        FWDrawCornerMark(view, corner);
}

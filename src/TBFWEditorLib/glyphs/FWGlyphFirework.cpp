#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"

constinit const FWRuntimeClass FWGlyphFirework::kRuntimeClass{"FWGlyphFirework", &FWNewObject<FWGlyphFirework>,
                                                              &FWGlyph::kRuntimeClass};

namespace {

constexpr VRect kNoHandle{-1, -1, -1, -1};

} // namespace

void FWGlyphFirework::Serialize(FWArchive& ar)
{
    FWGlyph::Serialize(ar);
    ar.ValueAs<std::int16_t>(m_rect.left);
    ar.ValueAs<std::int16_t>(m_rect.top);
    ar.ValueAs<std::int16_t>(m_rect.right);
    ar.ValueAs<std::int16_t>(m_rect.bottom);
}

bool FWGlyphFirework::PrepareFirework(float fScale)
{
    const FWPoint center = GetCenter();
    const float x = static_cast<float>(center.x) * fScale;
    const float y = static_cast<float>(center.y) * fScale;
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

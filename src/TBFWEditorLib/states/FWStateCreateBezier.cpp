/*
 * Grows the curve by one anchor a click. The click appends a group of handles, all at the clicked
 * point, sets the modes again and rebuilds the fill, so that the next Draw shows the new shape.
 */
#include "TBFWEditorLib/states/FWStateCreateBezier.h"

#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

// Handles count from 1, in the order control, anchor, control: with three to an anchor, the
// anchors are handles 2, 5 and 8.
constexpr int kFirstAnchor = 2;
constexpr int kLeastAnchors = 3;

} // namespace

constinit const FWRuntimeClass FWStateCreateBezier::kRuntimeClass{"FWStateCreateBezier", nullptr,
                                                                  &FWState::kRuntimeClass};

FWStateCreateBezier::FWStateCreateBezier(FWView& view, std::unique_ptr<FWGlyphBezier> pCurve)
    : FWStateCreateByClicks(view, std::move(pCurve), {FWGlyphBezier::kHandlesPerAnchor, kFirstAnchor, kLeastAnchors}),
      m_curve(static_cast<FWGlyphBezier&>(*m_pGlyph))
{
}

void FWStateCreateBezier::OnLButtonClick(std::uint32_t /*flags*/, int x, int y)
{
    VList2<FWPoint> triple;
    for (int i = 0; i < FWGlyphBezier::kHandlesPerAnchor; ++i)
        triple.AddTail({x, y});
    // After the last anchor: the controls, the anchor and the controls come in at the end.
    m_curve.InsertHandle(m_curve.GetHandleCount() + 1, triple);
    m_curve.ResetModes(FWGlyphBezier::kSmooth);
    m_curve.SetAllModes(FWGlyphBezier::kSmooth);
    m_curve.BuildFillMesh();
    // Mouse moves are ignored while the button is held, so the rubber lines have to be brought to
    // the new anchor here.
    m_current = {x, y};
}

void FWStateCreateBezier::Complete()
{
    m_curve.SetAngle(0.0);
}

void FWStateCreateBezier::Draw()
{
    FWState::Draw();
    m_curve.Render(GetView());
    m_curve.RenderHandles(GetView());
    DrawLines();
}

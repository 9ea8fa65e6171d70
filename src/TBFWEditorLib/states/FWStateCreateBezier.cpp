#include "TBFWEditorLib/states/FWStateCreateBezier.h"

#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

/// Three anchors: more than eight handles.
constexpr int kLeastHandles = 3 * FWGlyphBezier::kHandlesPerAnchor;
constexpr int kFirstAnchor = 2;
constexpr int kSecondAnchor = kFirstAnchor + FWGlyphBezier::kHandlesPerAnchor;

} // namespace

constinit const FWRuntimeClass FWStateCreateBezier::kRuntimeClass{"FWStateCreateBezier", nullptr,
                                                                  &FWState::kRuntimeClass};

FWStateCreateBezier::FWStateCreateBezier(FWView& view, std::unique_ptr<FWGlyphBezier> pCurve)
    : FWStateCreate(view, std::move(pCurve)), m_curve(static_cast<FWGlyphBezier&>(*m_pGlyph))
{
}

void FWStateCreateBezier::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    if (!m_bHeld && m_curve.GetHandleCount() > 0)
        m_current = {x, y};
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
    m_current = {x, y};
}

void FWStateCreateBezier::OnRButtonClick(std::uint32_t /*flags*/, int /*x*/, int /*y*/)
{
    Finish();
}

bool FWStateCreateBezier::OnKeyDown(unsigned key, unsigned /*repeatCount*/, unsigned /*flags*/)
{
    if (key == kEnterKey)
        Finish();
    else if (key == kEscapeKey)
        Abandon();
    else
        return false;
    return true;
}

void FWStateCreateBezier::Finish()
{
    if (m_curve.GetHandleCount() < kLeastHandles) {
        Abandon();
        return;
    }
    m_curve.SetAngle(0.0);
    HandOver();
}

void FWStateCreateBezier::Draw()
{
    FWState::Draw();
    m_curve.Render(GetView());
    m_curve.RenderHandles(GetView());
    const int count = m_curve.GetHandleCount();
    if (count > 0) {
        DrawLine(m_curve.GetHandlePoint(count - 1), m_current, kRubberLine);
        DrawLine(m_current, m_curve.GetHandlePoint(kFirstAnchor), kRubberLine);
    }
    if (count == 2 * FWGlyphBezier::kHandlesPerAnchor)
        DrawLine(m_curve.GetHandlePoint(kFirstAnchor), m_curve.GetHandlePoint(kSecondAnchor), kShapeLine);
}

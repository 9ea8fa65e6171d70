#pragma once

#include "TBFWEditorLib/states/FWStateCreateByClicks.h"

class FWGlyphBezier;

/// Draws a closed curve anchor by anchor, one click each, every anchor smooth, kept only with three anchors or more.
class FWStateCreateBezier : public FWStateCreateByClicks {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateCreateBezier(FWView& view, std::unique_ptr<FWGlyphBezier> pCurve);

    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
    void Draw() override;

private:
    /// A new curve goes to the composition unturned.
    void Complete() override;

    FWGlyphBezier& m_curve;
};

#pragma once

#include "TBFWEditorLib/states/FWStateCreate.h"

class FWGlyphBezier;

/// Draws a closed curve anchor by anchor, one click each, every anchor smooth. A right click or Enter finishes it,
/// kept only with three anchors or more; Escape drops it.
class FWStateCreateBezier : public FWStateCreate {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateCreateBezier(FWView& view, std::unique_ptr<FWGlyphBezier> pCurve);

    void OnLButtonDown(std::uint32_t /*flags*/, int /*x*/, int /*y*/) override { m_bHeld = true; }
    void OnLButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/) override { m_bHeld = false; }
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
    void OnRButtonClick(std::uint32_t flags, int x, int y) override;
    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void Draw() override;

private:
    void Finish();

    FWGlyphBezier& m_curve;
    bool m_bHeld = false;
    FWPoint m_current;
};

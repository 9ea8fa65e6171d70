#pragma once

#include "TBFWEditorLib/states/FWState.h"

class FWGlyph;

/// Turns one glyph about its centre by dragging round it; each drag is one command. Escape puts the angle back to
/// where the last drag left it and returns to selecting.
class FWStateRotate : public FWState {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateRotate(FWView& view, FWGlyph& glyph);

    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void OnLButtonDown(std::uint32_t flags, int x, int y) override;
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    void Leave() override;

private:
    bool IsCentre(int x, int y) const;
    /// Counter-clockwise on the screen is positive.
    double AngleOf(int x, int y) const;

    FWGlyph& m_glyph;
    bool m_bDragging = false;
    double m_dStartAngle;
    double m_dStartMouseAngle = 0.0;
};

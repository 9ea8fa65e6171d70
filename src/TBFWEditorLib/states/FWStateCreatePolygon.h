#pragma once

#include "TBFWEditorLib/states/FWStateCreate.h"
#include "foundation/containers/VArray.h"

class FWGlyphPolygon;

/// Draws a polygon vertex by vertex, one click each. A right click or Enter finishes it, kept only with three
/// vertices or more; Escape drops it.
class FWStateCreatePolygon : public FWStateCreate {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateCreatePolygon(FWView& view, std::unique_ptr<FWGlyphPolygon> pPolygon);

    void OnLButtonDown(std::uint32_t /*flags*/, int /*x*/, int /*y*/) override { m_bHeld = true; }
    void OnLButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/) override { m_bHeld = false; }
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
    void OnRButtonClick(std::uint32_t flags, int x, int y) override;
    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void Draw() override;

private:
    void Finish();

    FWGlyphPolygon& m_polygon;
    VArray<FWPoint> m_aPoints;
    bool m_bHeld = false;
    FWPoint m_current;
};

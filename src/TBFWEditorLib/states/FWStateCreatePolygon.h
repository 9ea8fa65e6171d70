#pragma once

#include "TBFWEditorLib/states/FWStateCreateByClicks.h"
#include "foundation/containers/VArray.h"

class FWGlyphPolygon;

/// Draws a polygon vertex by vertex, one click each, kept only with three vertices or more.
class FWStateCreatePolygon : public FWStateCreateByClicks {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateCreatePolygon(FWView& view, std::unique_ptr<FWGlyphPolygon> pPolygon);

    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
    void Draw() override;

private:
    FWGlyphPolygon& m_polygon;
    VArray<FWPoint> m_aPoints;
};

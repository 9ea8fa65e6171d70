#pragma once

#include "TBFWEditorLib/graph/FWGlyphRectBase.h"

/// A rectangle, which may be turned about its centre.
class FWGlyphRectangle : public FWGlyphRectBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWGlyphRectangle() = default;

    /// Its four corners.
    std::unique_ptr<CharOutline> CreateOutline() const override;
    bool HitTest(const FWPoint& point) const override;
};

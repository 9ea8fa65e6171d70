#pragma once

#include "TBFWEditorLib/commands/FWCommandShape.h"
#include "TBFWEditorLib/geometry/FWPoint.h"

/// Moves one handle of a glyph, from 1, to a new point.
class FWCommandMoveHandle : public FWCommandShape {
public:
    /// `before` is the glyph's shape from before the drag that ends here.
    FWCommandMoveHandle(FWGlyph& glyph, int handle, const FWPoint& newPoint, const FWGlyphShape& before);

private:
    void Change() override;

    int m_iHandle;
    FWPoint m_newPoint;
};

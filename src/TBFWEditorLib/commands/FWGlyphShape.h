#pragma once

#include "TBFWEditorLib/geometry/FWPoint.h"
#include "foundation/containers/VArray.h"
#include "foundation/math/VRect.h"

#include <vector>

class FWGlyph;

/// The geometry of a glyph as it stands: its points or rectangle, its anchors' modes, its angle, and those of a
/// group's members. Putting it back gives the glyph exactly the shape it had, which no opposite edit would: a
/// handle edit folds the turn in, a resize rounds, and a change of mode moves the controls.
class FWGlyphShape {
public:
    FWGlyphShape() = default;
    explicit FWGlyphShape(const FWGlyph& glyph);

    /// The glyph must be the one, or of the same kind and members, that the shape was taken from. Its fill mesh is
    /// left to the caller.
    void ApplyTo(FWGlyph& glyph) const;

private:
    double m_dAngle = 0.0;
    VRect m_rect;
    FWPoint m_centre;
    VArray<FWPoint> m_aPoints;
    VArray<int> m_aModes;
    std::vector<FWGlyphShape> m_aMembers;
};

#pragma once

#include "TBFWEditorLib/commands/FWCommandShape.h"
#include "foundation/math/VRect.h"

/// Gives a glyph a new shape rectangle; each kind keeps to its own rules for it.
class FWCommandResize : public FWCommandShape {
public:
    FWCommandResize(FWGlyph& glyph, const VRect& newRect);

private:
    void Change() override;

    VRect m_newRect;
};

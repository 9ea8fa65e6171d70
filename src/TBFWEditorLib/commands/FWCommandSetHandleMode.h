#pragma once

#include "TBFWEditorLib/commands/FWCommandShape.h"

class FWGlyphBezier;

/// Sets the mode of one anchor of a curve, or of every anchor when the handle is 0 or less.
class FWCommandSetHandleMode : public FWCommandShape {
public:
    FWCommandSetHandleMode(FWGlyphBezier& curve, int handle, int mode);

private:
    void Change() override;

    FWGlyphBezier& m_curve;
    int m_iHandle;
    int m_iMode;
};

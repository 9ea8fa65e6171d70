#pragma once

#include "TBFWEditorLib/commands/FWCommandShape.h"

/// Takes a vertex out of a polygon, or an anchor with its controls out of a curve.
class FWCommandRemoveHandle : public FWCommandShape {
public:
    FWCommandRemoveHandle(FWGlyph& glyph, int handle);

private:
    void Change() override;

    int m_iHandle;
};

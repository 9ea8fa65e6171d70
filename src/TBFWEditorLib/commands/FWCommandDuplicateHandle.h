#pragma once

#include "TBFWEditorLib/commands/FWCommandShape.h"

/// Puts a copy of a handle of a curve or a polygon beside it.
class FWCommandDuplicateHandle : public FWCommandShape {
public:
    FWCommandDuplicateHandle(FWGlyph& glyph, int handle);

private:
    void Change() override;

    int m_iHandle;
};

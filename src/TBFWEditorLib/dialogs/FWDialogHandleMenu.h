#pragma once

#include "TBFWEditorLib/dialogs/FWDialogBase.h"

class FWGlyph;

/// What both handle menus share: the selected shape of their class, and the handle under the menu's corner.
class FWDialogHandleMenu : public FWDialogBase {
protected:
    /// The first selected glyph, which must be of the class.
    FWGlyph& GetTarget(const char* szClass) const;
    /// The number of the target's handle under the menu's corner, from 1; 0 for none.
    int GetTargetHandle(const FWGlyph& glyph) const;
};

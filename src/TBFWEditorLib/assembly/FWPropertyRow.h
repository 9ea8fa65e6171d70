#pragma once

#include "foundation/containers/VArray.h"
#include "foundation/text/VWString.h"
#include "gfx/property/GFX_PROPERTY.h"

/// One editable value as a dialog shows it: the value within its range, and its caption.
struct FWPropertyRow {
    GFX_PROPERTY value;
    GFX_PROPERTY minimum;
    GFX_PROPERTY maximum;
    VWString strName;
};

using FWPropertyRows = VArray<FWPropertyRow>;

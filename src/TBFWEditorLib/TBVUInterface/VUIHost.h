#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

/// The window that the user interface draws into, as far as the dialogs need it.
class VUIHost {
public:
    virtual ~VUIHost() = default;

    /// In the window's client pixels.
    virtual VUIPoint GetCursorPos() const = 0;
    /// Sends the mouse's messages to the window even when it leaves it, or stops.
    virtual void SetMouseCapture(bool bCapture) = 0;
};

#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIMessage.h"

class VUIObject;

/// What a dialog does with its input and how it is drawn, supplied by whoever drives the dialog.
class VUIDialogHandler {
public:
    virtual ~VUIDialogHandler() = default;

    /// A window message on the dialog, with the control under the point or null.
    virtual bool OnEvent(unsigned message, WPARAM wParam, LPARAM lParam, VUIObject* pControl) = 0;
    /// A menu command chosen on the dialog.
    virtual bool OnCommand(const char* szCommand, const char* szText) = 0;
    /// Draws the dialog once a frame.
    virtual bool OnRender() = 0;
};

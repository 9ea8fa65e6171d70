#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

/// One line of text that the user types while the box has the focus. It takes typed characters and Backspace;
/// Enter, Escape and every other key go on to the dialog.
class VUIEditBox : public VUIObject {
public:
    VUIEditBox(std::string name, const VRect& rect, std::u16string_view text = {});

    void Render(VUIPainter& painter) const override;
    bool OnKey(unsigned message, WPARAM key) override;
    bool WantsFocus() const override { return IsEnabled(); }
};

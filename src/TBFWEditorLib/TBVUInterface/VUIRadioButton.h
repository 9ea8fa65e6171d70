#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"

/// A box with a mark and a caption. A press checks it and takes the mark from the other radio buttons of its
/// dialog; the dialog decides what checking it means.
class VUIRadioButton : public VUIObject {
public:
    VUIRadioButton(std::string name, const VRect& rect, std::u16string_view text = {});

    bool IsChecked() const { return m_bChecked; }
    void SetChecked(bool bChecked) { m_bChecked = bChecked; }

    void Render(VUIPainter& painter) const override;
    void OnMouse(unsigned message, int x, int y) override;

private:
    bool m_bChecked = false;
};

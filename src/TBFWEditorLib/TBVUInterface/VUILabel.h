/*
 * Declares a control that only shows text; its colour starts as the built-in text colour and
 * applies while it is enabled.
 */
#pragma once

#include "TBFWEditorLib/TBVUInterface/VUIObject.h"
#include "foundation/math/V3DColor.h"

/// Text on the dialog, in one colour.
class VUILabel : public VUIObject {
public:
    VUILabel(std::string name, const VRect& rect, std::u16string_view text = {});

    void SetColor(V3DCOLOR color) { m_color = color; }
    void Render(VUIPainter& painter) const override;

private:
    V3DCOLOR m_color;
};

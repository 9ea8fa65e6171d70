/*
 * Declares the state that places a ready-made text glyph with one click and then gives way to the
 * select state.
 */
#pragma once

#include "TBFWEditorLib/states/FWStateCreate.h"

class FWGlyphText;

/// Places a text with one click, centred there.
class FWStateCreateText : public FWStateCreate {
public:
    static const FWRuntimeClass kRuntimeClass;
    // Without this override the state would report FWState's class.
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWStateCreateText(FWView& view, std::unique_ptr<FWGlyphText> pText);

    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
};

#pragma once

#include "TBFWEditorLib/states/FWStateCreate.h"

/// The base of the states that draw a closed shape one anchor a click. A right click or Enter finishes it, kept only
/// with enough anchors; Escape drops it. While the button is up, a line runs from the last anchor to the mouse and
/// on to the first.
class FWStateCreateByClicks : public FWStateCreate {
public:
    void OnLButtonDown(std::uint32_t /*flags*/, int /*x*/, int /*y*/) override { m_bHeld = true; }
    void OnLButtonUp(std::uint32_t /*flags*/, int /*x*/, int /*y*/) override { m_bHeld = false; }
    void OnMouseMove(std::uint32_t flags, int x, int y) override;
    void OnRButtonClick(std::uint32_t flags, int x, int y) override;
    bool OnKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;

protected:
    /// How the shape's handles make its anchors: anchor k (from 0) is handle `iFirstAnchor` + k × `iHandlesPerAnchor`.
    struct Anchors {
        int iHandlesPerAnchor;
        int iFirstAnchor;
        /// The fewest with which the shape is kept.
        int iLeast;
    };

    FWStateCreateByClicks(FWView& view, std::unique_ptr<FWGlyph> pGlyph, const Anchors& anchors);

    /// The lines to and from the mouse, and with two anchors the one between them.
    void DrawLines() const;

    /// Where the mouse was last seen with the button up.
    FWPoint m_current;

private:
    /// Gets the shape ready to go to the composition.
    virtual void Complete() {}
    /// Keeps the shape when it has enough anchors, and returns to selecting either way.
    void Finish();
    int AnchorCount() const;
    FWPoint AnchorPoint(int anchor) const;

    Anchors m_anchors;
    bool m_bHeld = false;
};

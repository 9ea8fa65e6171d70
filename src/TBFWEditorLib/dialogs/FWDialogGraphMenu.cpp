/*
 * Turns a click on one of four buttons into the start of a new glyph: the event map picks the
 * handler, which hides the menu and then passes the view and the shape's kind to FWBeginGlyph.
 */
#include "TBFWEditorLib/dialogs/FWDialogGraphMenu.h"

#include "TBFWEditorLib/dialogs/FWGlyphCreation.h"

constinit const FWRuntimeClass FWDialogGraphMenu::kRuntimeClass{"FWDialogGraphMenu", &FWNewObject<FWDialogGraphMenu>,
                                                                &FWDialogBase::kRuntimeClass};

// The names must match the buttons that FWCreateGraphMenuDialog makes; the null row ends the
// table.
const FWEventMapEntry FWDialogGraphMenu::kEventEntries[] = {
    {"BTN_RECTANGLE", FW_EVENT_CLICK, FWEvent(&FWDialogGraphMenu::OnRectangle)},
    {"BTN_ELLIPSE", FW_EVENT_CLICK, FWEvent(&FWDialogGraphMenu::OnEllipse)},
    {"BTN_POLYGON", FW_EVENT_CLICK, FWEvent(&FWDialogGraphMenu::OnPolygon)},
    {"BTN_BEZIER", FW_EVENT_CLICK, FWEvent(&FWDialogGraphMenu::OnBezier)},
    {nullptr, 0, nullptr},
};
const FWEventMap FWDialogGraphMenu::kEventMap{FWDialogBase::GetEventMapOf(), kEventEntries};

void FWDialogGraphMenu::OnRectangle(WPARAM, LPARAM)
{
    // Hidden first, so the menu is already gone when the drawing starts.
    Show(false, false);
    FWBeginGlyph(*GetView(), FWNewGlyph::Rectangle);
}

void FWDialogGraphMenu::OnEllipse(WPARAM, LPARAM)
{
    Show(false, false);
    FWBeginGlyph(*GetView(), FWNewGlyph::Ellipse);
}

void FWDialogGraphMenu::OnPolygon(WPARAM, LPARAM)
{
    Show(false, false);
    FWBeginGlyph(*GetView(), FWNewGlyph::Polygon);
}

void FWDialogGraphMenu::OnBezier(WPARAM, LPARAM)
{
    Show(false, false);
    FWBeginGlyph(*GetView(), FWNewGlyph::Bezier);
}

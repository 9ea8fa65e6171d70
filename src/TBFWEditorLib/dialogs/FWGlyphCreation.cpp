#include "TBFWEditorLib/dialogs/FWGlyphCreation.h"

#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "TBFWEditorLib/states/FWStateCreateBezier.h"
#include "TBFWEditorLib/states/FWStateCreateFirework.h"
#include "TBFWEditorLib/states/FWStateCreatePolygon.h"
#include "TBFWEditorLib/states/FWStateCreateRect.h"
#include "TBFWEditorLib/states/FWStateCreateText.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

/// A new glyph of the class with a new firework of its class and the composition's next name.
template <class Glyph, class Firework>
std::unique_ptr<Glyph> NewGlyph(const FWView& view)
{
    auto pGlyph = std::make_unique<Glyph>();
    pGlyph->Attach(std::make_unique<Firework>(), view.GetDoc().GetGlyphList().GetUniqueName());
    return pGlyph;
}

template <class State, class Glyph, class Firework>
void Begin(FWView& view)
{
    view.SetState(std::make_unique<State>(view, NewGlyph<Glyph, Firework>(view)));
}

using Beginner = void (*)(FWView& view);

/// In the order of FWNewGlyph.
constexpr Beginner kBeginners[] = {
    &Begin<FWStateCreateFirework, FWGlyphFirework, FWFireworkSimple>,
    &Begin<FWStateCreateText, FWGlyphText, FWFireworkGraph>,
    &Begin<FWStateCreateFirework, FWGlyphFirework, FWFireworkCustom>,
    &Begin<FWStateCreateRect, FWGlyphRectangle, FWFireworkGraph>,
    &Begin<FWStateCreateRect, FWGlyphEllipse, FWFireworkGraph>,
    &Begin<FWStateCreatePolygon, FWGlyphPolygon, FWFireworkGraph>,
    &Begin<FWStateCreateBezier, FWGlyphBezier, FWFireworkGraph>,
};

} // namespace

void FWBeginGlyph(FWView& view, FWNewGlyph kind)
{
    kBeginners[static_cast<int>(kind)](view);
}

#include "TBFWEditorLib/art/FWArtArc.h"
#include "TBFWEditorLib/art/FWArtDoubleArc.h"
#include "TBFWEditorLib/art/FWArtNoChange.h"
#include "TBFWEditorLib/art/FWArtStepScale.h"
#include "TBFWEditorLib/art/FWArtTilt.h"
#include "TBFWEditorLib/art/FWArtWave.h"
#include "TBFWEditorLib/art/FWModifierParabola.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWObject.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkLanch.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"
#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"

// The classes that an archive may name, and so make. A class that can be stored adds its header above and its
// record to its group below; an archive that names any other class is refused. One table, not a registration
// from each class's own file: nothing would refer to such a file's registration, and the linker would leave it out.

namespace {

constinit const FWRuntimeClass* const kArchiveClasses[] = {
    &FWObject::kRuntimeClass,

    // Glyphs
    &FWGlyphFirework::kRuntimeClass,
    &FWGlyphText::kRuntimeClass,
    &FWGlyphComposite::kRuntimeClass,
    &FWGlyphBezier::kRuntimeClass,
    &FWGlyphPolygon::kRuntimeClass,
    &FWGlyphRectangle::kRuntimeClass,
    &FWGlyphEllipse::kRuntimeClass,

    // Firework contents
    &FWFireworkLeaf::kRuntimeClass,
    &FWFireworkLanch::kRuntimeClass,
    &FWFireworkGraph::kRuntimeClass,
    &FWFireworkSimple::kRuntimeClass,
    &FWFireworkCustom::kRuntimeClass,

    // Modifiers
    &FWModifierRing::kRuntimeClass,
    &FWModifierParabola::kRuntimeClass,

    // Text-art styles
    &FWArtNoChange::kRuntimeClass,
    &FWArtTilt::kRuntimeClass,
    &FWArtArc::kRuntimeClass,
    &FWArtDoubleArc::kRuntimeClass,
    &FWArtWave::kRuntimeClass,
    &FWArtStepScale::kRuntimeClass,
};

} // namespace

std::span<const FWRuntimeClass* const> FWRuntimeClass::GetArchiveClasses()
{
    return kArchiveClasses;
}

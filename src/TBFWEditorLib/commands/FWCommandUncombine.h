#pragma once

#include "TBFWEditorLib/commands/FWCommandGroup.h"

/// Puts the members of a group of the composition in its place.
class FWCommandUncombine : public FWCommandGroup {
public:
    FWCommandUncombine(FWDoc& doc, FWGlyphComposite& group) : FWCommandGroup(doc, group) {}

    void Execute() override { Split(); }
    void Undo() override { Join(); }
};

#pragma once

#include "TBFWEditorLib/commands/FWCommandGroup.h"

/// Puts a new group, with its firework and name, in place of glyphs of the composition.
class FWCommandCombine : public FWCommandGroup {
public:
    /// The group holds no members yet; `members` are glyphs of the composition, in the order they will have in it.
    FWCommandCombine(FWDoc& doc, std::unique_ptr<FWGlyphComposite> pGroup, std::vector<FWGlyph*> members)
        : FWCommandGroup(doc, std::move(pGroup), std::move(members))
    {
    }

    void Execute() override { Join(); }
    void Undo() override { Split(); }
};

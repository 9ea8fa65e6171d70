#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"

#include <memory>
#include <vector>

class FWDoc;
class FWGlyph;
class FWGlyphComposite;

/// The base of combining and uncombining: a group stands in the composition in place of its members, or its members
/// in place of it. While they stand apart the group holds none of them and lists them here; it is owned here while it
/// is out of the composition.
class FWCommandGroup : public FWCommand {
protected:
    /// A group that is out of the composition, and the glyphs of the composition that become its members, in order.
    FWCommandGroup(FWDoc& doc, std::unique_ptr<FWGlyphComposite> pGroup, std::vector<FWGlyph*> members);
    /// A group that is in the composition, with its members.
    FWCommandGroup(FWDoc& doc, FWGlyphComposite& group);
    ~FWCommandGroup() override;

    /// The members leave the composition and join the group, which takes their place, selected alone.
    void Join();
    /// The group leaves the composition and its members come back at the end, selected.
    void Split();

private:
    FWDoc& m_doc;
    FWGlyphComposite& m_group;
    std::unique_ptr<FWGlyphComposite> m_pHeld;
    std::vector<FWGlyph*> m_aMembers;
};

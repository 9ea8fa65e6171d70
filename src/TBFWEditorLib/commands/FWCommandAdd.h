#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"
#include "TBFWEditorLib/commands/FWHeldGlyphs.h"

/// Adds new glyphs, drawn or pasted, at the end of the composition. Owns them until it is first executed, and again
/// while it is undone.
class FWCommandAdd : public FWCommand {
public:
    FWCommandAdd(FWDoc& doc, std::unique_ptr<FWGlyph> pGlyph);
    FWCommandAdd(FWDoc& doc, FWGlyphChain glyphs);

    void Execute() override;
    void Undo() override;

private:
    FWDoc& m_doc;
    FWHeldGlyphs m_glyphs;
};

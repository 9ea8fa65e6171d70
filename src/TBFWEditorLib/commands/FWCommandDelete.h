#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"
#include "TBFWEditorLib/commands/FWHeldGlyphs.h"

/// Takes the glyphs that were selected when it was made out of the composition. Undone, they come back at the end,
/// selected. Owns them while they are out.
class FWCommandDelete : public FWCommand {
public:
    explicit FWCommandDelete(FWDoc& doc);

    void Execute() override;
    void Undo() override;

private:
    FWDoc& m_doc;
    FWHeldGlyphs m_glyphs;
};

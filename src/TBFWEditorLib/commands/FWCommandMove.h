#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"
#include "TBFWEditorLib/geometry/FWPoint.h"

#include <vector>

class FWGlyph;

/// Moves each glyph's centre from its old point to its new one. The three lists go together, item by item.
class FWCommandMove : public FWCommand {
public:
    FWCommandMove(std::vector<FWGlyph*> glyphs, std::vector<FWPoint> oldCentres, std::vector<FWPoint> newCentres);

    void Execute() override;
    void Undo() override;

private:
    void MoveTo(const std::vector<FWPoint>& centres) const;

    std::vector<FWGlyph*> m_aGlyphs;
    std::vector<FWPoint> m_aOldCentres;
    std::vector<FWPoint> m_aNewCentres;
};

#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"
#include "TBFWEditorLib/commands/FWGlyphShape.h"

#include <optional>

class FWGlyph;

/// The base of the commands that change a glyph's shape. The first execution makes the change; undoing and
/// executing again put back the shape from before and from after it, exactly.
class FWCommandShape : public FWCommand {
public:
    void Execute() override;
    void Undo() override;

protected:
    /// `before` is the shape from before the edit began, which a drag may have started already.
    FWCommandShape(FWGlyph& glyph, const FWGlyphShape& before);

    FWGlyph& GetGlyph() const { return m_glyph; }

private:
    /// Makes the change, once.
    virtual void Change() = 0;

    FWGlyph& m_glyph;
    FWGlyphShape m_before;
    std::optional<FWGlyphShape> m_after;
};

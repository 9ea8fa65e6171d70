#pragma once

#include "TBFWEditorLib/commands/FWCommand.h"

#include <cstdint>
#include <vector>

class FWDoc;
class FWGlyph;

/// Switches a glyph between what its property dialog found and what it left, each kept as the glyph's stored body.
/// What a dialog edits is taken back from it: the name, the firework, and a text's letters, font and style. The
/// glyph's shape, and a group's members, stay the objects they are, since other commands point at them.
class FWCommandSnapshot : public FWCommand {
public:
    using Block = std::vector<std::uint8_t>;

    FWCommandSnapshot(FWDoc& doc, FWGlyph& glyph, Block before, Block after);

    /// The glyph's body as a storing archive writes it.
    static Block Take(FWGlyph& glyph);

    void Execute() override;
    void Undo() override;

private:
    void Restore(const Block& block) const;

    FWGlyph& m_glyph;
    Block m_before;
    Block m_after;
    FWDoc& m_doc;
};

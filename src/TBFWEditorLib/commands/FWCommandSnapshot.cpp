#include "TBFWEditorLib/commands/FWCommandSnapshot.h"

#include "TBFWEditorLib/art/FWArt.h"
#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/fireworks/FWFirework.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "foundation/file/VMemFile.h"

namespace {

/// A memory file over a block that it reads but never owns, given up on every way out.
class AttachedBlock {
public:
    explicit AttachedBlock(const FWCommandSnapshot::Block& block)
    {
        // Grow step 0: the block is data to read, not empty space.
        m_file.Attach(const_cast<std::uint8_t*>(block.data()), block.size(), 0);
    }
    AttachedBlock(const AttachedBlock&) = delete;
    AttachedBlock& operator=(const AttachedBlock&) = delete;
    ~AttachedBlock() { m_file.Detach(); }

    VMemFile& File() { return m_file; }

private:
    VMemFile m_file;
};

void TakeTextSettings(FWGlyphText& text, const FWGlyphText& stored)
{
    text.SetText(stored.GetText());
    text.SetFace(stored.GetFace());
    text.SetSize(stored.GetSize());
    text.SetStyle(stored.GetStyle());
    text.SetArt(stored.GetArt().Clone());
}

} // namespace

FWCommandSnapshot::FWCommandSnapshot(FWDoc& doc, FWGlyph& glyph, Block before, Block after)
    : m_glyph(glyph), m_before(std::move(before)), m_after(std::move(after)), m_doc(doc)
{
}

FWCommandSnapshot::Block FWCommandSnapshot::Take(FWGlyph& glyph)
{
    VMemFile file;
    {
        FWArchive ar(&file, FWArchive::Store);
        glyph.Serialize(ar);
    }
    const std::span<const std::uint8_t> bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

void FWCommandSnapshot::Execute()
{
    Restore(m_after);
}

void FWCommandSnapshot::Undo()
{
    Restore(m_before);
}

void FWCommandSnapshot::Restore(const Block& block) const
{
    // Read into a fresh glyph of the same kind, so that this one is left whole if the block cannot be read.
    std::unique_ptr<FWGlyph> pStored(static_cast<FWGlyph*>(m_glyph.GetRuntimeClass()->CreateObject()));
    {
        AttachedBlock attached(block);
        FWArchive ar(&attached.File(), FWArchive::Load);
        pStored->Serialize(ar);
    }
    const VWString name = pStored->GetName();
    m_glyph.Attach(pStored->Attach(nullptr, {}), name);
    auto* const pText = dynamic_cast<FWGlyphText*>(&m_glyph);
    if (pText)
        TakeTextSettings(*pText, static_cast<const FWGlyphText&>(*pStored));
    m_glyph.BuildFillMesh();
    if (pText) {
        // The letters' box is fitted about the centre, which halving can leave a pixel off; the stored box is put
        // back where it was, so that undo and redo give the text its old place.
        const VRect stored = pStored->GetRect();
        pText->SetRect(stored.left, stored.top, stored.right, stored.bottom);
        pText->BuildFillMesh();
    }
    m_doc.UpdateGlyphQuota(m_glyph);
}

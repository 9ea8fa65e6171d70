/*
 * Supplies the command tests with ready glyphs, access to the list and its selection, and a
 * picture of the document that can be compared. Glyphs enter through the command history, so
 * adding one can be undone like any other edit.
 */
#include "EditedDoc.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphBezier.h"
#include "support/TBFWEditorLib/ArchiveBytes.h"

// The point is the middle of a square with sides of 20: for (100, -60) it runs from (90, -70) to
// (110, -50).
std::unique_ptr<FWGlyph> EditedDoc::Point(int x, int y, int particles, int sounds)
{
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->SetSquare({x - 10, y - 10, x + 10, y + 10});
    pPoint->Attach(std::make_unique<CostlyFirework>(particles, sounds), u"点");
    return pPoint;
}

std::unique_ptr<FWGlyphBezier> EditedDoc::SmoothCurve(std::initializer_list<FWPoint> anchors)
{
    auto pCurve = std::make_unique<FWGlyphBezier>();
    for (const FWPoint anchor : anchors) {
        VList2<FWPoint> triple;
        // All handles of an anchor start at the same place as the anchor itself.
        for (int i = 0; i < FWGlyphBezier::kHandlesPerAnchor; ++i)
            triple.AddTail(anchor);
        // Handles count from 1, so one past the count appends the group at the end.
        pCurve->InsertHandle(pCurve->GetHandleCount() + 1, triple);
    }
    pCurve->ResetModes(FWGlyphBezier::kSmooth);
    pCurve->SetAllModes(FWGlyphBezier::kSmooth);
    return pCurve;
}

std::vector<FWGlyph*> EditedDoc::Glyphs() const
{
    std::vector<FWGlyph*> glyphs;
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs())
        glyphs.push_back(pGlyph.get());
    return glyphs;
}

std::vector<FWGlyph*> EditedDoc::Selected() const
{
    std::vector<FWGlyph*> selected;
    for (FWGlyphList::SelectionPos cursor = m_glyphs.GetFirstSelected(); cursor;)
        selected.push_back(FWGlyphList::GetAt(m_glyphs.GetNextSelected(cursor)));
    return selected;
}

void EditedDoc::Select(const FWGlyph& glyph)
{
    m_glyphs.Select(m_glyphs.Find(&glyph));
}

FWGlyph& EditedDoc::Add(std::unique_ptr<FWGlyph> pGlyph)
{
    // The pointer is empty after the move below, so the reference has to be taken first.
    FWGlyph& glyph = *pGlyph;
    Commands().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pGlyph)));
    return glyph;
}

// Holds the two totals and, for each glyph, its stored bytes under its address. A glyph replaced
// by an equal copy therefore counts as a change, while order and selection don't show.
EditedDoc::DocPicture EditedDoc::Picture()
{
    DocPicture picture{{}, m_doc.GetParticleTotal(), m_doc.GetSoundTotal()};
    // Serialize is called directly and not through WriteObject, so the bytes have no class header
    // for the glyph itself.
    for (const std::unique_ptr<FWGlyph>& pGlyph : m_glyphs.GetGlyphs())
        picture.glyphs[pGlyph.get()] = StoreArchive([&](FWArchive& ar) { pGlyph->Serialize(ar); });
    return picture;
}

#include "TBFWEditorLib/commands/FWCommandGroup.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/commands/FWDocGlyphs.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/graph/FWGlyphComposite.h"

FWCommandGroup::FWCommandGroup(FWDoc& doc, std::unique_ptr<FWGlyphComposite> pGroup, std::vector<FWGlyph*> members)
    : m_doc(doc), m_group(*pGroup), m_pHeld(std::move(pGroup)), m_aMembers(std::move(members))
{
    FW_ASSERT(!m_group.HasChildren());
}

FWCommandGroup::FWCommandGroup(FWDoc& doc, FWGlyphComposite& group) : m_doc(doc), m_group(group)
{
    for (FWGlyphPos position = group.GetHeadPosition(); position;)
        m_aMembers.push_back(group.GetNext(position));
}

FWCommandGroup::~FWCommandGroup() = default;

void FWCommandGroup::Join()
{
    FW_ASSERT(m_pHeld);
    for (const FWGlyph* pMember : m_aMembers)
        m_group.AddTail(FWTakeFromDoc(m_doc, *pMember));
    m_doc.GetGlyphList().ClearSelection();
    m_group.RecalcLayout();
    m_group.BuildFillMesh();
    m_doc.GetGlyphList().Select(FWAddToDoc(m_doc, std::move(m_pHeld)));
}

void FWCommandGroup::Split()
{
    FW_ASSERT(!m_pHeld);
    m_pHeld.reset(static_cast<FWGlyphComposite*>(FWTakeFromDoc(m_doc, m_group).release()));
    FWGlyphChain members = m_group.RemoveAll();
    while (!members.IsEmpty()) {
        std::unique_ptr<FWGlyph> pMember = members.RemoveHead();
        pMember->BuildFillMesh();
        m_doc.GetGlyphList().Select(FWAddToDoc(m_doc, std::move(pMember)));
    }
}

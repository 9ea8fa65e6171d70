#include "TBFWEditorLib/library/FWFireworkData.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/fireworks/FWFireworkLanch.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"

FWFireworkData::FWFireworkData()
    : m_pGlyphs(std::make_unique<FWGlyphList>()), m_pDoc(std::make_unique<FWDoc>(*m_pGlyphs))
{
}

FWFireworkData::~FWFireworkData() = default;

bool FWFireworkData::Load(VFile* pFile)
{
    // Read into a record of its own, so that a damaged file leaves this one as it was.
    FWFireworkData loaded;
    try {
        FWArchive ar(pFile, FWArchive::Load);
        std::int32_t version = 0;
        ar.Value(version);
        ar.SetVersion(version);
        loaded.Serialize(ar);
    } catch (const FWExceptionArchive& exception) {
        FWGetLog()->Log("FWFireworkData::Load, the composition is damaged (cause %d)",
                        static_cast<int>(exception.m_cause));
        return false;
    }

    // The document, the glyph list and the launch glyph stay the objects that callers hold; only what they hold is
    // replaced. The undo history goes first, since its commands point at the glyphs that leave.
    m_pDoc->GetCommandList().RemoveAll();
    m_pGlyphs->SwapGlyphs(*loaded.m_pGlyphs);
    m_pDoc->TakeLaunchGlyph(*loaded.m_pDoc);

    for (const std::unique_ptr<FWGlyph>& pGlyph : m_pGlyphs->GetGlyphs())
        pGlyph->BuildFillMesh();
    m_pDoc->ResetGlyphQuotas();
    return true;
}

bool FWFireworkData::Save(VFile* pFile)
{
    try {
        FWArchive ar(pFile, FWArchive::Store);
        ar.SetVersion(kVersion);
        std::int32_t version = kVersion;
        ar.Value(version);
        Serialize(ar);
    } catch (const FWExceptionArchive& exception) {
        FWGetLog()->Log("FWFireworkData::Save, the composition could not be written (cause %d)",
                        static_cast<int>(exception.m_cause));
        return false;
    }
    return true;
}

void FWFireworkData::Serialize(FWArchive& ar)
{
    m_pGlyphs->Serialize(ar);
    FWGlyph& launch = m_pDoc->GetLaunchGlyph();
    launch.Serialize(ar);
    if (ar.IsLoading() && !launch.GetFirework()->IsKindOf(FWFireworkLanch::kRuntimeClass))
        throw FWExceptionArchive{0, FWArchiveCause::BadClass};
}

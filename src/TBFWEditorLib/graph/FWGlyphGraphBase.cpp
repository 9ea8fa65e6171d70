/*
 * Turns the outline a shape supplies into the mesh of its graph firework, and gives shapes a
 * common load check and a default move through SetRect.
 */
#include "TBFWEditorLib/graph/FWGlyphGraphBase.h"

#include "TBFWEditorLib/base/FWArchive.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

// No factory is given, as this class serves only as a base.
constinit const FWRuntimeClass FWGlyphGraphBase::kRuntimeClass{"FWGlyphGraphBase", nullptr, &FWGlyph::kRuntimeClass};

void FWGlyphGraphBase::Serialize(FWArchive& ar)
{
    FWGlyph::Serialize(ar);
    if (ar.IsLoading() && !m_pFirework->IsKindOf(FWFireworkGraph::kRuntimeClass))
        throw FWExceptionArchive{0, FWArchiveCause::BadClass};
}

bool FWGlyphGraphBase::PrepareFirework(float fScale)
{
    const std::unique_ptr<CharOutline> pOutline = CreateOutline();
    if (!pOutline)
        return false;

    for (const std::unique_ptr<CharContour>& pContour : pOutline->GetContours()) {
        for (CharVertex& vertex : pContour->GetVertices()) {
            vertex.x *= fScale;
            vertex.y *= -fScale;
        }
    }
    // Measured after scaling and flipping, so that the centre comes out in world units.
    const VRect box = GetOutlineBoundingRect(*pOutline);
    // The same whole number is subtracted from the vertices and set as the offset, so nothing
    // shifts: a box from 10 to 21 has centre 15, a vertex at 21 becomes 6, and 15 + 6 is 21 again.
    const int centreX = (box.left + box.right) / 2;
    const int centreY = (box.top + box.bottom) / 2;
    for (const std::unique_ptr<CharContour>& pContour : pOutline->GetContours()) {
        for (CharVertex& vertex : pContour->GetVertices()) {
            vertex.x -= centreX;
            vertex.y -= centreY;
        }
    }
    SetFireworkVector(FWFirework::kOffset, V3DVECTOR3(static_cast<float>(centreX), static_cast<float>(centreY), 0.0f));

    auto* const pGraph = dynamic_cast<FWFireworkGraph*>(m_pFirework.get());
    return pGraph && pGraph->BuildMesh(*pOutline);
}

const char* FWGlyphGraphBase::GetDialogName() const
{
    return "FWDialogGraph";
}

void FWGlyphGraphBase::MoveBy(int dx, int dy)
{
    const VRect rect = GetRect();
    SetRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

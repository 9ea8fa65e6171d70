/*
 * Builds one tessellator contour for each contour of the outline, empty ones included, so
 * positions in the two lists match.
 */
#include "TBFWEditorLib/mesh/GLUPolygon.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

bool GLUPolygon::Create(const CharOutline& outline)
{
    FW_ASSERT(m_aContours.empty());
    for (const auto& pContour : outline.GetContours()) {
        auto pGLUContour = std::make_unique<GLUContour>();
        pGLUContour->Create(*pContour);
        m_aContours.push_back(std::move(pGLUContour));
    }
    return true;
}

/*
 * Feeds the contours to the tessellator, which answers through Vertex, Combine and Error on this
 * object. Error only lowers a flag, and the flag is judged once the polygon has ended.
 */
#include "TBFWEditorLib/mesh/GLUTess.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/mesh/GLUPolygon.h"

namespace {

/// Vertices closer than this merge.
constexpr double kTolerance = 1.0;

} // namespace

bool GLUTess::Tessellate(GLUPolygon& polygon)
{
    if (polygon.GetContours().empty())
        return true;

    FW_ASSERT(!m_pTessObject);
    m_pTessObject = tess::Tessellator::Create();
    if (!m_pTessObject)
        return false;
    m_pTessObject->SetTolerance(kTolerance);

    m_bOk = true;
    m_pTessObject->BeginPolygon(*this);
    for (const auto& pContour : polygon.GetContours()) {
        m_pTessObject->BeginContour();
        // The vertex's own address goes in as its data and comes back through Vertex as a triangle
        // corner.
        for (GLUVertex& vertex : pContour->GetVertices())
            m_pTessObject->AddVertex(vertex.data(), &vertex);
        m_pTessObject->EndContour();
    }
    m_pTessObject->EndPolygon();
    m_pTessObject.reset();

    if (m_bOk)
        return true;
    m_aOutput.clear();
    m_aCombined.clear();
    return false;
}

void GLUTess::Vertex(void* pVertexData)
{
    m_aOutput.push_back(static_cast<const GLUVertex*>(pVertexData));
}

void* GLUTess::Combine(const std::array<double, 3>& position)
{
    // Each crossing point has its own allocation, so its address holds while the list grows.
    return m_aCombined.emplace_back(std::make_unique<GLUVertex>(position)).get();
}

void GLUTess::Error()
{
    m_bOk = false;
}

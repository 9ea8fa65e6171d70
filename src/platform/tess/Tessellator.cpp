/*
 * Puts the GLU polygon tessellator behind the Tessellator interface and passes what it makes to a
 * TessellationOutput. BeginPolygon hands the output's address to GLU as polygon data, and the
 * callbacks turn it back into the output that they report to. The calls must nest as GLU demands:
 * polygon, contour, vertices, end of contour, end of polygon.
 */
#include "platform/tess/Tessellator.h"

#include <GL/glu.h>

namespace tess {
namespace {

#ifdef CALLBACK
// GLU calls back with the platform's own calling convention, which the Windows headers name
// CALLBACK; elsewhere the macro is empty.
#define TESS_CALLBACK CALLBACK
#else
#define TESS_CALLBACK
#endif

using Callback = void(TESS_CALLBACK*)();

TessellationOutput& OutputOf(void* pPolygonData)
{
    // The cast holds only because BeginPolygon passes a TessellationOutput pointer; that output
    // must live until EndPolygon.
    return *static_cast<TessellationOutput*>(pPolygonData);
}

void TESS_CALLBACK OnVertex(void* pVertexData, void* pPolygonData)
{
    OutputOf(pPolygonData).Vertex(pVertexData);
}

// The sources and weights are dropped, so the output has only the position to make its vertex
// from. The pointer it returns comes back later through Vertex.
void TESS_CALLBACK OnCombine(GLdouble position[3], void* /*pSources*/[4], GLfloat /*weights*/[4], void** ppOutData,
                             void* pPolygonData)
{
    *ppOutData = OutputOf(pPolygonData).Combine({position[0], position[1], position[2]});
}

void TESS_CALLBACK OnError(GLenum /*error*/, void* pPolygonData)
{
    OutputOf(pPolygonData).Error();
}

void TESS_CALLBACK Ignore(void* /*pPolygonData*/) {}

void TESS_CALLBACK IgnoreBegin(GLenum /*type*/, void* /*pPolygonData*/) {}

void TESS_CALLBACK IgnoreEdgeFlag(GLboolean /*flag*/, void* /*pPolygonData*/) {}

class GluTessellator final : public Tessellator {
public:
    // Takes over the handle, which the destructor deletes.
    explicit GluTessellator(GLUtesselator* pTess) : m_pTess(pTess)
    {
        gluTessCallback(m_pTess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(OnError));
        gluTessCallback(m_pTess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(IgnoreBegin));
        gluTessCallback(m_pTess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(Ignore));
        gluTessCallback(m_pTess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
        gluTessCallback(m_pTess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
        // Asking for edge flags is what keeps the library from making fans and strips.
        gluTessCallback(m_pTess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(IgnoreEdgeFlag));
        // Inside two nested contours the winding number is 2 or 0, even either way, so the hole
        // stays empty whichever way they run.
        gluTessProperty(m_pTess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
        gluTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    }

    ~GluTessellator() override { gluDeleteTess(m_pTess); }

    void SetTolerance(double tolerance) override { gluTessProperty(m_pTess, GLU_TESS_TOLERANCE, tolerance); }
    void BeginPolygon(TessellationOutput& output) override { gluTessBeginPolygon(m_pTess, &output); }
    void BeginContour() override { gluTessBeginContour(m_pTess); }
    void AddVertex(double* pPosition, void* pVertexData) override { gluTessVertex(m_pTess, pPosition, pVertexData); }
    void EndContour() override { gluTessEndContour(m_pTess); }
    void EndPolygon() override { gluTessEndPolygon(m_pTess); }

private:
    GLUtesselator* m_pTess;
};

} // namespace

std::unique_ptr<Tessellator> Tessellator::Create()
{
    GLUtesselator* const pTess = gluNewTess();
    return pTess ? std::make_unique<GluTessellator>(pTess) : nullptr;
}

} // namespace tess

#pragma once

#include "TBFWEditorLib/mesh/GLUContour.h"
#include "platform/tess/Tessellator.h"

#include <memory>
#include <vector>

class GLUPolygon;

/// Cuts a polygon into triangles by the odd winding rule, so that the holes of letters and the overlaps of shapes
/// stay empty. The triangles point into the polygon's vertices, which must outlive them, and into vertices of its
/// own where edges cross.
class GLUTess : private tess::TessellationOutput {
public:
    virtual ~GLUTess() = default;

    /// False, with no triangles, when the tessellator cannot be made or fails.
    bool Tessellate(GLUPolygon& polygon);

    /// Three corners for each triangle.
    const std::vector<const GLUVertex*>& GetVertexList() const { return m_aOutput; }

private:
    void Vertex(void* pVertexData) override;
    void* Combine(const std::array<double, 3>& position) override;
    void Error() override;

    std::vector<const GLUVertex*> m_aOutput;
    std::vector<std::unique_ptr<GLUVertex>> m_aCombined;
    std::unique_ptr<tess::Tessellator> m_pTessObject;
    bool m_bOk = true;
};

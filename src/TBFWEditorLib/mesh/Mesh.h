#pragma once

#include "TBFWEditorLib/mesh/GLUContour.h"
#include "TBFWEditorLib/mesh/MeshRecord.h"
#include "foundation/math/V3DMatrix.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CharContour;
class CharOutline;
class GLUTess;

/// Triangles that share their vertices: the flat fill of a glyph, or the solid of an outline pushed back into z.
class Mesh {
public:
    using Triangle = std::array<std::int32_t, 3>;

    virtual ~Mesh() = default;

    /// From the tessellator's triangles, into an empty mesh. Equal vertices become one.
    bool Create(const GLUTess& tess);
    /// The same from three corners for each triangle.
    bool Create(std::span<const GLUVertex* const> corners);

    /// Turns every triangle to run counter-clockwise in the xy plane, with y up.
    void FixWinding();

    /// The walls of one contour between z = 0 and z = −depth, in the contour's own direction.
    bool AddSideWalls(const CharContour& contour, float depth);

    void Append(const Mesh& other);

    /// Becomes the front cap turned round, at z = −depth.
    bool MakeBackCap(const Mesh& front, float depth);

    void ComputeBounds();

    /// The transform that would move the centre to the point.
    void SetCentreTarget(float x, float y, float z);

    static void TransformVertices(std::vector<V3DVECTOR3>& vertices, const V3DMATRIX4& matrix);

    /// The solid of the outline with the given depth, walls first, then the front and the back cap. Centred on the
    /// origin when asked.
    bool BuildExtruded(const CharOutline& outline, const GLUTess& tess, float depth, bool bCentre);

    const std::vector<Triangle>& GetTriangles() const { return m_aryTriangles; }
    const std::vector<V3DVECTOR3>& GetVertices() const { return m_aryVertices; }
    const std::array<float, 6>& GetBounds() const { return m_aBounds; }
    const V3DVECTOR3& GetCentre() const { return m_vCentre; }
    const V3DMATRIX4& GetTransform() const { return m_matTransform; }

private:
    std::vector<Triangle> m_aryTriangles;
    std::vector<V3DVECTOR3> m_aryVertices;
    V3DVECTOR3 m_vCentre;
    V3DMATRIX4 m_matTransform;
    std::array<float, 6> m_aBounds{};
};

/// Copies the mesh into the record, reusing its arrays where they are large enough. 0.
int CopyMesh(MeshRecord& record, const Mesh& mesh);

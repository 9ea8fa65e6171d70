#pragma once

#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"
#include "gfx/core/GfxTexAnimation.h"
#include "gfx/render/GfxVertex.h"

#include <array>
#include <optional>

// The quad of one particle, for the particle systems and the physics particles alike.

class V3DViewport;

inline constexpr int kGfxQuadCorners = 4;
using GfxQuadCorners = std::array<V3DVECTOR3, kGfxQuadCorners>;
using GfxQuadCoords = std::array<GfxTexCoord, kGfxQuadCorners>;

/// The half sides of a particle, and where its centre lies from its position, in those.
struct GfxQuadShape {
    float fWidth = 1;
    float fHeight = 1;
    float fPivotX = 0;
    float fPivotY = 0;
};

/// Bottom left, top left, bottom right and top right of the cell at an offset.
GfxQuadCoords GfxColumnwiseCoords(const GfxTexAnimation& animation, const GfxTexCoord& offset);

/// Along two unit axes: (-x, +y), (+x, +y), (-x, -y), (+x, -y).
GfxQuadCorners GfxSpanQuad(const V3DVECTOR3& position, const V3DVECTOR3& xAxis, const V3DVECTOR3& yAxis,
                           const GfxQuadShape& shape);

/// The same in the x-y plane of an orientation.
GfxQuadCorners GfxOrientedQuad(const V3DVECTOR3& position, const V3DQUATERNION& orientation, const GfxQuadShape& shape);

/// Lays quads flat on the screen, at the size that they would have in the world. Make one for each fill.
class GfxScreenQuads {
public:
    struct Quad {
        GfxQuadCorners corners; ///< in pixels and depth, in the order of GfxColumnwiseCoords
        float fHalfWidth = 0;   ///< in pixels
        float fHalfHeight = 0;
    };

    explicit GfxScreenQuads(const V3DViewport& viewport);

    /// Nothing for a position before the near or behind the far plane.
    std::optional<Quad> Place(const V3DVECTOR3& position, float fAngle, const GfxQuadShape& shape) const;

    /// Also widens `bounds` by the corners' places in the world.
    void Write(const Quad& quad, V3DCOLOR color, const GfxQuadCoords& coords, V3DTLVERTEX* pVertices,
               V3DAABB& bounds) const;

private:
    V3DMATRIX4 m_matToScreen;
    V3DMATRIX4 m_matToWorld;
    V3DVECTOR3 m_vRight;
    V3DVECTOR3 m_vUp;
};

void GfxWriteQuad(const GfxQuadCorners& corners, int iPaletteIndex, V3DCOLOR color, const GfxQuadCoords& coords,
                  GfxVertex* pVertices);

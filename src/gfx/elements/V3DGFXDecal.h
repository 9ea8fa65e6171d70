#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/GfxScreenAnchor.h"

/// A textured patch: a quad in space, which may turn to the viewer or lie on the ground; a quad flat on the screen;
/// or two crossed quads.
class V3DGFXDecal : public GfxElementOf<V3DGFXDecal> {
public:
    enum PropertyId : int {
        kWidth = 100,
        kHeight,
        kRotFromView,
        kGroundNormalOnly,
        kNoWidthScale,
        kNoHeightScale,
        kOriginX,
        kOriginY,
        kZOffset,
        kMatchSurface,
        kYawEffect,
    };

    V3DGFXDecal(V3DGFXEx* pOwner, GfxElementType type);

    void Fields(Record& record) override;

    bool Start() override;
    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override { return kMaxCorners; }
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) override;
    int FillWarpBuffer(V3DViewport* pViewport, std::span<GfxWarpVertex> vertices) override;
    int FillWarpBuffer2D(V3DViewport* pViewport, std::span<GfxWarpVertex2D> vertices, float fInvWidth,
                         float fInvHeight) override;

private:
    friend GfxElementOf;

    static constexpr int kMaxGroundCells = 4;
    static constexpr int kMaxCorners = kMaxGroundCells * kMaxGroundCells * 4;

    struct Shape {
        float fHalfWidth = 0.5f;
        float fHalfHeight = 0.5f;
        bool bRotFromView = false;      ///< turns about its z axis to face the camera
        bool bGroundNormalOnly = false; ///< on the ground it only leans, and is not laid out as a grid
        bool bNoWidthScale = false;
        bool bNoHeightScale = false;
        float fOriginX = 0.5f; ///< from its left edge
        float fOriginY = 0.5f; ///< from its bottom edge
        float fZOffset = 0.0f;
        bool bMatchSurface = false; ///< is projected onto the ground
        float fMaxExtent = 0.0f;
        bool bYawEffect = false; ///< its grid on the ground turns with it
    };

    /// From its origin to its edges.
    struct Extents {
        float left, right, bottom, top;
    };

    struct Corner {
        V3DVECTOR3 pos;
        GfxTexCoord uv;
    };

    class Quads;

    using Row = GfxRow<V3DGFXDecal, Shape>;
    static std::span<const Row> Rows();
    void OldTexGridFields(Record& record);
    Extents GetExtents(float fKeyScale, float fEffectScale = 1.0f) const;
    bool LiesOnGround() const;
    V3DMATRIX4 GetGroundMatrix(const GFX_KEY_POINT& key) const;

    // These add their corners, and give the matrix that takes those into the world.
    V3DMATRIX4 BuildPatch(Quads& quads, const GFX_KEY_POINT& key, const V3DViewport& viewport) const;
    V3DMATRIX4 BuildCross(Quads& quads, const GFX_KEY_POINT& key) const;
    void BuildViewTurned(Quads& quads, const GFX_KEY_POINT& key, const V3DVECTOR3& eye) const;
    void BuildGroundGrid(Quads& quads, const GFX_KEY_POINT& key) const;

    std::optional<GfxScreenAnchor> Anchor(const GFX_KEY_POINT& key, const V3DViewport& viewport) const;
    std::array<Corner, 4> ScreenCorners(const GfxScreenAnchor& anchor, const Extents& extents) const;
    int FillInSpace(GfxVertex* pVertices, int iPaletteIndex, const GFX_KEY_POINT& key, const V3DViewport& viewport);
    int FillOnScreen(V3DTLVERTEX* pVertices, const GFX_KEY_POINT& key, const V3DViewport& viewport);
    void RenderOnSurface(V3DViewport* pViewport);

    Shape m_shape;
    std::vector<V3DVECTOR3> m_aSurfaceVertices; ///< room for the ground under it, made on first use
    std::vector<std::uint16_t> m_aSurfaceIndices;

    static constexpr auto kValues = &V3DGFXDecal::m_shape;
};

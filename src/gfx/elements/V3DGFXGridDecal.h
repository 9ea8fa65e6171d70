#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/GfxScreenAnchor.h"

struct GFX_GRID_POINT {
    V3DVECTOR3 vPos;
    V3DCOLOR color = kColorWhite;

    void Fields(Record& record);
};

/// A patch whose shape is a grid of freely placed, coloured points, in space or flat on the screen. The key point's
/// scale does not size it.
class V3DGFXGridDecal : public GfxElementOf<V3DGFXGridDecal> {
public:
    enum PropertyId : int { kColumns = 100, kRows, kGridSize, kZOffset };

    V3DGFXGridDecal(V3DGFXEx* pOwner, GfxElementType type);

    /// New counts lay the points out anew; a new size moves them.
    void Properties(GfxPropertyAccess& access) override;

    bool Start() override;
    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override;
    int FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport) override;
    int FillWarpBuffer(V3DViewport* pViewport, std::span<GfxWarpVertex> vertices) override;
    int FillWarpBuffer2D(V3DViewport* pViewport, std::span<GfxWarpVertex2D> vertices, float fInvWidth,
                         float fInvHeight) override;

    /// Row after row, from the top.
    std::span<GFX_GRID_POINT> GetPoints() { return m_grid.aPoints; }

private:
    friend GfxElementOf;

    struct Grid {
        int iColumns = 4;
        int iRows = 4;
        float fSize = 0.5f;
        float fZOffset = 0.0f;
        std::vector<GFX_GRID_POINT> aPoints; ///< none when the counts are of no use
    };

    using Row = GfxRow<V3DGFXGridDecal, Grid>;
    static std::span<const Row> Rows();
    void PointFields(Record& record);

    void Rebuild();
    void LayOut();
    void Rescale(float fOldSize);

    /// Visits the four corners of each cell, with their texture coordinates, and gives their number.
    template <class Visitor>
    int ForEachCorner(Visitor visit);
    std::optional<GfxScreenAnchor> Anchor(const GFX_KEY_POINT& key, const V3DViewport& viewport) const;
    V3DVECTOR3 PlaceOnScreen(const GFX_GRID_POINT& point, const GfxScreenAnchor& anchor, const V3DViewport& viewport);

    Grid m_grid;

    static constexpr auto kValues = &V3DGFXGridDecal::m_grid;
};

/*
 * Draws a textured patch by one of three routes that Render picks between: projected onto the
 * ground at once, queued for warping, or queued in a slot. The Fill methods build the corners of a
 * queued patch and return how many vertices they wrote, zero when there is nothing to show.
 * Patches in space collect corners in a Quads and pair them with a matrix into the world, while
 * patches on the screen go through an anchor in pixels. Start must choose the vertex format by the
 * same type test as FillVertexBuffer, which casts the buffer to that layout.
 */
#include "gfx/elements/V3DGFXDecal.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/GfxMath.h"
#include "gfx/elements/GfxScreenWarp.h"
#include "gfx/resources/GfxResMan.h"

#include <algorithm>

namespace {

/// The first version of text files that has each line.
enum FirstVersion : std::uint32_t {
    kWithTexGridInHeader = 9,
    kWithGroundNormalOnly = 26,
    kWithOrigin = 36,
    kWithZOffset = 42,
    kWithMatchSurface = 54,
    kWithMaxExtent = 55,
    kWithYawEffect = 61,
};

constexpr float kGroundCellSize = 2.0f;
constexpr float kGroundClearance = 0.2f;
/// The ground that a projected patch needs, however it is turned, by its longer half side.
constexpr float kSurfaceReach = 1.5f;

} // namespace

/// The corners of its quads: top left, top right, bottom left and bottom right of each.
class V3DGFXDecal::Quads {
public:
    // Does not check for room: callers must stay within kMaxCorners, which is 64, the full 4 by 4
    // cells of the ground grid.
    void Add(const std::array<Corner, 4>& quad)
    {
        std::ranges::copy(quad, m_aCorners.begin() + m_nCorners);
        m_nCorners += quad.size();
    }

    /// A rectangle with the whole of the present cell on it.
    void Add(const GfxTexAnimation& cell, const V3DVECTOR3& topLeft, const V3DVECTOR3& across, const V3DVECTOR3& down)
    {
        Add({{{topLeft, cell.Map(0, 0)},
              {topLeft + across, cell.Map(1, 0)},
              {topLeft + down, cell.Map(0, 1)},
              {topLeft + across + down, cell.Map(1, 1)}}});
    }

    std::span<const Corner> GetCorners() const { return std::span(m_aCorners).first(m_nCorners); }

private:
    std::array<Corner, kMaxCorners> m_aCorners;
    std::size_t m_nCorners = 0;
};

V3DGFXDecal::V3DGFXDecal(V3DGFXEx* pOwner, GfxElementType type) : GfxElementOf(pOwner, type)
{
    m_settings.bWarpOnScreen = type == GfxElementType::Decal2D;
}

std::span<const V3DGFXDecal::Row> V3DGFXDecal::Rows()
{
    constexpr GfxShown kWhole = GfxScaled(2.0f); // it keeps half of each side
    static constexpr Row kTable[] = {
        {"Width", kWidth, "宽度", &Shape::fHalfWidth, kWhole},
        {"Height", kHeight, "高度", &Shape::fHalfHeight, kWhole},
        {&V3DGFXDecal::OldTexGridFields},
        {"RotFromView", kRotFromView, "是否随视角偏转", &Shape::bRotFromView},
        {"GrndNormOnly", kGroundNormalOnly, "仅随地面倾斜", &Shape::bGroundNormalOnly,
         GfxBinaryOrSince(kWithGroundNormalOnly)},
        // The file keeps each pair under one key, written twice.
        {"NoScale", kNoWidthScale, "宽度比例不变", &Shape::bNoWidthScale, GfxBinaryOrSince(kWithOrigin)},
        {"NoScale", kNoHeightScale, "高度比例不变", &Shape::bNoHeightScale, GfxBinaryOrSince(kWithOrigin)},
        {"OrgPt", kOriginX, "原点宽度比例", &Shape::fOriginX, GfxBinaryOrSince(kWithOrigin)},
        {"OrgPt", kOriginY, "原点高度比例", &Shape::fOriginY, GfxBinaryOrSince(kWithOrigin)},
        {"ZOffset", kZOffset, "距视点偏移", &Shape::fZOffset, GfxBinaryOrSince(kWithZOffset)},
        // The editor offers it with the other ways of lying on the ground.
        {"MatchSurface", kMatchSurface, "紧贴地面", &Shape::bMatchSurface, GfxTextSince(kWithMatchSurface),
         GfxListedAfter{kGroundNormalOnly}},
        {"MaxExtent", kGfxNoProperty, kGfxUnlisted, &Shape::fMaxExtent, GfxTextSince(kWithMaxExtent)},
        {"YawEffect", kYawEffect, "运用地面法向时方向有效", &Shape::bYawEffect, GfxTextSince(kWithYawEffect)},
    };
    return kTable;
}

void V3DGFXDecal::Fields(Record& record)
{
    GfxElementOf::Fields(record);
    // This has to follow the base call, which reads the half sides. A file without the line leaves
    // the default of zero, and the extent is then derived: half sides of 2 and 1 give 1.5 * 2 = 3.
    if (record.IsReading() && m_shape.fMaxExtent == 0.0f)
        m_shape.fMaxExtent = kSurfaceReach * std::max(m_shape.fHalfWidth, m_shape.fHalfHeight);
}

/// Before the header had them, each patch kept its texture's grid, with the frames' interval in steps of 50 ms.
void V3DGFXDecal::OldTexGridFields(Record& record)
{
    if (record.BinaryOrSince(kWithTexGridInHeader))
        return;
    constexpr std::uint32_t kMsPerFrame = 50;
    // Whole steps only: 120 ms is written as 2, which reads back as 100 ms. Writing leaves the
    // interval in memory as it was.
    std::uint32_t frames = m_texAnimation.dwIntervalMs / kMsPerFrame;
    record.Field("TexRow", m_texAnimation.iRows);
    record.Field("TexCol", m_texAnimation.iColumns);
    record.Line("TexInterval: %d", frames);
    // Reading has replaced the grid and the frame count, so the interval and the animation steps
    // must be renewed.
    if (record.IsReading()) {
        m_texAnimation.dwIntervalMs = frames * kMsPerFrame;
        UpdateTexAnimSteps();
    }
}

bool V3DGFXDecal::Start()
{
    if (m_bStarted)
        return true;
    // A projected patch is drawn directly by RenderOnSurface and not queued in a slot, so it needs
    // only its texture.
    if (m_shape.bMatchSurface)
        LoadTexture();
    else
        RegisterSlot(GetType() == GfxElementType::Decal2D ? kGfxScreenFormat : GfxVertex::kFormat, GfxPrimitive::Quads);
    return V3DGFXElement::Start();
}

bool V3DGFXDecal::Render(V3DViewport* pViewport)
{
    if (!IsShowing())
        return true;
    // Projection comes first, so a patch with both settings is projected and not warped.
    if (m_shape.bMatchSurface)
        RenderOnSurface(pViewport);
    else if (m_settings.bWarp)
        QueueForWarp();
    else
        QueueInSlot();
    return true;
}

V3DGFXDecal::Extents V3DGFXDecal::GetExtents(float fKeyScale, float fEffectScale) const
{
    // Key scale can be switched off for each side, the effect's scale cannot. With a half width of
    // 0.5, a key scale of 2 and an origin of 0.25, the width is 2, so left is 0.5 and right 1.5.
    // The effect scale stays 1 for callers that apply it elsewhere, as the screen anchor does in
    // its pixels per unit.
    const float width = 2.0f * m_shape.fHalfWidth * fEffectScale * (m_shape.bNoWidthScale ? 1.0f : fKeyScale);
    const float height = 2.0f * m_shape.fHalfHeight * fEffectScale * (m_shape.bNoHeightScale ? 1.0f : fKeyScale);
    const float left = width * m_shape.fOriginX;
    const float bottom = height * m_shape.fOriginY;
    return {left, width - left, bottom, height - bottom};
}

bool V3DGFXDecal::LiesOnGround() const
{
    return m_settings.bMatchGround && !m_shape.bGroundNormalOnly && m_pOwner->HasGroundElements()
           && m_pOwner->GetPlacement().IsNearGround();
}

/// Lays the patch's plane onto the ground.
V3DMATRIX4 V3DGFXDecal::GetGroundMatrix(const GFX_KEY_POINT& key) const
{
    const V3DVECTOR3 position = key.vPos * m_pOwner->GetTransformMatrix();
    if (!m_shape.bYawEffect)
        return V3DMatrixFromAxes(position, g_vAxisX, g_vAxisZ, -g_vAxisY);

    V3DQUATERNION dir = GetParentDir() * key.qDir;
    // Adds the rotation that brings the z axis upright. It is applied after the direction itself,
    // so the element's spin about that axis survives as its heading on the ground. When no such
    // rotation is given, the identity leaves the direction unchanged.
    dir = GfxRotationBetween(V3DRotateVector(g_vAxisZ, dir), g_vAxisY).value_or(V3DQUATERNION()) * dir;
    dir.Normalize();
    return QuatToMatrix(dir, position);
}

V3DMATRIX4 V3DGFXDecal::BuildPatch(Quads& quads, const GFX_KEY_POINT& key, const V3DViewport& viewport) const
{
    // View turning wins over lying on the ground. Both of these builders already give world
    // positions, hence the identity matrix; they also take the effect's scale into their extents,
    // since no later matrix will apply it.
    if (m_shape.bRotFromView) {
        BuildViewTurned(quads, key, viewport.GetCamera()->GetPos());
        return g_matIdentity;
    }
    if (LiesOnGround()) {
        BuildGroundGrid(quads, key);
        return g_matIdentity;
    }
    const auto [left, right, bottom, top] = GetExtents(key.fScale);
    quads.Add(m_texAnimation, {-left, top, 0.0f}, g_vAxisX * (left + right), g_vAxisY * -(bottom + top));
    return GetWorldMatrix(key);
}

V3DMATRIX4 V3DGFXDecal::BuildCross(Quads& quads, const GFX_KEY_POINT& key) const
{
    // Crossed quads are centred on the key point: the origin ratios and the switches against key
    // scaling play no part here.
    const V3DVECTOR3 up = g_vAxisY * (m_shape.fHalfHeight * key.fScale);
    for (const V3DVECTOR3& axis : {g_vAxisX, -g_vAxisZ}) {
        const V3DVECTOR3 side = axis * (m_shape.fHalfWidth * key.fScale);
        quads.Add(m_texAnimation, up - side, side * 2.0f, up * -2.0f);
    }
    return GetWorldMatrix(key);
}

void V3DGFXDecal::BuildViewTurned(Quads& quads, const GFX_KEY_POINT& key, const V3DVECTOR3& eye) const
{
    const auto [left, right, bottom, top] = GetExtents(key.fScale, m_pOwner->GetCurScale());
    const V3DVECTOR3 position = key.vPos * GetParentMatrix();
    const V3DVECTOR3 axis = V3DRotateVector(g_vAxisZ, GetParentDir() * key.qDir);
    // Perpendicular to both the patch's axis and the line from the eye, so the patch turns only
    // about its axis, and shows as much of its face as that allows.
    V3DVECTOR3 side = V3DCrossProduct(position - eye, axis);
    side.Normalize();

    const auto corner = [&](float along, float across, float s, float t) {
        return Corner{position + axis * along + side * across, m_texAnimation.Map(s, t)};
    };
    // In texture terms the order is bottom left, top left, bottom right, top right. It differs
    // from the order given for Quads but zigzags in the same way, so the four corners still form
    // one whole quad.
    quads.Add({corner(-bottom, right, 0, 1), corner(top, right, 0, 0), corner(-bottom, -left, 1, 1),
               corner(top, -left, 1, 0)});
}

void V3DGFXDecal::BuildGroundGrid(Quads& quads, const GFX_KEY_POINT& key) const
{
    const Extents extents = GetExtents(key.fScale, m_pOwner->GetCurScale());
    const auto cellsIn = [](float length) {
        // A side of 5 units gives 2 cells, one of 1 unit is raised to 1 and one of 20 is cut to 4.
        // The upper limit is what keeps the grid within the room of Quads.
        return std::clamp(GfxTruncate(length / kGroundCellSize), 1, kMaxGroundCells);
    };
    const int rows = cellsIn(extents.bottom + extents.top);
    const int columns = cellsIn(extents.left + extents.right);
    const V3DMATRIX4 toGround = GetGroundMatrix(key);

    const auto point = [&](int row, int column) {
        const float s = static_cast<float>(column) / static_cast<float>(columns);
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        V3DVECTOR3 position =
            V3DVECTOR3(V3DLerp(-extents.left, extents.right, s), V3DLerp(extents.top, -extents.bottom, t), 0.0f)
            * toGround;
        // The height from the matrix is replaced by that of the ground under each corner, which
        // lets the patch bend over slopes.
        position.y = GfxGetGroundHeight(position) + kGroundClearance;
        return Corner{position, m_texAnimation.Map(s, t)};
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            quads.Add({point(row, column), point(row, column + 1), point(row + 1, column), point(row + 1, column + 1)});
    }
}

std::optional<GfxScreenAnchor> V3DGFXDecal::Anchor(const GFX_KEY_POINT& key, const V3DViewport& viewport) const
{
    // With the depth setting on, the point keeps its own depth; otherwise it is pulled towards the
    // camera by the z offset, multiplied by the effect's scale.
    return GfxScreenAnchor::Project(viewport, key.vPos * GetParentMatrix(), m_pOwner->GetCurScale(), key.fRad2D,
                                    m_settings.bZEnable ? std::nullopt : std::optional(m_shape.fZOffset));
}

// The screen's y points down, so the extent called top lies below the anchor.
std::array<V3DGFXDecal::Corner, 4> V3DGFXDecal::ScreenCorners(const GfxScreenAnchor& anchor,
                                                              const Extents& extents) const
{
    return {{{anchor.ToScreen(-extents.left, extents.top), m_texAnimation.Map(0, 1)},
             {anchor.ToScreen(extents.right, extents.top), m_texAnimation.Map(1, 1)},
             {anchor.ToScreen(-extents.left, -extents.bottom), m_texAnimation.Map(0, 0)},
             {anchor.ToScreen(extents.right, -extents.bottom), m_texAnimation.Map(1, 0)}}};
}

int V3DGFXDecal::FillVertexBuffer(void* pVertices, int iPaletteIndex, V3DViewport* pViewport)
{
    std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    const std::optional<V3DCOLOR> color = key ? FadedByEffect(key->color) : std::nullopt;
    // Leaving here keeps the bounds of the last fill, because they are cleared only below.
    if (!color)
        return 0;

    key->color = *color;
    m_aabb.Clear();
    if (GetType() == GfxElementType::Decal2D)
        return FillOnScreen(static_cast<V3DTLVERTEX*>(pVertices), *key, *pViewport);
    return FillInSpace(static_cast<GfxVertex*>(pVertices), iPaletteIndex, *key, *pViewport);
}

int V3DGFXDecal::FillInSpace(GfxVertex* pVertices, int iPaletteIndex, const GFX_KEY_POINT& key,
                             const V3DViewport& viewport)
{
    Quads quads;
    const V3DMATRIX4 world =
        GetType() == GfxElementType::DecalCross ? BuildCross(quads, key) : BuildPatch(quads, key, viewport);
    // The vertices keep the builder's coordinates and name their matrix by palette index, so the
    // matrix must be stored at that same index.
    LoadPaletteMatrix(iPaletteIndex, world);
    for (const auto& [pos, uv] : quads.GetCorners()) {
        *pVertices++ = {pos, static_cast<std::uint32_t>(iPaletteIndex), key.color, kColorBlack, uv.u, uv.v};
        m_aabb.AddVertex(pos * world);
    }
    return static_cast<int>(quads.GetCorners().size());
}

int V3DGFXDecal::FillOnScreen(V3DTLVERTEX* pVertices, const GFX_KEY_POINT& key, const V3DViewport& viewport)
{
    const std::optional<GfxScreenAnchor> anchor = Anchor(key, viewport);
    if (!anchor)
        return 0;

    const std::array<Corner, 4> corners = ScreenCorners(*anchor, GetExtents(key.fScale));
    for (const auto& [pos, uv] : corners) {
        *pVertices++ = {pos, 1.0f, key.color, kColorBlack, uv.u, uv.v};
        V3DVECTOR3 inWorld;
        // The bounds are kept in the world, so each pixel is taken back through the viewport.
        viewport.InvTransform(pos, inWorld);
        m_aabb.AddVertex(inWorld);
    }
    return static_cast<int>(corners.size());
}

int V3DGFXDecal::FillWarpBuffer(V3DViewport* pViewport, std::span<GfxWarpVertex> vertices)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    if (!key)
        return 0;

    Quads quads;
    const V3DMATRIX4 world = BuildPatch(quads, *key, *pViewport);
    if (quads.GetCorners().size() > vertices.size())
        return 0;
    // Full opacity gives 0.5 and half of it 0.25. These vertices carry no palette index, so their
    // positions are moved into the world here.
    const float strength = kGfxStrongestWarp * GetOpacity(*key);
    std::ranges::transform(quads.GetCorners(), vertices.begin(), [&](const Corner& corner) {
        return GfxWarpVertex{corner.pos * world, corner.uv.u, corner.uv.v, 0.0f, 0.0f, strength, strength};
    });
    return static_cast<int>(quads.GetCorners().size());
}

int V3DGFXDecal::FillWarpBuffer2D(V3DViewport* pViewport, std::span<GfxWarpVertex2D> vertices, float fInvWidth,
                                  float fInvHeight)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    const std::optional<GfxScreenAnchor> anchor = key ? Anchor(*key, *pViewport) : std::nullopt;
    // An empty anchor covers both cases, no key and a point outside the depth range, so the key
    // may be read below.
    if (!anchor)
        return 0;

    const Extents extents = GetExtents(key->fScale);
    const std::array<Corner, 4> corners = ScreenCorners(*anchor, extents);
    // Measure is given half sides. At 100 pixels per unit a patch 2 units wide reaches 100 pixels;
    // on a screen 1000 wide, if the height's share is no greater, the horizontal strength at full
    // opacity is 0.1 * 0.96 = 0.096.
    const std::optional<GfxScreenWarp> warp = GfxScreenWarp::Measure(
        anchor->GetPixelsPerUnit() * (extents.left + extents.right) / 2,
        anchor->GetPixelsPerUnit() * (extents.bottom + extents.top) / 2, fInvWidth, fInvHeight, GetOpacity(*key));
    if (!warp || corners.size() > vertices.size())
        return 0;

    std::ranges::transform(corners, vertices.begin(),
                           [&](const Corner& corner) { return warp->MakeVertex(corner.pos, corner.uv); });
    return static_cast<int>(corners.size());
}

void V3DGFXDecal::RenderOnSurface(V3DViewport* pViewport)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    if (!key)
        return;

    const float scale = m_pOwner->GetScaleFactor() * key->fScale;
    const float halfWidth = m_shape.fHalfWidth * scale;
    const float halfLength = m_shape.fHalfHeight * scale;
    // A square with half sides of 1 has its corners 1.41 from the centre, so a reach of 1.5 covers
    // it at every angle.
    const float reach = kSurfaceReach * std::max(halfWidth, halfLength);
    const V3DVECTOR3 center = key->vPos * m_pOwner->GetTransformMatrix();
    m_aabb = V3DAABB::FromCenterExts(center, {reach, 0.0f, reach});
    // Grows to the largest reach drawn so far and is not lowered when the key scale shrinks.
    m_shape.fMaxExtent = std::max(m_shape.fMaxExtent, reach);

    // Sized for the most the surface renderer allows, so that later calls reuse the same memory.
    m_aSurfaceVertices.resize(GfxDecalSurfaceRender::kMaxVertices);
    m_aSurfaceIndices.resize(GfxDecalSurfaceRender::kMaxIndices);
    std::span<V3DVECTOR3> vertices = m_aSurfaceVertices;
    std::span<std::uint16_t> indices = m_aSurfaceIndices;
    if (GfxGetGroundQuad(center, reach, vertices, indices)) {
        GetGfxResMan()->GetSurfaceRender().Render(
            pViewport, vertices, indices,
            {center, halfWidth, halfLength, reach, key->fRad2D, GetTexture(), m_settings.blend, key->color});
    }
}

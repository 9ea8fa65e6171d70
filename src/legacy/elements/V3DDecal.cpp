/*
 * Draws a textured quad by one of two paths, picked in Init. With the engine's collector, Render
 * pushes the quad under the slot that ChangeTexture registered; otherwise it fills the decal's own
 * stream and draws at once. Both paths take their corners from UpdateVertices, which places,
 * sizes, culls and colours them anew for each Render. While m_pDevice is null, ChangeTexture and
 * Render report success and do nothing, so Init has to come first.
 */
#include "legacy/elements/V3DDecal.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngineHooks.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "legacy/common/LegacyTexture.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kIndices[] = {0, 1, 2, 1, 3, 2};
constexpr int kIndexCount = std::size(kIndices);
constexpr int kVertCount = 4;

} // namespace

bool V3DDecal::Init(Kind kind, V3DDevice* pDevice, const char* szTexture, bool bNoCollector)
{
    if (V3DIsServer() || !pDevice)
        return true;

    Release();
    m_pDevice = pDevice;
    m_eKind = kind;
    m_vPos = {};
    // Settled before ChangeTexture runs, which registers a slot just when this is set.
    m_bCollect = !bNoCollector && UsesVertexCollector(*pDevice);
    if (!m_bCollect
        && !(m_stream.Init(pDevice, V3DVT_SCREEN_COLOR_TEX1, kVertCount, kIndexCount, 0, V3DSTRM_STATIC)
             && m_stream.SetIndices(kIndices, kIndexCount)))
        return V3DFail("V3DDecal::Init(), Failed to initialize stream!");
    return ChangeTexture(szTexture);
}

void V3DDecal::Release()
{
    m_stream.Release();
    m_pTexture.reset();
    m_pSlot = nullptr;
    m_pDevice = nullptr;
}

bool V3DDecal::ChangeTexture(const char* szTexture)
{
    if (!m_pDevice)
        return true;
    if (!LoadLegacyTexture(*m_pDevice, szTexture, m_pTexture))
        return false;
    if (!m_bCollect)
        return true;

    V3DVertexCollector& collector = *m_pDevice->GetV3DEngine()->GetVertexCollector();
    m_pSlot = collector.RegisterTexture(V3DVT_SCREEN_COLOR_TEX1, m_pTexture.get(), nullptr, &m_blend);
    return m_pSlot != nullptr;
}

bool V3DDecal::Render(V3DViewport* pViewport, bool bCheckVisible)
{
    if (!m_pDevice)
        return true;

    V3DEngine& engine = *m_pDevice->GetV3DEngine();
    // Tests the middle alone. Screen decals skip it, since their m_vPos holds pixels and not a
    // point of the scene.
    if (bCheckVisible && m_eKind != Kind::Screen && engine.GetVisibility()
        && !engine.GetVisibility()->IsVisible(m_vPos))
        return true;
    const std::optional<Quad> quad = UpdateVertices(*pViewport);
    if (!quad)
        return true;

    if (m_bCollect) {
        return engine.GetVertexCollector()->PushVertices(m_pSlot, V3DVT_SCREEN_COLOR_TEX1, quad->data(), kVertCount,
                                                         kIndices, kIndexCount);
    }
    // Both scopes live until the function returns, so they span the draw in the return expression.
    const ScopedRenderState lighting(*m_pDevice, gpu::RenderState::Lighting, false);
    const ScopedBlend blend(*m_pDevice, m_blend);
    return m_stream.SetVerts(quad->data(), kVertCount)
           && DrawTriangles(*m_pDevice, m_stream, m_pTexture.get(), kVertCount, kIndexCount);
}

std::optional<V3DDecal::Quad> V3DDecal::UpdateVertices(const V3DViewport& viewport) const
{
    const gpu::Viewport& area = viewport.GetParam();
    const V3DVECTOR3 vOrigin(static_cast<float>(area.x), static_cast<float>(area.y), 0);

    V3DVECTOR3 vCenter = vOrigin + V3DVECTOR3(m_vPos.x, m_vPos.y, 0);
    if (m_eKind != Kind::Screen && viewport.Transform(m_vPos, vCenter))
        return std::nullopt;
    const Size size = m_eKind == Kind::World ? ProjectSize(viewport, vCenter) : m_size;

    const V3DVECTOR3 vWithin = vCenter - vOrigin;
    // Sizes are half sizes: with a half width of 10, a centre at x = -5 still reaches the
    // viewport, and one at -11 is dropped.
    if (vWithin.x + size.fWidth < 0 || vWithin.x - size.fWidth > static_cast<float>(area.width)
        || vWithin.y + size.fHeight < 0 || vWithin.y - size.fHeight > static_cast<float>(area.height))
        return std::nullopt;

    Quad quad = ScreenQuad(vCenter, size.fWidth, size.fHeight, m_fRotation);
    for (V3DTLVERTEX& vertex : quad) {
        vertex.diffuse = m_color;
        m_grid.MapToCell(vertex);
    }
    return quad;
}

// Projects the corner that lies m_size along the camera's right and up axes, and takes its pixel
// distance from the centre as the half size. A centre at (100, 100) and a corner at (120, 90) give
// 20 by 10.
V3DDecal::Size V3DDecal::ProjectSize(const V3DViewport& viewport, const V3DVECTOR3& vCenter) const
{
    const V3DCameraBase& camera = *viewport.GetCamera();
    V3DVECTOR3 vCorner;
    viewport.Transform(m_vPos + camera.GetRight() * m_size.fWidth + camera.GetUp() * m_size.fHeight, vCorner);
    const V3DVECTOR3 vSize = V3DVecAbs(vCorner - vCenter);
    // The upper limit is applied last, so it wins if the two limits cross.
    return {std::min(std::max(vSize.x, m_least.fWidth), m_most.fWidth),
            std::min(std::max(vSize.y, m_least.fHeight), m_most.fHeight)};
}

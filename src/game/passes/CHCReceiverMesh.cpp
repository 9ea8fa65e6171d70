/*
 * Gathers the triangles under one shadow or spot in two lists and uploads them into a stream of
 * fixed size. Clear comes first, then the terrain, then the scene's meshes behind it, then Upload,
 * and only then a full draw. The terrain's own counts are kept so that it can also be drawn alone.
 */
#include "game/passes/CHCReceiverMesh.h"

#include "engine/device/V3DDevice.h"
#include "game/passes/PassTools.h"

#include <algorithm>

namespace {

constexpr int kCornersOfFace = 3;

/// How far a shadow is thrown, in lengths of the light's direction.
constexpr float kReach = 50;

} // namespace

bool CHCReceiverMesh::CreateStream(V3DDevice& device, int iMaxVertices, int iMaxFaces)
{
    m_stream.Release();
    return Require(m_stream.Init(&device, sizeof(Vertex), gpu::kVertexXYZ | gpu::kVertexDiffuse, iMaxVertices,
                                 iMaxFaces * kCornersOfFace, V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL),
                   "CHCShadowRender::CreateStream(), fail to create stream!");
}

void CHCReceiverMesh::Clear()
{
    m_aVertices.clear();
    m_aIndices.clear();
    m_iTerrainVertices = m_iTerrainFaces = 0;
}

bool CHCReceiverMesh::AddTerrain(CHCShadowTerrain& terrain, const CHCShadowCaster& caster, const V3DVECTOR3& vLightDir)
{
    constexpr float kFewestCells = 6;
    // The grid's side follows the length of the box's extents: 10.7 gives 10 cells, and 4 is
    // raised to 6.
    const float fSize = caster.box.Extents.Magnitude();
    const float fSide = std::max(kFewestCells, std::trunc(fSize));
    // Compared as floats before the cast, so a huge box is refused and cannot overflow an int.
    // With room for 12288 indices, 45 cells a side need 12150 and fit, while 46 need 12696.
    if ((fSide + 1) * (fSide + 1) > static_cast<float>(m_stream.GetVertCount())
        || fSide * fSide * kQuadIndices > static_cast<float>(m_stream.GetIndexCount()))
        return false;

    // The ray starts one length of the direction before the caster's centre. Missing the ground is
    // no failure, since scene meshes may still catch the shadow.
    const auto hit = terrain.RayTrace(caster.vCenter - vLightDir, vLightDir * kReach);
    if (!hit)
        return true;

    const int iSide = static_cast<int>(fSide);
    m_aNewPositions.resize((iSide + 1) * (iSide + 1));
    m_aNewIndices.resize(iSide * iSide * kQuadIndices);
    // The shadow pales with the distance to the ground, but a large caster counts as nearer.
    if (const auto cells = terrain.GetFacesOfArea(hit->vPoint, iSide, m_aNewPositions, m_aNewIndices))
        AddGrid(*cells, V3DClampChannel((fSize / kReach + 1 - hit->fFraction) * kColorChannelMax));
    return true;
}

// The strength becomes the alpha of the inner corners. A caster of size 5 whose ray hits halfway
// gets (0.1 + 1 - 0.5) * 255 = 153.
void CHCReceiverMesh::AddGrid(const CHCShadowTerrain::Cells& cells, int iStrength)
{
    constexpr V3DVECTOR3 kAboveGround{0, 0.02f, 0};
    for (int row = 0; row <= cells.iRows; ++row) {
        for (int column = 0; column <= cells.iColumns; ++column) {
            // Clear at the border, so that nothing ends in a hard edge.
            const bool bInner = row > 0 && row < cells.iRows && column > 0 && column < cells.iColumns;
            // The list's own size serves as the index of the corner, which holds only if the list
            // was empty before.
            m_aVertices.push_back({m_aNewPositions[m_aVertices.size()] + kAboveGround,
                                   V3DColorWithAlpha(kColorWhite, bInner ? iStrength : 0)});
        }
    }
    m_iTerrainVertices = static_cast<int>(m_aVertices.size());
    m_iTerrainFaces = cells.iColumns * cells.iRows * kQuadTriangles;
    // At the terrain's edge fewer cells come back than there was room for, so only the indices in
    // use are taken.
    m_aIndices.assign(m_aNewIndices.begin(), m_aNewIndices.begin() + m_iTerrainFaces * kCornersOfFace);
}

void CHCReceiverMesh::AddSceneMeshes(CHCSceneMeshCollector& meshes, const V3DCameraBase& camera,
                                     const V3DVECTOR3& vStart, const V3DVECTOR3& vExtents, const V3DVECTOR3& vLightDir)
{
    constexpr float kWidening = 5;
    // The terrain has left its corners here, and the collector expects empty lists.
    m_aNewPositions.clear();
    m_aNewIndices.clear();
    meshes.GetReceivers(
        {vStart + g_vAxisY * vExtents.y, vLightDir * kReach, vExtents.x * kWidening, vExtents.y * kWidening}, camera,
        m_aNewPositions, m_aNewIndices);
    if (std::ssize(m_aVertices) + std::ssize(m_aNewPositions) > m_stream.GetVertCount()
        || std::ssize(m_aIndices) + std::ssize(m_aNewIndices) > m_stream.GetIndexCount())
        return;

    // This has to run before the vertices are added, while the size is still the place of the
    // first new one. After a 6 by 6 grid with 49 corners, index 0 becomes 49.
    for (const std::uint16_t index : m_aNewIndices)
        m_aIndices.push_back(static_cast<std::uint16_t>(index + m_aVertices.size()));
    for (const V3DVECTOR3& vPos : m_aNewPositions)
        m_aVertices.push_back({vPos, kColorWhite});
}

bool CHCReceiverMesh::Upload()
{
    return !m_aVertices.empty() && !m_aIndices.empty()
           && m_stream.SetVerts(m_aVertices.data(), static_cast<int>(m_aVertices.size()))
           && m_stream.SetIndices(m_aIndices.data(), static_cast<int>(m_aIndices.size()));
}

void CHCReceiverMesh::DrawTerrainPart(V3DDevice& device)
{
    // Works because the terrain's vertices and faces stand first in both lists.
    if (m_iTerrainFaces > 0 && m_stream.Appear())
        device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, m_iTerrainVertices, 0, m_iTerrainFaces);
}

void CHCReceiverMesh::Draw(V3DDevice& device)
{
    // The counts come from the lists, so they must not change between Upload and this call.
    if (m_stream.Appear(0, false)) {
        device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, static_cast<int>(m_aVertices.size()), 0,
                                    static_cast<int>(m_aIndices.size()) / kCornersOfFace);
    }
}

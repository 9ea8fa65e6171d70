/*
 * Spreads particles over a triangle mesh in proportion to area, so that large triangles receive
 * more of them. The mesh comes from the reference model, loaded after reading or a property
 * change, or directly through SetMesh. Both ways end in SetMesh, which stores corners, normal and
 * share of the area for each usable triangle. PlaceParticle then picks a triangle by its share, a
 * point within it, and an orientation and direction that may follow the normal.
 */
#include "gfx/particles/emitters/V3DGFXMultiPlaneEmitter.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/frame/V3DMesh.h"
#include "gfx/elements/strips/GfxStripMath.h"
#include "gfx/particles/GfxRandom.h"
#include "gfx/resources/GfxParticlePool.h"
#include "legacy/model/V3DMoxMan.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithRefModel = 51;
constexpr std::uint32_t kFirstVersionWithNormals = 52;
constexpr float kLeastArea = 0.001f;

} // namespace

std::span<const V3DGFXMultiPlaneEmitter::Row> V3DGFXMultiPlaneEmitter::Rows()
{
    using Self = V3DGFXMultiPlaneEmitter;
    static constexpr Row kTable[] = {
        {"RefModel", kRefModel, "参考模型", &Self::m_strRefModel, GfxShownAs(GfxValueType::FramePath),
         GfxSince(kFirstVersionWithRefModel)},
        {"UseNormal", kUseNormal, "使用法向", &Self::m_bUseNormal, GfxSince(kFirstVersionWithNormals)},
        {"PerpToNormal", kPerpToNormal, "垂直于法向", &Self::m_bPerpToNormal, GfxSince(kFirstVersionWithNormals)},
    };
    return kTable;
}

void V3DGFXMultiPlaneEmitter::Fields(Record& record)
{
    V3DGFXEmitter::Fields(record);
    record.InText([&] { GfxRowFields(record, Rows(), *this, *this); });
    // The path is known only once the rows have been read, and a failed record must not trigger a
    // load.
    if (record.IsReading() && record.Ok())
        LoadRefModel();
}

void V3DGFXMultiPlaneEmitter::Properties(GfxPropertyAccess& access)
{
    if (GfxRowProperties(access, Rows(), *this))
        LoadRefModel();
    V3DGFXEmitter::Properties(access);
}

void V3DGFXMultiPlaneEmitter::ListProperties(GfxPropertyList& list) const
{
    V3DGFXEmitter::ListProperties(list);
    GfxListRows(list, Rows());
}

void V3DGFXMultiPlaneEmitter::LoadRefModel()
{
    // Cleared before anything can fail, so a missing or unsuitable model leaves no triangles of
    // the previous one and CanEmit turns false.
    m_aTriangles.clear();
    V3DMoxMan* pManager = m_pDevice ? m_pDevice->GetV3DEngine()->GetMoxMan() : nullptr;
    const std::unique_ptr<V3DFrame> pFrame =
        pManager && !m_strRefModel.IsEmpty() ? pManager->LoadMoxFile(m_strRefModel) : nullptr;
    // Only a model with exactly one mesh of exactly one frame is accepted; an animated or
    // composite one counts as no model.
    if (!pFrame || pFrame->GetMeshes().size() != 1 || pFrame->GetFirstMesh()->GetFrameCount() != 1)
        return;

    const V3DMesh& mesh = *pFrame->GetFirstMesh();
    std::vector<V3DVECTOR3> vertices(mesh.GetVertCount());
    std::ranges::transform(mesh.GetVerts(), vertices.begin(), &V3DVERTEX::pos);
    SetMesh(vertices, std::vector<int>(mesh.GetIndices().begin(), mesh.GetIndices().end()));
}

void V3DGFXMultiPlaneEmitter::SetMesh(std::span<const V3DVECTOR3> vertices, std::span<const int> indices)
{
    // Returns before the clear, so a call without vertices keeps the triangles that are there.
    if (vertices.empty())
        return;

    m_aTriangles.clear();
    float totalArea = 0;
    // Takes three indices at a time; one or two left over at the end are ignored.
    for (; indices.size() >= 3; indices = indices.subspan(3)) {
        if (!std::ranges::all_of(indices.first(3),
                                 [&](int index) { return index >= 0 && index < std::ssize(vertices); }))
            continue;
        const std::array corners{vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]};
        // The cross product is as long as the parallelogram's area, and Normalize hands back that
        // length while making the normal a unit vector. For corners (0,0,0), (1,0,0) and (0,1,0)
        // the normal is (0,0,-1) and the area 1 / 2 = 0.5. Swapping the operands would flip the
        // normals.
        V3DVECTOR3 normal = V3DCrossProduct(corners[2] - corners[0], corners[1] - corners[0]);
        const float area = normal.Normalize() / 2;
        m_aTriangles.push_back({corners, normal, area});
        totalArea += area;
    }
    // Divides only when there is a real area, as degenerate triangles could make the sum 0.
    // Otherwise the weights stay plain areas.
    if (totalArea > kLeastArea) {
        for (Triangle& triangle : m_aTriangles)
            triangle.fWeight /= totalArea;
    }
}

auto V3DGFXMultiPlaneEmitter::PickTriangle() const -> const Triangle&
{
    // Walks the weights like a ruler. With weights 0.5, 0.3 and 0.2, a share of 0.7 passes the
    // first, leaves 0.2, and stops at the second.
    float share = GfxRandomUnit();
    for (const Triangle& triangle : m_aTriangles) {
        if (share <= triangle.fWeight)
            return triangle;
        share -= triangle.fWeight;
    }
    // Reached when no weight covers the share, for instance through rounding. It needs at least
    // one triangle, which is what CanEmit checks.
    return m_aTriangles.front();
}

V3DVECTOR3 V3DGFXMultiPlaneEmitter::GenDirectionAround(const V3DVECTOR3& normal) const
{
    if (m_settings.fAngle == 0)
        return normal;
    // Turning the side vector about the normal chooses which way to lean; the second rotation
    // leans the normal by up to fAngle.
    const V3DVECTOR3 side = V3DRotateVector(GfxSideOf(normal), GfxRandomTurn(normal));
    return V3DRotateVector(normal, AxisAngleToQuat(side, GfxRandomUnit() * m_settings.fAngle));
}

void V3DGFXMultiPlaneEmitter::PlaceParticle(GFX_PARTICLE& particle)
{
    const auto& [corners, normal, weight] = PickTriangle();
    float u = GfxRandomUnit();
    float v = GfxRandomUnit();
    // The far half of the parallelogram is folded back.
    if (u + v > 1) {
        // Example: u = 0.8 and v = 0.6 become 0.2 and 0.4, which lies inside the triangle again.
        u = 1 - u;
        v = 1 - v;
    }
    particle.vPos = corners[0] + (corners[1] - corners[0]) * u + (corners[2] - corners[0]) * v;

    // The normal sets either the orientation or the direction, not both: lying flat uses it for
    // qDir and keeps the usual direction, while the other setting flies around it and keeps the
    // usual orientation.
    const bool bLiesFlat = m_bUseNormal && m_bPerpToNormal;
    particle.qDir =
        bLiesFlat ? MatrixToQuat(V3DTransformMatrix(normal, GfxSideOf(normal), g_vOrigin)) : GetParticleDir();
    particle.vMoveDir = m_bUseNormal && !m_bPerpToNormal ? GenDirectionAround(normal) : GenDirection();
}

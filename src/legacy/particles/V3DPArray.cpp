/*
 * Breaks a model into flying solids, and launches standard particles from an emitter. Setup walks
 * the model's frames, notes each mesh with the slot of its texture, and reserves one vertex and
 * one index array. On the frame where emission starts, the meshes are split and the arrays filled;
 * each fragment keeps spans into them instead of data of its own. So the arrays must neither
 * reallocate nor be cleared while fragments live, and setup has to come before the start.
 */
#include "legacy/particles/V3DPArray.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/frame/V3DFrame.h"
#include "engine/frame/V3DMesh.h"
#include "foundation/random/VRandom.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/model/V3DModel.h"
#include "legacy/particles/V3DMeshBreaker.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxMeshes = 64;
constexpr std::size_t kVerticesPerTriangle = 8;
constexpr std::size_t kMaxVertices = 2048;

/// No solid has more.
constexpr std::size_t kIndicesPerVertex = 4;

/// Radians, and so as good as any direction.
constexpr float kScatter = 30.0f;

// There must be at least one vertex, as the share is one over their number. Only the position and
// the texture coordinates are averaged.
V3DLVERTEX MeanOf(std::span<const V3DLVERTEX> vertices)
{
    V3DLVERTEX mean;
    const float fShare = 1.0f / static_cast<float>(vertices.size());
    for (const V3DLVERTEX& vertex : vertices) {
        mean.pos += vertex.pos * fShare;
        mean.u += vertex.u * fShare;
        mean.v += vertex.v * fShare;
    }
    return mean;
}

/// A face of three or four corners, and a wall from each of its edges to the apex.
void AddPyramid(std::vector<std::uint16_t>& aIndices, int iFirst, int iSides, int iApex)
{
    const auto add = [&](int a, int b, int c) {
        for (const int index : {a, b, c})
            aIndices.push_back(static_cast<std::uint16_t>(index));
    };
    // A fan from the first corner: three sides give one triangle, four give (0, 1, 2) and (0, 2,
    // 3).
    for (int i = 2; i < iSides; ++i)
        add(iFirst, iFirst + i - 1, iFirst + i);
    // Each wall runs its edge backwards, from corner i + 1 to corner i, so that its winding agrees
    // with the face that shares the edge.
    for (int i = 0; i < iSides; ++i)
        add(iFirst + (i + 1) % iSides, iFirst + i, iApex);
}

} // namespace

bool V3DPArray::InitObjectFragment(V3DModel* pModel)
{
    if (!pModel)
        return V3DFail("V3DPArray::InitObjectFragment, there is no model to break");

    // Old fragments have spans into the arrays that are about to be refilled, so they go first.
    Stop(true);
    m_pModel = pModel->Watch();
    m_aMeshes.clear();
    m_aTextures.clear();
    // A model of 300 indices has 100 triangles and gets room for 800 vertices; from 256 triangles
    // on, the limit of 2048 holds.
    m_nVertexCapacity =
        std::min(static_cast<std::size_t>(pModel->GetIndexCount() / 3) * kVerticesPerTriangle, kMaxVertices);
    m_aVertices.reserve(m_nVertexCapacity);
    // A quad with its apex takes 18 indices for 5 vertices. Triangles take 12 each and share one
    // apex, so they stay below four per vertex too, and checking the vertex room alone is enough.
    m_aIndices.reserve(m_nVertexCapacity * kIndicesPerVertex);

    if (!std::ranges::all_of(pModel->GetChildFrames(), [this](const auto& pFrame) { return CollectMeshInfo(*pFrame); }))
        return false;
    return CreateObjectFragment(m_aTextures)
           || V3DFail("V3DPArray::InitObjectFragment call parent CreateObjectFragment fail!");
}

// Depth first: the children's meshes are listed before the frame's own. The first failure ends the
// walk, and a frame with neither children nor meshes passes.
bool V3DPArray::CollectMeshInfo(const V3DFrame& frame)
{
    return std::ranges::all_of(frame.GetChildren(), [this](const auto& pChild) { return CollectMeshInfo(*pChild); })
           && std::ranges::all_of(frame.GetMeshes(), [&](const auto& pMesh) { return AddMeshInfo(frame, *pMesh); });
}

bool V3DPArray::AddMeshInfo(const V3DFrame& frame, const V3DMesh& mesh)
{
    if (m_aMeshes.size() == kMaxMeshes)
        return V3DFail("V3DPArray::AddMeshInfo(), Too much mesh or texture");

    // When the texture is new, the search ends at the size of the list, which is just the slot
    // that it then takes.
    const std::size_t nTexture = std::ranges::find(m_aTextures, mesh.GetTexture()) - m_aTextures.begin();
    if (nTexture == m_aTextures.size())
        m_aTextures.push_back(mesh.GetTexture());
    // These are plain pointers into the model, valid only while it lives. They are used only after
    // the weak pointer has been locked.
    m_aMeshes.push_back({&frame, &mesh, nTexture});
    return true;
}

bool V3DPArray::EmitParticles()
{
    for (int i = 0; i < m_params.GetEmitCount(); ++i) {
        switch (m_params.eType) {
        // This returns in the first round, so the model is split once however high the emit count
        // is; a count of zero splits nothing.
        case V3DParticleType::ObjectFragment: {
            const auto pModel = m_pModel.lock();
            return m_iFrame != m_params.iEmitStart || !pModel || SplitModel(*pModel);
        }
        case V3DParticleType::Standard: {
            V3DParticle particle;
            Launch(particle);
            AddParticle(particle);
            break;
        }
        case V3DParticleType::Meta:
        case V3DParticleType::InstancedModel: return V3DFail("V3DPArray::EmitParticles(), Not implemented now!");
        }
    }
    return true;
}

bool V3DPArray::CanMakeDead() const
{
    switch (m_params.eType) {
    case V3DParticleType::Meta:
    case V3DParticleType::InstancedModel: return V3DFail("V3DPArray::MakeDead(), Not implemented now!");
    default: return true;
    }
}

void V3DPArray::Launch(V3DParticle& particle) const
{
    particle.vPos = m_matAbsolute.GetPosition();
    particle.vDir = V3DNormalize(V3DMulVec3x3(g_vAxisZ, m_matAbsolute));
    particle.vVelocity = particle.vDir * DrawSpeed();
    InitParticle(particle);
}

bool V3DPArray::SplitModel(V3DModel& model)
{
    // The pose and the bounds are brought up to date before use: vertices pass through the frames'
    // absolute matrices, and fragments fly away from the centre of the bounds.
    model.UpdateToFrame();
    model.UpdateBounds();
    m_vModelCenter = model.GetAABB().Center;
    // Clearing a vector keeps its capacity, so the reserved room is still there for this split.
    m_aVertices.clear();
    m_aIndices.clear();
    m_bSmokeDue = GetName().View().find("nosmoke_") == std::string_view::npos;

    return std::ranges::all_of(m_aMeshes, [&](const MeshInfo& info) {
        std::vector<V3DLVERTEX> aWorld;
        for (const V3DVERTEX& vertex : info.pMesh->GetVerts(model.GetCurrentFrame()))
            aWorld.push_back({.pos = vertex.pos * info.pFrame->GetAbsoluteTM(), .u = vertex.u, .v = vertex.v});

        V3DMeshBreaker breaker([&](std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal) {
            return EmitOneFragment(corners, vNormal, info.nTexture);
        });
        return breaker.SplitMesh(aWorld, info.pMesh->GetIndices());
    });
}

bool V3DPArray::EmitOneFragment(std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal, std::size_t nTexture)
{
    // The one extra is the apex. Going past the room would reallocate the array and leave the
    // spans of earlier fragments dangling.
    if (m_aVertices.size() + corners.size() + 1 > m_nVertexCapacity)
        return V3DFail("V3DPArray::EmitOneFragment() buffer overflow!");

    V3DFragmentParticle fragment;
    fragment.nTexture = nTexture;
    BuildSolid(fragment, corners, vNormal);

    const V3DMATRIX4 matPitch = V3DRotateX(VRandFloat(-kScatter, kScatter));
    const V3DMATRIX4 matYaw = V3DRotateY(VRandFloat(-kScatter, kScatter));
    fragment.vDir = V3DNormalize(fragment.vPos - m_vModelCenter) * (matPitch * matYaw);
    fragment.vVelocity = fragment.vDir * DrawSpeed();
    // The direction must be set by now, since the spin axis and the wobble are drawn from it.
    InitParticle(fragment);

    // The exchange takes the flag down at the first fragment, so no later one of this split gets
    // smoke.
    if (std::exchange(m_bSmokeDue, false) && !AttachSmoke(fragment))
        return false;
    AddParticle(std::move(fragment));
    return true;
}

void V3DPArray::BuildSolid(V3DFragmentParticle& fragment, std::span<const V3DLVERTEX> corners,
                           const V3DVECTOR3& vNormal)
{
    const std::size_t firstVertex = m_aVertices.size();
    m_aVertices.insert(m_aVertices.end(), corners.begin(), corners.end());
    // The apex lies behind the middle of the face, against the normal, by the thickness.
    m_aVertices.emplace_back(MeanOf(corners)).pos -= vNormal * m_params.fFragmentThickness;

    const std::span<V3DLVERTEX> vertices = std::span(m_aVertices).subspan(firstVertex);
    // The apex counts in this mean. With three corners at height 0, the normal up and a thickness
    // of 0.4, the position is at -0.1; relative to it the corners lie at 0.1 and the apex at -0.3.
    fragment.vPos = MeanOf(vertices).pos;
    for (V3DLVERTEX& vertex : vertices)
        vertex.pos -= fragment.vPos;
    fragment.vertices = vertices;

    const std::size_t firstIndex = m_aIndices.size();
    const int iApex = static_cast<int>(corners.size());
    // Four corners are one quad; any other number is taken as triangles, which all share the apex.
    // Indices count from the fragment's own first vertex, not from the start of the array.
    const int iSides = iApex == 4 ? 4 : 3;
    for (int iFirst = 0; iFirst < iApex; iFirst += iSides)
        AddPyramid(m_aIndices, iFirst, iSides, iApex);
    fragment.indices = std::span(m_aIndices).subspan(firstIndex);
}

bool V3DPArray::AttachSmoke(V3DFragmentParticle& fragment)
{
    fragment.pSmoke = m_pDevice->GetV3DEngine()->GetGFXMan()->LoadGFXFromFile("SmokeTail.gfx");
    if (!fragment.pSmoke)
        return false;
    fragment.pSmoke->SetDir(g_vAxisY);
    fragment.pSmoke->SetPos(fragment.vPos);
    return fragment.pSmoke->Start();
}

/*
 * Loads, animates, thins out and draws a mesh. Load reads a V3DMeshRecord, and Adopt sizes the
 * mesh through Init, takes over the record's arrays, builds bounds for each frame and, given a
 * device, fills the stream and loads the textures. UpdateToFrame then uploads the vertices of
 * another frame, while Render picks a vertex count by camera distance, rebuilds the index list
 * when that count changes, and draws. The stream is handed pointers into the mesh's own arrays, so
 * these must stay in place while it uses them.
 */
#include "engine/frame/V3DMesh.h"

#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/collectors/V3DMeshCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/frame/V3DMeshRecord.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

// Stage 0 carries the base texture, so the detail texture is blended in the stage after it.
constexpr int kDetailStage = 1;

/// 1 over a field of view of 70 degrees, for which the distances of the levels of detail are meant.
constexpr float kPerUsualFOV = 0.8185111f;

// Looks in the folder Textures beside the mesh file: a mesh in "a\b" that names "c.dds" gets
// "a\b\Textures\c.dds". On failure pTexture keeps what it had.
bool LoadTexture(V3DTextureMan& manager, std::string_view meshFile, const std::string& name, std::uint32_t flags,
                 V3DTexturePtr& pTexture)
{
    const VString meshFolder = VFGetFilePath(meshFile);
    const VString folder =
        meshFolder.IsEmpty() ? VString("Textures") : VString::Formatted("%s\\Textures", meshFolder.c_str());
    V3DTexture* pLoaded = nullptr;
    if (!manager.LoadTextureFromFile(VString::Formatted("%s\\%s", folder.c_str(), name.c_str()).c_str(), &pLoaded,
                                     flags))
        return false;
    pTexture = manager.Hold(pLoaded);
    return true;
}

} // namespace

V3DMesh::V3DMesh() = default;
V3DMesh::~V3DMesh() = default;

bool V3DMesh::Init(V3DDevice* pDevice, int iFrameCount, int iVertCount, int iIndexCount, bool bHasLOD, bool bLineList)
{
    // Starts from an empty mesh, so that a refused count or a failing stream leaves none of the
    // former geometry behind.
    Release();
    // m_pDevice stays null here, which turns later uploads and draws into successful no-ops.
    if (V3DIsServer())
        return true;
    // The indices must make whole primitives: 10 are refused for triangles but make 5 lines.
    if (iFrameCount < 1 || iVertCount < 0 || iIndexCount < 0 || iIndexCount % (bLineList ? 2 : 3) != 0)
        return false;

    auto pStream = std::make_unique<V3DStream>();
    if (!pStream->Init(pDevice, V3DVT_POS_NORMAL_TEX1, iVertCount, iIndexCount, V3DSTRM_DEFAULTPOOL,
                       V3DSTRM_DEFAULTPOOL))
        return V3DFail("V3DMesh::Init() m_pV3DStream Init Fail!");

    m_pDevice = pDevice;
    m_pStream = std::move(pStream);
    m_bLineList = bLineList;
    m_iFrameCount = iFrameCount;
    m_iVertCount = m_iDrawnVertCount = iVertCount;
    m_iDrawnIndexCount = iIndexCount;
    // The cast comes before the product, so that it is worked out in std::size_t and not in int.
    m_aVerts.resize(static_cast<std::size_t>(iFrameCount) * iVertCount);
    m_aIndices.resize(iIndexCount);
    if (bHasLOD)
        m_lod.emplace().aVertexMap.resize(iVertCount);
    return m_material.Init(pDevice);
}

bool V3DMesh::Load(V3DDevice* pDevice, VFile* pFile)
{
    RecordReader reader(*pFile);
    V3DMeshRecord record;
    if (record.Read(reader) && Adopt(pDevice, std::move(record), pFile->GetRelativeName()))
        return true;
    // A load that fails late may already have filled arrays and textures, so all of it is dropped.
    Release();
    return false;
}

bool V3DMesh::Adopt(V3DDevice* pDevice, V3DMeshRecord&& record, std::string_view fileName)
{
    // Taken before the indices are moved out, since the upload at the end still needs it.
    const int indexCount = static_cast<int>(record.aIndices.size());
    if (!Init(pDevice, record.iFrameCount, record.iVertCount, indexCount, record.lod.has_value(), record.bLineList))
        return false;
    SetName(record.strName.c_str());
    if (V3DIsServer())
        return true;

    // These replace the zeroed arrays from Init. The move has to come before the upload, which
    // hands out their addresses.
    m_aVerts = std::move(record.aVerts);
    m_aIndices = std::move(record.aIndices);
    m_lod = std::move(record.lod);
    m_uProperties = record.uProperties;
    m_iMaterialType = record.iMaterialType;
    m_matDetail = record.matDetail;
    // The record's material was read without a device, so its values are copied into one that is
    // set up with it.
    m_material.Init(pDevice, record.material.GetMaterialParam());
    m_material.Set2Sided(record.material.Is2Sided());
    m_material.SetName(record.material.GetName().c_str());
    BuildBounds();
    return !pDevice
           || (UpdateVertexBuffer() && UpdateIndexBuffer(m_aIndices.data(), indexCount)
               && LoadTextures(record, fileName));
}

bool V3DMesh::LoadTextures(const V3DMeshRecord& record, std::string_view fileName)
{
    const V3DEngine& engine = *m_pDevice->GetV3DEngine();
    V3DTextureMan& manager = *engine.GetTextureMan();
    if (record.strDetailTexture
        && !LoadTexture(manager, fileName, *record.strDetailTexture, V3DTF_DETAIL, m_pDetailTexture))
        return false;
    if (!LoadTexture(manager, fileName, record.strTexture, 0, m_pTexture))
        return false;
    if (!engine.GetUseMeshCollector())
        return true;
    // With the collector on, a null slot fails the whole load.
    m_pCollectorSlot = engine.GetMeshCollector()->RegisterTexture(m_pTexture.get(), &m_material);
    return m_pCollectorSlot != nullptr;
}

void V3DMesh::BuildBounds()
{
    std::vector<V3DVECTOR3> points(m_iVertCount);
    m_aBounds.resize(m_iFrameCount);
    for (int frame = 0; frame < m_iFrameCount; ++frame) {
        // One buffer of bare positions serves each frame in turn.
        std::ranges::transform(GetVerts(frame), points.begin(), &V3DVERTEX::pos);
        m_aBounds[frame].aabb.Build(points);
        m_aBounds[frame].obb.Build(points);
    }
}

bool V3DMesh::Release()
{
    // The stream goes before the arrays that it was given pointers into.
    m_pStream.reset();
    m_pTexture.reset();
    m_pDetailTexture.reset();
    m_aVerts = {};
    m_aIndices = {};
    m_aReducedIndices = {};
    m_aBounds = {};
    m_lod.reset();
    m_pDevice = nullptr;
    m_pCollectorSlot = nullptr;
    // Cleared so that the next geometry is uploaded even if it has a single frame.
    m_bFilled = false;
    m_iReducedTo = -1;
    m_iFrameCount = m_iCurrentFrame = m_iVertCount = m_iDrawnVertCount = m_iDrawnIndexCount = 0;
    return true;
}

std::span<const V3DVERTEX> V3DMesh::GetVerts(int iFrame) const
{
    // With 10 frames of 4 vertices, frame 12 wraps to 2 and starts at vertex 8; frame -1 wraps to
    // 9 and starts at 36.
    const std::size_t first = static_cast<std::size_t>(V3DWrapFrame(iFrame, m_iFrameCount)) * m_iVertCount;
    return std::span(m_aVerts).subspan(first, m_iVertCount);
}

V3DMesh::Bounds V3DMesh::BoundsOf(int iFrame) const
{
    // Only a loaded mesh has bounds. After Init alone, or on a server, this gives default boxes.
    return m_aBounds.empty() ? Bounds{} : m_aBounds[V3DWrapFrame(iFrame, m_iFrameCount)];
}

bool V3DMesh::IsAlphaMesh() const
{
    return (m_pTexture && m_pTexture->IsAlphaTexture()) || m_material.IsAlphaMaterial();
}

bool V3DMesh::UpdateToFrame(int iFrame)
{
    if (const int frame = V3DWrapFrame(iFrame, m_iFrameCount); frame != m_iCurrentFrame) {
        m_iCurrentFrame = frame;
        UpdateVertexBuffer();
    }
    return true;
}

bool V3DMesh::UpdateVertexBuffer()
{
    // A single frame never changes, so one upload is enough; with more frames each call uploads
    // again.
    if (!m_pDevice || (m_bFilled && m_iFrameCount == 1))
        return true;
    if (!m_pStream->SetVerts(GetVerts().data(), m_iVertCount))
        return V3DFail("V3DMesh::UpdateVertexBuffer() SetVerts into V3DStream Fail");
    m_pStream->SetVertexRef(GetVerts().data());
    m_bFilled = true;
    return true;
}

bool V3DMesh::UpdateIndexBuffer(const std::uint16_t* pIndices, int iCount)
{
    if (!m_pDevice)
        return true;
    if (!m_pStream->SetIndices(pIndices, iCount))
        return V3DFail("V3DMesh::UpdateIndexBuffer() SetIndices into V3DStream Fail");
    m_pStream->SetIndexRef(pIndices);
    // Set only after the upload succeeded, so a failure leaves the former count.
    m_iDrawnIndexCount = iCount;
    return true;
}

/// Negative where no level of detail applies.
int V3DMesh::WantedVertexCount(const V3DViewport* pViewport) const
{
    const V3DCameraBase* pCamera = pViewport ? pViewport->GetCamera() : nullptr;
    // The cast to V3DCamera further down relies on this class check.
    if (!m_lod || m_bLineList || !pCamera || pCamera->GetClassID() != V3DClassID::Camera)
        return -1;

    const V3DVECTOR3 center = GetAABB().Center * m_pDevice->GetWorldMatrix();
    // A narrower view magnifies, so it counts as nearer: at 35 degrees a mesh 100 away is treated
    // as one 50 away and keeps more vertices.
    const float distance =
        (center - pCamera->GetPos()).Magnitude() * (static_cast<const V3DCamera*>(pCamera)->GetFOV() * kPerUsualFOV);
    const int limit = std::clamp(m_lod->iLimit, 0, m_iVertCount);
    // The second test matters only if fNear exceeds fFar; the mesh then drops straight to the
    // limit at fNear.
    if (distance > m_lod->fFar && distance >= m_lod->fNear)
        return limit;

    // Where the two distances meet, a mesh at just that distance is drawn whole.
    const float span = m_lod->fFar - m_lod->fNear;
    // The share falls from 1 at fNear to 0 at fFar. For 1000 vertices, a limit of 200 and
    // distances of 100 and 300, a mesh at 200 has a share of 0.5 and keeps 0.5 * 800 + 200 = 600.
    const float share = span > 0 ? 1 - (distance - m_lod->fNear) / span : 1;
    const bool bBetween = distance >= m_lod->fNear && share >= 0 && share <= 1;
    return bBetween ? static_cast<int>(share * static_cast<float>(m_iVertCount - limit)) + limit : m_iVertCount;
}

bool V3DMesh::Reduce(int iVertCount)
{
    // A negative count leaves the current index list in place, even one that an earlier view
    // reduced.
    if (iVertCount < 0 || iVertCount == m_iReducedTo)
        return true;

    // Noted before the attempt, so that a bad vertex map is not walked again on each draw at the
    // same count.
    m_iReducedTo = iVertCount;
    const bool bReduced = BuildReducedIndices(iVertCount);
    m_iDrawnVertCount = bReduced ? iVertCount : m_iVertCount;
    // On failure the full list goes back in, since the reduced one may be half rewritten.
    return bReduced || UpdateIndexBuffer(m_aIndices.data(), GetIndexCount());
}

/// False for a vertex map that does not lead below the count.
bool V3DMesh::BuildReducedIndices(int iVertCount)
{
    // As long as the full list, since a device reset refills the whole buffer from it.
    m_aReducedIndices = m_aIndices;
    const std::vector<std::uint16_t>& map = m_lod->aVertexMap;
    std::size_t kept = 0;
    for (; kept < m_aReducedIndices.size(); kept += 3) {
        const std::span<std::uint16_t> corners = std::span(m_aReducedIndices).subspan(kept, 3);
        for (std::uint16_t& index : corners) {
            // Follows the map until the index falls below the count: with a count of 4, map[6] = 5
            // and map[5] = 2, index 6 becomes 5 and then 2. A walk longer than the map must be
            // going in a circle, so the steps are limited.
            for (std::size_t steps = 0; index >= iVertCount; ++steps) {
                if (index >= map.size() || steps == map.size())
                    return false;
                index = map[index];
            }
        }
        // The triangles are sorted so that those that collapse first come last.
        if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0])
            break;
    }
    // The loop stops on the first collapsed triangle without counting it: if the fourth one
    // collapses, kept is 9 and three are drawn.
    return UpdateIndexBuffer(m_aReducedIndices.data(), static_cast<int>(kept));
}

void V3DMesh::ShowDetailTexture()
{
    m_pDetailTexture->Appear(kDetailStage);
    m_pDevice->SetTextureColorOP(kDetailStage, gpu::TextureOp::AddSigned);
    // The detail texture shares the base texture's coordinates, and m_matDetail then transforms
    // them for this stage alone.
    m_pDevice->SetTextureCoordIndex(kDetailStage, 0);
    m_pDevice->SetTextureFilterType(kDetailStage, gpu::TextureFilter::Linear);
    m_pDevice->SetTextureTransformFlags(kDetailStage, gpu::kTransformCount2);
    m_pDevice->SetTextureMatrix(kDetailStage, m_matDetail);
}

bool V3DMesh::Render(V3DViewport* pViewport)
{
    if (!m_pDevice)
        return true;
    // Comes before the draw because it may swap the index list and both drawn counts.
    if (!Reduce(WantedVertexCount(pViewport)))
        return false;

    m_pStream->Appear();
    m_pTexture ? m_pTexture->Appear(0) : m_pDevice->ClearTexture(0);
    // Read once, so that setup and cleanup agree on whether the second stage is in use.
    const bool bDetail = m_pDetailTexture && g_pV3DConfig->m_bDetailModel;
    if (bDetail)
        ShowDetailTexture();
    (m_pMaterialOverride ? *m_pMaterialOverride : m_material).Appear();

    // Runs after the draw in the return statement, whether or not it succeeds, so that the detail
    // stage does not leak into the next mesh.
    const ScopeExit finish([&] {
        if (m_pTexture)
            m_pTexture->Disappear(0);
        if (bDetail) {
            m_pDetailTexture->Disappear(kDetailStage);
            m_pDevice->SetTextureColorOP(kDetailStage, gpu::TextureOp::Disable);
        }
    });
    // 36 indices make 18 lines or 12 triangles.
    const gpu::Primitive primitive = m_bLineList ? gpu::Primitive::LineList : gpu::Primitive::TriangleList;
    return m_pDevice->DrawIndexedPrimitive(primitive, 0, m_iDrawnVertCount, 0,
                                           m_iDrawnIndexCount / (m_bLineList ? 2 : 3))
           || V3DFail("V3DMesh::Render() Draw Indexed Primitive Fail!");
}

/*
 * Reads a mesh of pre-lit triangles from a versioned binary record, keeps it in memory and writes
 * it into the renderer's buffers on request. Load sizes the arrays through Create before
 * ReadGeometry fills them, so the order of these steps matters. The two colour sets are blended
 * into the vertices lazily: m_fBlendFactor remembers which blend they hold, and kNoBlendYet forces
 * a new one. Render merely queues the mesh; the renderer calls FillRenderBuffers later, when it
 * draws.
 */
#include "engine/litmodel/V3DLitMesh.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/litmodel/V3DLitModel.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "engine/shader/V3DShader.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/file/VFilePath.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRefusedVersion = 0x10000001;
constexpr std::uint32_t kFirstVersionWithColorSets = 0x10000003;
constexpr std::uint32_t kFirstVersionWithoutSpecular = 0x10000004;
constexpr std::uint32_t kFirstVersionWithMaterial = 0x10000005;

constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kTextureNameBytes = 256;
// Position, colour, texture coordinates and normal take 12 + 4 + 8 + 12 = 36 bytes in each version
// that is read; a specular colour or the two colour sets come on top.
constexpr std::size_t kLeastVertexBytes = 36;
constexpr std::size_t kFaceBytes = 6;

constexpr V3DMATERIALPARAM kMaterial{{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0};

/// A change of the blend factor that no colour would show.
constexpr float kLeastBlendStep = 1.0f / 256;

/// "nrf_lake.dds" reflects "rf_lake.dds" of the shaders' folder. Empty for a texture that reflects nothing.
VString RefractTextureName(const VString& texture)
{
    constexpr std::string_view kMark = "nrf_";
    if (texture.View().size() <= kMark.size() || os::FindText(texture, kMark) == std::string_view::npos)
        return {};

    const VString title = VFGetFileTitle(texture);
    const VString name = VString::Formatted("shaders\\textures\\nrf\\%s", title.IsEmpty() ? "" : title.c_str() + 1);
    // A marked texture gets a name either way: when its own picture does not exist, the default
    // one stands in.
    return VFIsFileExist(name) ? name : VString("shaders\\textures\\nrf\\rf_default.dds");
}

template <class T>
void Append(std::vector<T>& items, const std::vector<T>& more)
{
    items.insert(items.end(), more.begin(), more.end());
}

void CopyShifted(std::span<const std::uint16_t> indices, int shift, std::uint16_t* pDestination)
{
    // The sum is cut back to 16 bits, so the shift plus the largest index must stay below 65536.
    std::ranges::transform(indices, pDestination, [=](int index) { return static_cast<std::uint16_t>(index + shift); });
}

} // namespace

bool V3DLitMesh::Load(V3DDevice* pDevice, VFile* pFile)
{
    m_bRecordPassed = false;
    BinaryReader record(*pFile);
    record.VersionField();
    // IsRecordPassed stays false here, so the model that holds this mesh fails to load as well.
    if (record.Version() == kRefusedVersion)
        return false;
    // Versions 0x10000002 to 0x10000005 pass. A record that has already failed skips this message
    // and ends in the read error further down.
    if (record.Ok() && (!record.Since(kRefusedVersion) || record.Version() > kFirstVersionWithMaterial))
        return V3DFail("V3DLitMesh::Load(), Unknown version [%x]!", record.Version());

    VString name;
    VString texture;
    record.Value(FixedString(name, kNameBytes), FixedString(texture, kTextureNameBytes));
    const auto vertCount = static_cast<int>(record.Count("", 0, kLeastVertexBytes));
    const auto faceCount = static_cast<int>(record.Count("", 0, kFaceBytes));
    // A mesh whose texture cannot be loaded is read to its end all the same, so that the next one can be.
    const bool bCreated = record.Ok() && Create(pDevice, vertCount, faceCount, texture.c_str());

    SetName(name.c_str());
    ReadGeometry(record);
    if (record.Since(kFirstVersionWithMaterial))
        m_material.Load(pDevice, record);
    // Taken before the indices are checked: a bad index spoils this mesh, but the file already
    // stands behind its record, and the model can go on with the next one.
    m_bRecordPassed = record.Ok();
    for (const std::uint16_t index : m_aIndices)
        record.CheckIndex(index, m_aVerts.size());

    if (!record.Ok()) {
        Release();
        return V3DFail("V3DLitMesh::Load(), read from the file failed!");
    }
    if (!bCreated) {
        Release();
        return V3DFail("V3DLitMesh::Load(), failed to call Create method!");
    }
    return true;
}

void V3DLitMesh::ReadGeometry(Record& record)
{
    // The first version with sets of colours has no use for a vertex's own colour: it stays black until the sets
    // are blended into it.
    const bool bOwnColor = !record.Since(kFirstVersionWithColorSets) || record.Since(kFirstVersionWithoutSpecular);
    for (V3DLITVERTEX& vertex : m_aVerts) {
        V3DCOLOR own = 0;
        record.Value(vertex.pos, own);
        // Older records hold a second colour for each vertex, which must be stepped over to reach
        // the texture coordinates.
        if (!record.Since(kFirstVersionWithoutSpecular))
            record.Skip(sizeof(V3DCOLOR));
        record.Value(vertex.u, vertex.v);
        vertex.diffuse = bOwnColor ? own : 0;
    }
    record.Items(m_aIndices, GetIndexCount());
    for (V3DLITVERTEX& vertex : m_aVerts)
        record.Value(vertex.normal);

    if (record.Since(kFirstVersionWithColorSets)) {
        record.Items(m_aColorsA, GetVertCount());
        record.Items(m_aColorsB, GetVertCount());
    } else {
        // With one colour per vertex both sets are made equal, so that any blend factor gives the
        // same result.
        std::ranges::transform(m_aVerts, m_aColorsA.begin(), &V3DLITVERTEX::diffuse);
        m_aColorsB = m_aColorsA;
    }
    record.Value(m_aabb.Center, m_aabb.Extents, m_aabb.Mins, m_aabb.Maxs);
}

bool V3DLitMesh::Create(V3DDevice* pDevice, int iVertCount, int iFaceCount, const char* szTexture)
{
    if (iVertCount < 0 || iFaceCount < 0)
        return V3DFail("V3DLitMesh::Create(), failed to call CreateVertexBuffers()");

    m_pDevice = pDevice;
    m_strTexture = os::Truncate(szTexture ? szTexture : "", kTextureNameBytes);
    // Comes before the texture, because Load reads the geometry even when the texture fails, and
    // ReadGeometry takes its counts from the sizes of these arrays.
    CreateVertexBuffers(iVertCount, iFaceCount);
    if (!LoadTexture())
        return V3DFail("V3DLitMesh::Create(), failed to load texture!");
    return m_material.Init(pDevice, kMaterial);
}

void V3DLitMesh::CreateVertexBuffers(int iVertCount, int iFaceCount)
{
    m_aVerts.assign(iVertCount, {});
    m_aColorsA.assign(iVertCount, 0);
    m_aColorsB.assign(iVertCount, 0);
    m_aIndices.assign(static_cast<std::size_t>(iFaceCount) * 3, 0);
    m_fBlendFactor = kNoBlendYet;
}

bool V3DLitMesh::LoadTexture()
{
    m_pTexture.reset();
    m_pRefractTexture.reset();
    // Without a device no texture is wanted, and that counts as success.
    return !m_pDevice
           || (LoadOne(m_strTexture, m_pTexture) && LoadOne(RefractTextureName(m_strTexture), m_pRefractTexture));
}

bool V3DLitMesh::LoadOne(const VString& name, V3DTexturePtr& pTexture)
{
    pTexture = m_pDevice->GetV3DEngine()->GetTextureMan()->Acquire(name.c_str());
    // An empty name is no failure; it is what RefractTextureName returns for a texture without a
    // reflection.
    return pTexture || name.IsEmpty()
           || V3DFail("V3DLitMesh::LoadTexture(), failed to load texture [%s]!", name.c_str());
}

void V3DLitMesh::Release()
{
    m_pTexture.reset();
    m_pRefractTexture.reset();
    // With the arrays empty the index count is 0, and V3DLitModelRender::InsertMesh passes over
    // such a mesh.
    m_aVerts = {};
    m_aIndices = {};
    m_aColorsA = {};
    m_aColorsB = {};
}

V3DShader* V3DLitMesh::GetShader() const
{
    return m_pTexture && m_pTexture->IsShaderTexture() ? static_cast<V3DShader*>(m_pTexture.get()) : nullptr;
}

void V3DLitMesh::SetAlpha(int iAlpha)
{
    m_iAlpha = std::clamp(iAlpha, 0, kColorChannelMax);
}

// Compares neither texture nor material; V3DLitModel::AddMesh does that first. Nothing has changed
// when it returns false, so the caller can keep the other mesh separate.
bool V3DLitMesh::Merge(const V3DLitMesh& other)
{
    if (&other == this || GetVertCount() + other.GetVertCount() > V3DLitModelRender::kMaxVertices
        || GetIndexCount() + other.GetIndexCount() > V3DLitModelRender::kMaxIndices)
        return false;

    const std::size_t ownIndices = m_aIndices.size();
    m_aIndices.resize(ownIndices + other.m_aIndices.size());
    // Must run before the vertices are appended, since the shift is the old vertex count: with 100
    // own vertices, the other's indices 0, 1, 2 become 100, 101, 102.
    CopyShifted(other.m_aIndices, GetVertCount(), m_aIndices.data() + ownIndices);
    Append(m_aVerts, other.m_aVerts);
    Append(m_aColorsA, other.m_aColorsA);
    Append(m_aColorsB, other.m_aColorsB);
    m_aabb.Merge(other.m_aabb);
    // The two meshes may have been blended at different factors, so the joined vertices need a
    // fresh blend.
    m_fBlendFactor = kNoBlendYet;
    return true;
}

void V3DLitMesh::Bake(const V3DMATRIX4& transform)
{
    m_aabb.Clear();
    for (V3DLITVERTEX& vertex : m_aVerts) {
        vertex.pos = vertex.pos * transform;
        // The 3x3 part leaves the translation out, and normalizing takes away the length that a
        // scale would give.
        vertex.normal = V3DNormalize(V3DMulVec3x3(vertex.normal, transform));
        m_aabb.AddVertex(vertex.pos);
    }
    m_aabb.CompleteCenterExts();
}

bool V3DLitMesh::Render(V3DViewport* pViewport)
{
    if (!m_bVisible || !m_pDevice)
        return true;
    // Set before the mesh is queued, because InsertMesh sorts see-through meshes by this distance.
    m_fDistance = (m_aabb.Center * m_owner.GetAbsoluteTM() - pViewport->GetCamera()->GetPos()).Magnitude();
    return m_pDevice->GetV3DEngine()->GetLitModelRender()->InsertMesh(pViewport, this);
}

void V3DLitMesh::UpdateColors()
{
    // The shares of A and B add up to 255 while the sum is divided by 256. With shareOfB at 51, a
    // channel of 200 in A and 100 in B gives (200 * 204 + 100 * 51) / 256 = 179.
    const int shareOfB = V3DClampChannel(m_fBlendFactor * kColorChannelMax);
    for (std::size_t i = 0; i < m_aVerts.size(); ++i) {
        const auto blend = [&](int (*channel)(V3DCOLOR)) {
            return (channel(m_aColorsA[i]) * (kColorChannelMax - shareOfB) + channel(m_aColorsB[i]) * shareOfB)
                   / (kColorChannelMax + 1);
        };
        m_aVerts[i].diffuse =
            V3DPackARGB(kColorChannelMax, blend(V3DColorRed), blend(V3DColorGreen), blend(V3DColorBlue));
    }
}

bool V3DLitMesh::FillRenderBuffers(V3DLITVERTEX* pVertices, int iBaseVertex, std::uint16_t* pIndices)
{
    const float wanted = m_pDevice->GetV3DEngine()->GetLitModelRender()->GetBlendFactor();
    // Compared with the factor last applied, not with that of the last frame, so small steps add
    // up until they exceed the limit and the colours are blended again.
    if (std::abs(wanted - m_fBlendFactor) > kLeastBlendStep) {
        m_fBlendFactor = wanted;
        UpdateColors();
    }

    const std::span<V3DLITVERTEX> written(pVertices, m_aVerts.size());
    std::ranges::copy(m_aVerts, pVertices);
    // The transform works on the written copies. The mesh's own vertices stay in the model's
    // space, or the placement would be applied again with each draw.
    if (!m_owner.IsIdentity()) {
        for (V3DLITVERTEX& vertex : written) {
            vertex.pos = vertex.pos * m_owner.GetAbsoluteTM();
            vertex.normal = V3DMulVec3x3(vertex.normal, m_owner.GetAbsoluteTM());
        }
    }
    if (m_iAlpha < kColorChannelMax) {
        // UpdateColors packs full alpha, so the mesh's alpha enters here and a change of it needs
        // no new blend.
        for (V3DLITVERTEX& vertex : written)
            vertex.diffuse = V3DColorWithAlpha(vertex.diffuse, m_iAlpha);
    }
    CopyShifted(m_aIndices, iBaseVertex, pIndices);
    return true;
}

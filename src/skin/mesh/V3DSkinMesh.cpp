/*
 * Loads, saves and draws a mesh whose vertices each follow several weighted bones. The device's
 * skin method is noted once in Load, and both the creation of streams and Render branch on it.
 * With vertex shaders the bone matrices go into constant registers, and a mesh with too many bones
 * is cut into sub meshes that each bring their own bone list. With indexed blending the device
 * mixes the matrices itself, and in software the vertices are blended on the processor for each
 * draw. Load has to succeed before Render, which also needs a skin and a model that yield a bone
 * palette.
 */
#include "skin/mesh/V3DSkinMesh.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "foundation/record/Record.h"
#include "skin/mesh/V3DBonePalette.h"
#include "skin/mesh/V3DMeshStream.h"
#include "skin/mesh/V3DSkin.h"
#include "skin/mesh/V3DSubMeshPacker.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinRegisters.h"

#include <ranges>

namespace {

using Source = V3DMeshStreamSource;

/// Three weights that are meant to sum to 1 may leave this much to the fourth bone.
constexpr float kRoundingWeight = 1e-4f;

/// Sets the fixed pipeline's transforms for vertices that the model's blend matrices place, until the scope ends.
auto EnterBlendSpace(V3DDevice& device, const V3DViewport& viewport, const V3DSkinModel& model)
{
    // The blend matrices already carry the vertices out of the model's space, so the world matrix
    // must add nothing. The caller has to keep the returned guard in a variable, as its end makes
    // the camera active again and so replaces this view.
    V3DCameraBase* pCamera = viewport.GetCamera();
    device.SetWorldMatrix(g_matIdentity);
    device.SetViewMatrix(model.GetBlendViewTM(*pCamera));
    return ScopeExit([pCamera] { pCamera->Active(); });
}

} // namespace

void V3DSkinMesh::Release()
{
    m_pStream.reset();
    m_aSubMeshes.clear();
    m_aVertices = {};
    V3DSkinMeshBase::Release();
}

int V3DSkinMesh::GetDataSize() const
{
    constexpr int kCopies = 3; // in memory, and in a stream for either pipeline
    // An estimate that does not depend on the method in use or on which streams were really
    // created.
    return kCopies * GetGeometrySize(kSkinVertexBytes);
}

// The record

bool V3DSkinMesh::Load(VFile* pFile, V3DSkin* pSkin)
{
    // Kept in a member so that drawing takes the same branch as the creation of the streams.
    // Changing it later would leave Render with a stream of the wrong layout.
    m_method = GetDevice() ? GetDevice()->GetSkinMethod() : V3DSkinMethod::Software;
    return Step(LoadData(pFile, pSkin), "V3DSkinMesh::Load, Failed to load data!")
           && Step(CreateSubMeshes(pSkin), "V3DSkinMesh::Load, Failed to create sub meshes!");
}

bool V3DSkinMesh::LoadData(VFile* pFile, V3DSkin* pSkin)
{
    constexpr RecordTexts kTexts{
        "V3DSkinMesh::LoadData, Failed to read mesh name!", "V3DSkinMesh::LoadData, Failed to load skin mesh data!",
        "V3DSkinMesh::LoadData, Failed to load vertex data!", "V3DSkinMesh::LoadData, Failed to load index data!",
        "V3DSkinMesh::LoadData, Failed to create buffers!"};
    BinaryReader reader(*pFile);
    // The bones are checked only when a skin is given, and a bad index is reported as a failure of
    // the vertex data. The box is built after that, from accepted vertices only.
    if (!Transfer(reader, kTexts) || !Step(!pSkin || UsesOnlyBonesOf(*pSkin), kTexts.szVertices))
        return false;
    BuildAABB(m_aVertices);
    return true;
}

bool V3DSkinMesh::Save(VFile* pFile)
{
    BinaryWriter writer(*pFile);
    return Transfer(writer, {"V3DSkinMesh::Save(), Failed to write mesh name!",
                             "V3DSkinMesh::Save, Failed to write skin mesh data!",
                             "V3DSkinMesh::Save, Failed to write vertex data!",
                             "V3DSkinMesh::Save, Failed to write index data!"});
}

// Loading and saving share this one sequence, so the order of the parts cannot drift between them.
// The block goes before the vertices, whose number it settles, and the first part that fails stops
// the rest.
bool V3DSkinMesh::Transfer(Record& record, const RecordTexts& texts)
{
    return TransferName(record, texts) && TransferBlock(record, texts, kSkinVertexBytes)
           && Step(record.Packed<kSkinVertexBytes>(m_aVertices, m_nVertices), texts.szVertices)
           && TransferIndices(record, texts);
}

/// A weighted bone beyond the bone map would be read from outside the map's matrices, so such a mesh is refused. A
/// bone of no weight is never read.
bool V3DSkinMesh::UsesOnlyBonesOf(const V3DSkin& skin) const
{
    // One beyond the bones is the model itself.
    const int lastBone = skin.GetSkinBoneNum();
    // With 20 bones the indices 0 to 19 are bones and 20 is the model. An index of 21 passes with
    // a weight of 0.00005 but refuses the mesh with 0.2. The absolute value matters because
    // rounding can push three weights slightly above 1 and leave the fourth just below zero.
    for (const V3DSKINVERTEX& vertex : m_aVertices) {
        for (int i = 0; i < V3DSKINVERTEX::kBones; ++i) {
            if (vertex.bones[i] > lastBone && std::fabs(vertex.WeightOf(i)) > kRoundingWeight)
                return false;
        }
    }
    return true;
}

// The streams

bool V3DSkinMesh::CreateSubMeshes(V3DSkin* pSkin)
{
    // Counts as success without any stream, and Render answers the same way for such a mesh. The
    // steps below use the device untested, so IsDrawable has to be false when there is none.
    if (!IsDrawable())
        return true;

    UpdateMaxBones();
    switch (m_method) {
    // Only this method needs the skin here, since the number of its bones decides whether the mesh
    // is cut up.
    case V3DSkinMethod::VertexShader: return pSkin && CreateVertexShaderSubMeshes(*pSkin);
    case V3DSkinMethod::IndexedVertexBlend: return CreateIndexedBlendMatSubMeshes();
    case V3DSkinMethod::Software: break;
    }
    return CreateSoftwareSubMeshes();
}

// UpdateMaxBones reckons from this register and SetVSBlendMatrices writes from it. Both have to
// use the same value, or the last bones would run past the device's constants.
int V3DSkinMesh::GetFirstBoneRegister() const
{
    return kSkinRegFirstOfMesh;
}

void V3DSkinMesh::UpdateMaxBones()
{
    const int registers = GetDevice()->GetCaps().maxVertexShaderConstants;
    // The division drops a bone that would fit only in part. If 76 registers were left and a bone
    // took 3, the result would be 25 bones with one register unused.
    m_iMaxBones = (registers - GetFirstBoneRegister()) / kSkinRegistersPerBone;
}

bool V3DSkinMesh::CreateVertexShaderSubMeshes(const V3DSkin& skin)
{
    // The model's own matrix needs a place too.
    if (skin.GetSkinBoneNum() < m_iMaxBones)
        return CreateStream();

    const auto packed = V3DPackSubMeshes(m_aVertices, m_aIndices, m_iMaxBones);
    const auto convert = [this](const V3DPackedSubMesh& subMesh) { return ConvertProcessedSubMesh(subMesh); };
    // Stops at the first sub mesh that cannot be converted, which makes the load fail.
    return Step(packed && std::ranges::all_of(*packed, convert),
                "V3DSkinMesh::CreateVertexShaderSubMeshes, Failed to convert processed sub mesh!");
}

bool V3DSkinMesh::ConvertProcessedSubMesh(const V3DPackedSubMesh& packed)
{
    const Source source{V3DVT_BLEND3_NORMAL_TEX1, packed.aVertices.data(), static_cast<int>(packed.aVertices.size()),
                        Source::kManaged,         packed.aIndices,         Source::kManaged};
    auto pStream = V3DCreateMeshStream(GetDevice(), source,
                                       {"V3DSkinMesh::ConvertProcessedSubMesh, Failed to initialize V3DStream !",
                                        "V3DSkinMesh::ConvertProcessedSubMesh, Failed to fill vertex buffer!",
                                        "V3DSkinMesh::ConvertProcessedSubMesh, Failed to lock index buffer!"});
    if (!pStream)
        return false;
    // The bone list is stored with its stream because the vertices' indices count within it, not
    // within the skin. The entry is added only once the stream exists.
    m_aSubMeshes.push_back({packed.aBones, std::move(pStream)});
    return true;
}

bool V3DSkinMesh::CreateStream()
{
    const Source source{V3DVT_BLEND3_NORMAL_TEX1, m_aVertices.data(), m_nVertices, Source::kRefilled, m_aIndices};
    // A stream here is also the sign by which RenderVertexShader draws the mesh in one piece.
    // Packed meshes leave it null.
    m_pStream = V3DCreateMeshStream(GetDevice(), source,
                                    {"V3DSkinMesh::CreateStream(), Failed to initialize V3DStream !",
                                     "V3DSkinMesh::CreateStream(), Failed to fill vertex buffer!",
                                     "V3DSkinMesh::CreateStream(), Failed to fill index buffer!"});
    return m_pStream != nullptr;
}

bool V3DSkinMesh::CreateIndexedBlendMatSubMeshes()
{
    // The vertices keep the skin's bone indices, which fits SetIndexedBlendMatrices, where matrix
    // i of the palette goes to index i.
    const Source source{V3DVT_BLEND3_NORMAL_TEX1, m_aVertices.data(), m_nVertices, Source::kManaged, m_aIndices};
    m_pStream = V3DCreateMeshStream(GetDevice(), source,
                                    {"V3DSkinMesh::CreateIndexedBlendMatSubMeshes, Failed to initialize V3DStream !",
                                     "V3DSkinMesh::CreateIndexedBlendMatSubMeshes(), lock vertex buffer failed!",
                                     "V3DSkinMesh::CreateIndexedBlendMatSubMeshes, Failed to fill index buffer!"});
    return m_pStream != nullptr;
}

bool V3DSkinMesh::CreateSoftwareSubMeshes()
{
    constexpr const char* kFailure = "V3DSkinMesh::CreateSoftwareSubMeshes, Failed to initialize V3DStream !";
    // No vertices are given, as DrawBlended writes them anew for each draw. The format has no
    // weights because the blending is done by then. The indices never change and are filled in
    // here.
    const Source source{V3DVT_POS_NORMAL_TEX1, nullptr, m_nVertices, Source::kDynamic, m_aIndices};
    m_pStream = V3DCreateMeshStream(GetDevice(), source, {kFailure, kFailure});
    return m_pStream != nullptr;
}

// Drawing

bool V3DSkinMesh::Render(V3DViewport* pViewport, V3DSkinModel* pModel, V3DSkin* pSkin)
{
    if (!IsDrawable())
        return true;
    // Refuses the draw when the skin's bones cannot be matched with the model's matrices.
    const V3DBonePalette palette(*pModel, *pSkin);
    if (!palette)
        return false;

    switch (m_method) {
    case V3DSkinMethod::VertexShader: return RenderVertexShader(pViewport, pModel, palette);
    case V3DSkinMethod::IndexedVertexBlend: return m_pStream && RenderIndexedBlend(pViewport, *pModel, palette);
    case V3DSkinMethod::Software: break;
    }
    return m_pStream && RenderSoftware(pViewport, pModel, palette);
}

template <class Bones>
void V3DSkinMesh::SetVSBlendMatrices(V3DViewport* pViewport, const V3DSkinModel& model, const V3DBonePalette& palette,
                                     const Bones& bones) const
{
    // The place in the list decides the registers, not the bone's number. For the list 4, 9 bone 4
    // takes the first register and bone 9 starts kSkinRegistersPerBone later. The palette turns
    // each number into the skeleton's own before the model is asked.
    int firstRegister = GetFirstBoneRegister();
    for (const int bone : bones) {
        model.SetBlendMatrixVSConsts(pViewport, palette.GetSkeletonBone(bone), firstRegister);
        firstRegister += kSkinRegistersPerBone;
    }
}

// The stages' texture-coordinate indices are not set here: under a vertex program the device gives every stage its
// own set before each draw, and the program writes the coordinates of stages 0 to 2 itself, so no index could change a
// pixel of this draw.
bool V3DSkinMesh::RenderVertexShader(V3DViewport* pViewport, V3DSkinModel* pModel, const V3DBonePalette& palette)
{
    if (m_pStream) {
        // The whole mesh uses the palette's order unchanged, so a vertex's bone index leads
        // straight to its registers.
        SetVSBlendMatrices(pViewport, *pModel, palette, std::views::iota(0, palette.GetCount()));
        return RenderPart(pModel, *m_pStream, std::nullopt);
    }

    for (std::size_t i = 0; i < m_aSubMeshes.size(); ++i) {
        // The sub meshes all use the same registers, so each one's matrices have to be written
        // just before its own draw.
        SetVSBlendMatrices(pViewport, *pModel, palette, m_aSubMeshes[i].aBones);
        if (!RenderPart(pModel, *m_aSubMeshes[i].pStream, i))
            return false;
    }
    return true;
}

bool V3DSkinMesh::RenderPart(V3DSkinModel*, V3DStream& stream, std::optional<std::size_t>)
{
    // The counts come from the stream because a packed sub mesh has its own numbers of vertices
    // and indices. Nothing is drawn if the stream cannot be set.
    return stream.Appear(0, false) && DrawTriangles(stream.GetVertCount(), stream.GetIndexCount());
}

void V3DSkinMesh::SetIndexedBlendMatrices(const V3DBonePalette& palette) const
{
    for (int i = 0; i < palette.GetCount(); ++i)
        GetDevice()->SetIndexedVertexBlendMatrix(i, palette[i]);
}

bool V3DSkinMesh::RenderIndexedBlend(V3DViewport* pViewport, const V3DSkinModel& model, const V3DBonePalette& palette)
{
    V3DDevice& device = *GetDevice();
    // This guard and the states below are undone in reverse order on return, also when the draw
    // fails, so later draws do not inherit the blending.
    const auto space = EnterBlendSpace(device, *pViewport, model);
    const ScopedRenderState indexed(device, gpu::RenderState::IndexedVertexBlendEnable, true, false);
    // Three stored weights mix four matrices, as the device gives the fourth what is left to 1:
    // with 0.5, 0.3 and 0.1 it gets 0.1.
    const ScopedRenderState weights(device, gpu::RenderState::VertexBlend, gpu::VertexBlend::Weights3,
                                    gpu::VertexBlend::Disable);
    // A blend of turned normals is short, which would darken the joints.
    const ScopedRenderState normals(device, gpu::RenderState::NormalizeNormals, true);
    SetIndexedBlendMatrices(palette);
    return m_pStream->Appear() && DrawTriangles();
}

bool V3DSkinMesh::RenderSoftware(V3DViewport* pViewport, V3DSkinModel* pModel, const V3DBonePalette& palette)
{
    return DrawBlended(pViewport, *pModel, palette, m_aVertices);
}

// The vertices are a parameter, so a caller may blend others than m_aVertices. There must be no
// more of them than the stream holds, since the result is written from the start of its buffer
// without a test.
bool V3DSkinMesh::DrawBlended(V3DViewport* pViewport, const V3DSkinModel& model, const V3DBonePalette& palette,
                              std::span<const V3DSKINVERTEX> vertices)
{
    const auto space = EnterBlendSpace(*GetDevice(), *pViewport, model);
    // Runs while the stream is being filled and writes each result straight into it, so no second
    // array of blended vertices is kept. m_aVertices stays unchanged as the source for the next
    // draw.
    const auto blend = [&](std::span<V3DVERTEX> blended) {
        std::ranges::transform(vertices, blended.begin(), [&](const auto& vertex) { return palette.Blend(vertex); });
    };
    // If the filling fails the triangles are not drawn, as the buffer could still hold the pose of
    // an earlier draw.
    return V3DFillAndAppear(*m_pStream, blend) && DrawTriangles();
}

/*
 * Gathers the lit meshes queued for a view and draws them through one shared stream of vertices
 * and indices. InsertMesh puts opaque meshes into slots, where those that draw alike share one
 * draw call, and the others into a list sorted from far to near. Render draws the slots and then,
 * if asked, the list; RenderForRefract draws the slots alone. Drawing does not empty the queues,
 * which hold bare pointers, so ResetRenderInfo must be called for both kinds before queued meshes
 * are destroyed or a new set is gathered.
 */
#include "engine/litmodel/V3DLitModelRender.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/DeviceScopes.h"
#include "engine/device/V3DTextureProxy.h"
#include "engine/litmodel/V3DLitMesh.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/texture/V3DTexture.h"

#include <algorithm>

namespace {

using gpu::TextureArg;
using gpu::TextureOp;

// Format and declaration both describe V3DLITVERTEX in the order of its members: position, normal,
// colour and coordinates, 12 + 12 + 4 + 8 = 36 bytes. A change to that struct must be made in
// both.
constexpr std::uint32_t kVertexFormat = gpu::kVertexXYZ | gpu::kVertexNormal | gpu::kVertexDiffuse | gpu::kVertexTex1;
constexpr gpu::VertexElement kDeclaration[] = {{0, 0, gpu::ElementType::Float3},
                                               {0, 1, gpu::ElementType::Float3},
                                               {0, 2, gpu::ElementType::Color},
                                               {0, 3, gpu::ElementType::Float2}};

constexpr int kReflectionStage = 1;

/// How much of a colour one unit of water takes away.
constexpr float kWaterMurk = 0.075f;

/// The alpha test of a mesh that is nearly opaque; it fades with the mesh, so that cut-outs keep their shape.
constexpr int kFullAlphaRef = 80;

} // namespace

bool V3DLitModelRender::Init(V3DEngine* pEngine, int iMaxVertices, int iMaxIndices)
{
    m_pDevice = pEngine->GetV3DDevice();
    if (!CreateStream(iMaxVertices, iMaxIndices))
        return V3DFail("V3DLitModelRender::Init(), failed to create stream!");

    V3DShaderMan& shaders = *pEngine->GetShaderMan();
    // The shader is optional: without it, RenderForRefract draws with the plain texture stages and
    // sets no clip plane.
    m_pRefractShader = shaders.Hold(shaders.LoadVertexShader("shaders\\vs\\lm_refract_vs.txt", false, kDeclaration));
    return true;
}

bool V3DLitModelRender::CreateStream(int iMaxVertices, int iMaxIndices)
{
    // The slots were filled up to the size of the old stream and might not fit into the new one,
    // so the queues are dropped first.
    ResetRenderInfo(false);
    ResetRenderInfo(true);
    m_stream.Release();
    return m_stream.Init(m_pDevice, sizeof(V3DLITVERTEX), kVertexFormat, iMaxVertices, iMaxIndices, V3DSTRM_DEFAULTPOOL,
                         V3DSTRM_DEFAULTPOOL)
           || V3DFail("V3DLitModelRender::CreateStream(), failed to initialize stream buffer");
}

void V3DLitModelRender::Release()
{
    ResetRenderInfo(false);
    ResetRenderInfo(true);
    m_aSlots.clear();
    m_stream.Release();
    m_pRefractShader.reset();
}

void V3DLitModelRender::SetBlendFactor(float fFactor)
{
    // The range also keeps kNoBlendYet, which is -1, more than a blend step away from any factor,
    // so a fresh mesh is always blended.
    m_fBlendFactor = std::clamp(fFactor, 0.0f, 1.0f);
}

void V3DLitModelRender::ResetRenderInfo(bool bAlpha)
{
    // The slots themselves stay, and their mesh lists keep their memory for the next use; SlotFor
    // clears a list when it hands the slot out again.
    if (bAlpha)
        m_aAlphaMeshes.clear();
    else
        m_nUsedSlots = 0;
}

bool V3DLitModelRender::HasRoom(const Batch& batch, const V3DLitMesh& mesh) const
{
    return batch.iVertCount + mesh.GetVertCount() <= m_stream.GetVertCount()
           && batch.iIndexCount + mesh.GetIndexCount() <= m_stream.GetIndexCount();
}

bool V3DLitModelRender::InsertMesh(V3DViewport*, V3DLitMesh* pMesh, bool bForceAlpha)
{
    if (pMesh->GetIndexCount() == 0 || V3DIsServer())
        return true;
    // An empty batch stands for the whole stream. A mesh that does not fit into that could not be
    // drawn in any batch.
    if (!HasRoom({}, *pMesh)) {
        // The message is logged once for each mesh, but the result is false every time.
        return pMesh->NoteTooLarge()
               && V3DFail("V3DLitModelRender::InsertMesh(), mesh [%s] is too large to draw!", pMesh->GetName().c_str());
    }

    const V3DTexture* pTexture = pMesh->GetTexture();
    if (bForceAlpha || pMesh->GetAlpha() < kColorChannelMax || (pTexture && pTexture->IsAlphaTexture())) {
        // Far meshes come first, so that nearer ones blend over them. Equal distances keep the
        // order of insertion: a mesh at 50 goes into 90, 50, 20 between the 50 and the 20.
        const auto place =
            std::ranges::upper_bound(m_aAlphaMeshes, pMesh->GetDistance(), std::greater(), &V3DLitMesh::GetDistance);
        m_aAlphaMeshes.insert(place, pMesh);
        return true;
    }

    Slot& slot = SlotFor(*pMesh);
    slot.aMeshes.push_back(pMesh);
    slot.batch.iVertCount += pMesh->GetVertCount();
    slot.batch.iIndexCount += pMesh->GetIndexCount();
    return true;
}

// Finds a used slot that draws alike and has room, or opens another, so one texture can fill
// several slots. The reference is good until the next call, since adding a slot may move the
// others.
V3DLitModelRender::Slot& V3DLitModelRender::SlotFor(const V3DLitMesh& mesh)
{
    const bool b2Sided = mesh.GetMaterial().Is2Sided();
    for (Slot& slot : std::span(m_aSlots).first(m_nUsedSlots)) {
        // The reflection is not compared, because a mesh derives it from the name of its texture.
        if (slot.batch.pTexture == mesh.GetTexture() && slot.batch.pPicture == mesh.GetPicture()
            && slot.batch.b2Sided == b2Sided && HasRoom(slot.batch, mesh))
            return slot;
    }

    if (m_nUsedSlots == m_aSlots.size())
        m_aSlots.emplace_back();
    Slot& slot = m_aSlots[m_nUsedSlots++];
    // Assigning the whole batch also sets the counts left from the slot's last use back to zero.
    slot.batch = {mesh.GetTexture(), mesh.GetPicture(), b2Sided};
    slot.pRefractTexture = mesh.GetRefractTexture();
    slot.aMeshes.clear();
    return slot;
}

void V3DLitModelRender::BeginPass(bool bAlpha)
{
    // FillRenderBuffers has already put the vertices into the world, and their colours already
    // hold the light, so neither a world matrix nor device lighting may act on them again.
    m_pDevice->SetWorldMatrix(g_matIdentity);
    m_pDevice->SetLightingEnable(false);
    m_pDevice->SetSpecularEnable(false);
    // Doubling lets the baked light brighten as well as darken: a vertex colour near the middle of
    // its range leaves the texture about as it is.
    m_pDevice->SetTextureColorOP(0, TextureOp::Modulate2X);
    m_pDevice->SetTextureColorArgs(0, TextureArg::Texture, TextureArg::Current);
    // The blended pass multiplies in the vertex alpha, which carries the mesh's alpha. The opaque
    // pass passes on the texture's alpha alone, which ShowReflection uses as shininess.
    m_pDevice->SetTextureAlphaOP(0, bAlpha ? TextureOp::Modulate : TextureOp::SelectArg1);
    m_pDevice->SetTextureAlphaArgs(0, TextureArg::Texture, TextureArg::Current);
    m_pDevice->SetTextureColorOP(kReflectionStage, TextureOp::Disable);
    m_pDevice->SetTextureAlphaOP(kReflectionStage, TextureOp::Disable);
    m_pDevice->ClearPixelShader();
    m_stream.Appear();
    m_iNextVertex = 0;
    m_iNextIndex = 0;
}

void V3DLitModelRender::EndPass()
{
    // These are fixed values, not the ones found by BeginPass: whatever draws next finds lighting
    // and specular on.
    m_pDevice->SetTextureColorOP(0, TextureOp::Modulate);
    m_pDevice->SetTextureAlphaOP(0, TextureOp::Modulate);
    m_pDevice->SetLightingEnable(true);
    m_pDevice->SetSpecularEnable(true);
}

bool V3DLitModelRender::Render(V3DViewport* pViewport, bool bAlsoAlpha)
{
    // The see-through meshes come second, since they blend with what is already in the picture.
    // They are left out when a slot fails.
    return RenderSlots(*pViewport->GetCamera(), std::nullopt) && (!bAlsoAlpha || RenderAlpha(pViewport));
}

bool V3DLitModelRender::RenderForRefract(V3DViewport* pViewport, float fWaterHeight)
{
    const V3DCameraBase& camera = *pViewport->GetCamera();
    // The capture reads the fog state as the guard is made, so this line must stay ahead of the
    // one that switches the fog off.
    const ScopeExit restoreFog([&, bTable = m_pDevice->GetFogTableEnable()] { m_pDevice->SetFogTableEnable(bTable); });
    m_pDevice->SetFogTableEnable(false);

    std::optional<ScopedClipSpacePlane> plane;
    if (m_pRefractShader)
        plane.emplace(*m_pDevice, camera.GetVPTM());
    return RenderSlots(camera, fWaterHeight);
}

// A water height marks the refraction pass, which uses the shader if there is one and shows no
// reflections; an empty one marks the ordinary pass.
bool V3DLitModelRender::RenderSlots(const V3DCameraBase& camera, std::optional<float> waterHeight)
{
    BeginPass(false);
    const bool bShader = waterHeight && m_pRefractShader;
    if (bShader)
        UseRefractShader(camera, *waterHeight);
    const ScopeExit finish([&] {
        if (bShader)
            m_pRefractShader->Disappear();
        EndPass();
    });

    for (Slot& slot : std::span(m_aSlots).first(m_nUsedSlots)) {
        V3DTexture* pReflection = waterHeight ? nullptr : slot.pRefractTexture;
        // The span is taken at draw time, because a list that grows while meshes are inserted may
        // move and leave an earlier span dangling.
        slot.batch.meshes = slot.aMeshes;
        const bool bDrawn = Draw(slot.batch, [&] {
            if (pReflection)
                ShowReflection(*pReflection, camera);
        });
        // Done before the result is looked at, so that a failed draw does not leave the second
        // stage switched on.
        if (pReflection)
            HideReflection(*pReflection);
        if (!bDrawn)
            return false;
    }
    return true;
}

bool V3DLitModelRender::RenderAlpha(V3DViewport*)
{
    BeginPass(true);
    const ScopeExit finish([&, bTest = m_pDevice->GetAlphaTestEnable(), iReference = m_pDevice->GetAlphaRef()] {
        m_pDevice->SetAlphaTestEnable(bTest);
        m_pDevice->SetAlphaRef(iReference);
        EndPass();
    });

    return std::ranges::all_of(m_aAlphaMeshes, [&](V3DLitMesh* const& pMesh) {
        // Each mesh is a batch of its own, since gathering them by texture would break the order
        // from far to near.
        const Batch batch{pMesh->GetTexture(),   pMesh->GetPicture(),    pMesh->GetMaterial().Is2Sided(),
                          pMesh->GetVertCount(), pMesh->GetIndexCount(), {&pMesh, 1}};
        return Draw(batch, [&] {
            const bool bFading = pMesh->GetAlpha() < kColorChannelMax;
            m_pDevice->SetAlphaTestEnable(bFading);
            // At alpha 128 the reference is 128 * 80 / 255 + 1 = 41, and at 254 it is 80. The
            // added 1 keeps it above zero even at alpha 0.
            if (bFading)
                m_pDevice->SetAlphaRef(pMesh->GetAlpha() * kFullAlphaRef / kColorChannelMax + 1);
        });
    });
}

void V3DLitModelRender::UseRefractShader(const V3DCameraBase& camera, float fWaterHeight)
{
    const V3DMATRIX4& viewProjection = camera.GetVPTM();
    // The order is that of the shader's constants from 0 on. Vectors stand to the left of matrices
    // here, so each column gives one clip coordinate as a single dot product.
    const V3DVECTOR4 constants[] = {
        {1, fWaterHeight, kWaterMurk, 0}, viewProjection.GetCol4(0), viewProjection.GetCol4(1),
        viewProjection.GetCol4(2),        viewProjection.GetCol4(3), {camera.GetPos(), 1},
    };
    m_pRefractShader->Appear();
    m_pDevice->SetVertexShaderConstants(0, constants, std::size(constants));
}

/// Adds the surroundings, as far as the texture's alpha says that the surface shines.
void V3DLitModelRender::ShowReflection(V3DTexture& texture, const V3DCameraBase& camera)
{
    // Maps -1..1 to the 0..1 of a texture and turns the vertical axis over: x = -1 becomes 0, y =
    // 1 becomes 0 and y = -1 becomes 1.
    const V3DMATRIX4 toTexture = V3DScaling(0.5f, -0.5f, 1) * V3DTranslate(0.5f, 0.5f, 0);
    texture.Appear(kReflectionStage);
    // The result is the colour so far plus its alpha times the reflection: 0.25 with alpha 0.5 and
    // a reflection of 0.4 gives 0.45.
    m_pDevice->SetTextureColorOP(kReflectionStage, TextureOp::ModulateAlphaAddColor);
    m_pDevice->SetTextureColorArgs(kReflectionStage, TextureArg::Current, TextureArg::Texture);
    m_pDevice->SetTextureAlphaOP(kReflectionStage, TextureOp::SelectArg1);
    m_pDevice->SetTextureAlphaArgs(kReflectionStage, TextureArg::Texture, TextureArg::Current);
    m_pDevice->SetTextureCoordIndex(kReflectionStage, gpu::kCoordsFromReflection);
    m_pDevice->SetTextureTransformFlags(kReflectionStage, gpu::kTransformCount4 | gpu::kTransformProjected);
    m_pDevice->SetTextureMatrix(kReflectionStage,
                                V3DTransformMatrix(camera.GetDirH(), g_vAxisY, g_vOrigin) * toTexture);
}

void V3DLitModelRender::HideReflection(V3DTexture& texture)
{
    // A slot without a reflection does not touch this stage, so it must be off before the next
    // one. The texture matrix can stay, as it has no effect while the transform is disabled.
    texture.Disappear(kReflectionStage);
    m_pDevice->SetTextureColorOP(kReflectionStage, TextureOp::Disable);
    m_pDevice->SetTextureColorArgs(kReflectionStage, TextureArg::Texture, TextureArg::Current);
    m_pDevice->SetTextureAlphaOP(kReflectionStage, TextureOp::Disable);
    m_pDevice->SetTextureCoordIndex(kReflectionStage, kReflectionStage);
    m_pDevice->SetTextureTransformFlags(kReflectionStage, gpu::kTransformDisable);
}

/// `prepare` sets the states that must win over those of a shader script.
template <class Prepare>
bool V3DLitModelRender::Draw(const Batch& batch, Prepare prepare)
{
    // Read before the texture appears, as a shader script may set states of its own.
    const gpu::Cull cull = m_pDevice->GetFaceCull();
    V3DTexture* const pTexture = batch.pPicture ? nullptr : batch.pTexture;
    pTexture ? pTexture->Appear(0) : m_pDevice->ClearTexture(0);
    if (batch.pPicture)
        batch.pPicture->Appear(0);
    if (batch.b2Sided)
        m_pDevice->SetFaceCull(gpu::Cull::None);
    prepare();
    const ScopeExit finish([&] {
        if (pTexture)
            pTexture->Disappear(0);
        else if (batch.pPicture)
            m_pDevice->ClearTexture(0);
        if (batch.b2Sided)
            m_pDevice->SetFaceCull(cull);
    });

    // Behind the batch before, so that the card need not wait for it; from the start when there is no room.
    if (m_iNextVertex + batch.iVertCount > m_stream.GetVertCount())
        m_iNextVertex = 0;
    // Vertices and indices start over independently. With room for 3000 indices and 2900 used, a
    // batch of 150 goes to 0, where it fits because HasRoom has limited its size.
    if (m_iNextIndex + batch.iIndexCount > m_stream.GetIndexCount())
        m_iNextIndex = 0;
    if (!Fill(batch)
        || !m_pDevice->DrawIndexedPrimitive(gpu::Primitive::TriangleList, m_iNextVertex, batch.iVertCount, m_iNextIndex,
                                            batch.iIndexCount / 3))
        return false;
    // The positions move on after a successful draw, so the space of a failed batch is used again.
    m_iNextVertex += batch.iVertCount;
    m_iNextIndex += batch.iIndexCount;
    return true;
}

bool V3DLitModelRender::Fill(const Batch& batch)
{
    V3DLITVERTEX* pVertices = nullptr;
    std::uint16_t* pIndices = nullptr;
    if (!m_stream.LockVertexBuffer(m_iNextVertex * sizeof *pVertices, batch.iVertCount * sizeof *pVertices, &pVertices))
        return false;
    if (!m_stream.LockIndexBuffer(m_iNextIndex * sizeof *pIndices, batch.iIndexCount * sizeof *pIndices, &pIndices)) {
        // Leaving with the vertex buffer still locked would block its next use.
        m_stream.UnlockVertexBuffer();
        return false;
    }

    int written = 0;
    for (V3DLitMesh* pMesh : batch.meshes) {
        // Indices count from the start of the vertex buffer, not of the batch. With m_iNextVertex
        // at 500 and meshes of 100 and 60 vertices, the bases are 500 and 600.
        pMesh->FillRenderBuffers(pVertices + written, m_iNextVertex + written, pIndices);
        written += pMesh->GetVertCount();
        pIndices += pMesh->GetIndexCount();
    }
    // Kept in a variable so that the index buffer is unlocked even when this call fails.
    const bool bVertices = m_stream.UnlockVertexBuffer();
    return m_stream.UnlockIndexBuffer() && bVertices;
}

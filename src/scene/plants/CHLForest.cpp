/*
 * Draws the tree kinds and traces rays against them, with one clock driving both the kit and the
 * wind noise. Init must come first, since ticking and drawing use its device and kit unchecked.
 * Render sets shared device states, draws the branches of every kind that has instances, then
 * their fronds and cards, and puts the light back. Cards go through one shared quad stream whose
 * indices are written once in CreateStream, while the vertices are refilled for each batch.
 */
#include "scene/plants/CHLForest.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexture.h"
#include "foundation/log/VLogFile.h"
#include "platform/trees/TreeKit.h"
#include "scene/collision/BrushTraceInfo.h"
#include "scene/plants/CHLTree.h"

namespace {

// The wind noise that sways the trees.
constexpr int kWindSamples = 256;
constexpr float kWindAmplitude = 1.0f;
constexpr int kWindWaveLength = 64;
constexpr float kWindPersistence = 0.8f;
constexpr int kWindOctaves = 4;
constexpr std::uint32_t kWindSeed = 4071;

constexpr int kQuadVerts = 4;
constexpr int kQuadIndices = 6;
/// Quads whose corners 16-bit indices can still reach.
constexpr int kMaxQuads = 65536 / kQuadVerts;
/// The alpha reference of billboards and leaf cards.
constexpr int kCardAlphaRef = 84;

trees::Vector ToKit(const V3DVECTOR3& v)
{
    // Height is the third component for the kit, so (1, 2, 3) becomes (1, 3, 2).
    return {v.x, v.z, v.y};
}

V3DCOLOR HalfAmbient(const V3DCOLORVALUE& ambient)
{
    V3DCOLORVALUE half(ambient.r * 0.5f, ambient.g * 0.5f, ambient.b * 0.5f, 1.0f);
    return half.ToRGBA();
}

} // namespace

CHLForest::CHLForest() = default;

CHLForest::~CHLForest()
{
    // Goes through ReleaseTrees so that each kind's Release runs before its destructor.
    ReleaseTrees();
}

bool CHLForest::Init(V3DDevice* pDevice, V3DLight* pLight, VLogFile* pLog, trees::Kit* pKit)
{
    m_pDevice = pDevice;
    m_pLight = pLight;
    m_pLog = pLog;
    m_pKit = pKit ? pKit : &trees::GetKit();
    m_Material.Init(pDevice);
    return m_WindNoise.Init(kWindSamples, kWindAmplitude, kWindWaveLength, kWindPersistence, kWindOctaves, kWindSeed);
}

bool CHLForest::CreateStream(int quads)
{
    ReleaseStream();
    // RenderCards hands this to FillCards as the most quads it may write, so it has to match the
    // size of the buffers made below.
    m_iStreamCap = quads;
    m_pStream = std::make_unique<V3DStream>();
    // The limit is 65536 / 4 = 16384 quads; the last one then uses vertices 65532 to 65535, the
    // highest that a 16-bit index can name.
    if (quads <= 0 || quads > kMaxQuads
        || !m_pStream->Init(m_pDevice, sizeof(V3DVERTEX), gpu::kVertexXYZ | gpu::kVertexNormal | gpu::kVertexTex1,
                            kQuadVerts * quads, kQuadIndices * quads, V3DSTRM_DEFAULTPOOL, V3DSTRM_STATIC)) {
        m_pStream.reset();
        if (m_pLog)
            m_pLog->Log("CHLForest::CreateStream(), failed to initialize stream!");
        return false;
    }

    std::uint16_t* pIndices = nullptr;
    if (!m_pStream->LockIndexBuffer(0, 0, &pIndices))
        return false;
    for (int quad = 0; quad < quads; ++quad) {
        const auto first = static_cast<std::uint16_t>(kQuadVerts * quad);
        // Two triangles that share the edge from corner 1 to corner 3. Quad 2 starts at vertex 8
        // and gets 9, 8, 11 and 9, 11, 10. FillCards must write its four corners in the matching
        // order.
        const std::uint16_t corners[kQuadIndices] = {1, 0, 3, 1, 3, 2};
        for (int k = 0; k < kQuadIndices; ++k)
            *pIndices++ = static_cast<std::uint16_t>(first + corners[k]);
    }
    m_pStream->UnlockIndexBuffer();
    m_iStreamUsed = 0;
    return true;
}

bool CHLForest::ReleaseStream()
{
    m_pStream.reset();
    return true;
}

bool CHLForest::ReleaseTrees()
{
    for (const auto& pTree : m_Trees)
        pTree->Release();
    m_Trees.clear();
    return ReleaseStream();
}

void CHLForest::AddTreeKind(std::unique_ptr<CHLTree> pTree)
{
    m_Trees.push_back(std::move(pTree));
}

bool CHLForest::Tick(unsigned dt)
{
    // Milliseconds to seconds: a tick of 16 adds 0.016.
    m_fTime += dt * 0.001f;
    m_pKit->SetTime(m_fTime);
    return true;
}

float CHLForest::GetWindStrength(const V3DVECTOR3& /*vPos*/) const
{
    float strength = 0;
    m_WindNoise.GetValue(m_fTime, &strength, 1);
    return strength;
}

bool CHLForest::Render(V3DViewport* pViewport)
{
    V3DDevice& device = *m_pDevice;
    if (m_pLight)
        m_vLightDir = m_pLight->GetLightParam().direction;
    const V3DCameraBase& camera = *pViewport->GetCamera();
    m_pKit->SetCamera(ToKit(camera.GetPos()), ToKit(camera.GetDir()));

    // Counts one frame only; the tree kinds add theirs through AddFaces and RenderCards adds the
    // cards.
    m_iNumFaces = 0;
    SetTreeStates(*pViewport);

    // The trees take half the ambient light and half the sun.
    const V3DCOLOR ambient = device.GetAmbientColor();
    device.SetAmbient(HalfAmbient(device.GetAmbientValue()));
    // Filled and read back only when there is a light, so the full light can be restored after the
    // trees.
    V3DLIGHTPARAM light;
    if (m_pLight) {
        light = m_pLight->GetLightParam();
        V3DLIGHTPARAM half = light;
        half.diffuse = {light.diffuse.r * 0.5f, light.diffuse.g * 0.5f, light.diffuse.b * 0.5f, 1.0f};
        m_pLight->SetLightParam(half);
    }
    m_Material.Appear();

    // Winding is reversed for the trees and restored afterwards; a mode that is neither of these
    // two stays as it is.
    const gpu::Cull cull = device.GetFaceCull();
    if (cull == gpu::Cull::Clockwise || cull == gpu::Cull::CounterClockwise)
        device.SetFaceCull(cull == gpu::Cull::Clockwise ? gpu::Cull::CounterClockwise : gpu::Cull::Clockwise);

    // UpdateFrame runs for a kind before any of its parts are drawn. Branches of all kinds come
    // before the first cards, and kinds without instances are skipped in both loops.
    for (const auto& pTree : m_Trees) {
        if (pTree->GetInstanceCount() > 0) {
            pTree->UpdateFrame(pViewport);
            pTree->RenderBranches(pViewport);
        }
    }
    for (const auto& pTree : m_Trees) {
        if (pTree->GetInstanceCount() > 0 && !RenderCards(*pTree))
            return false;
    }

    // Ambient, sun and culling return to their saved values. The states below are set to fixed
    // values instead, whatever they were before the trees.
    device.SetAmbient(ambient);
    if (m_pLight)
        m_pLight->SetLightParam(light);
    device.SetFaceCull(cull);
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate);
    device.SetAlphaBlendEnable(true);
    device.SetSpecularEnable(true);
    device.SetAlphaTestEnable(false);
    return true;
}

void CHLForest::SetTreeStates(const V3DViewport& /*viewport*/) const
{
    V3DDevice& device = *m_pDevice;
    // Cutting out by alpha test instead of blending lets the trees be drawn without sorting them
    // by depth.
    device.SetAlphaTestEnable(true);
    device.SetAlphaBlendEnable(false);
    device.SetAlphaFunction(gpu::Compare::Greater);
    device.SetSpecularEnable(false);
    device.ClearPixelShader();
    device.ClearVertexShader();
    device.SetTextureTransformFlags(0, gpu::kTransformDisable);
    device.SetTextureAddress(0, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    device.SetTextureCoordIndex(0, 0);
    // Doubling makes up for the halved ambient and sun that Render sets: a light of 1 arrives as
    // 0.5 and is brought back to 1 here.
    device.SetTextureColorOP(0, gpu::TextureOp::Modulate2X);
    device.SetTextureColorOP(1, gpu::TextureOp::Disable);
}

bool CHLForest::RenderCards(CHLTree& tree)
{
    V3DDevice& device = *m_pDevice;
    if (V3DTexture* pTexture = tree.GetBillboardTexture())
        pTexture->Appear(0);
    else
        device.ClearTexture(0);
    tree.RenderFronds(nullptr);
    // The cards are drawn without a transform of their own, so FillCards has to write world
    // positions.
    device.SetWorldMatrix(g_matIdentity);
    device.SetAlphaRef(kCardAlphaRef);

    if (tree.GetCardCount() > 0 && m_pStream) {
        m_pStream->Appear();
        int cursor = 0;
        // The cursor counts instances, not quads. FillCards moves it past those it has written, so
        // if 10 instances fit 4 at a time, the loop draws three batches.
        while (cursor < tree.GetInstanceCount()) {
            V3DVERTEX* pVertices = nullptr;
            if (!m_pStream->LockVertexBuffer(0, 0, &pVertices))
                return false;
            const int before = cursor;
            int quads = 0;
            tree.FillCards(pVertices, m_iStreamCap, &quads, &cursor);
            if (!m_pStream->UnlockVertexBuffer())
                return false;
            // An instance with more cards than the stream holds can never be drawn.
            if (cursor == before)
                break;
            if (quads > 0) {
                device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, kQuadVerts * quads, 0, 2 * quads);
                m_iNumFaces += 2 * quads;
            }
        }
    }
    device.ClearTexture(0);
    return true;
}

bool CHLForest::Trace(BrushTraceInfo& info) const
{
    // Each kind starts from this untouched copy, so that one kind's result cannot alter the ray
    // that the next one sees.
    const BrushTraceInfo entry = info;
    BrushTraceInfo best = entry;
    // The search starts from no hit, so the fraction that the caller passed in does not limit it.
    best.fFraction = BrushTraceInfo::kNoHit;
    bool bHit = false;
    for (const auto& pTree : m_Trees) {
        BrushTraceInfo trace = entry;
        trace.fFraction = BrushTraceInfo::kNoHit;
        if (pTree->Trace(trace) && trace.fFraction < best.fFraction) {
            best.TakeResult(trace);
            bHit = true;
        }
    }
    info.TakeResult(best);
    const float length = V3DMagnitude(info.plane.vNormal);
    // A normal too short to divide by becomes the default vector; that also covers a trace without
    // a usable plane.
    info.plane.vNormal = length > 1e-6f ? info.plane.vNormal / length : V3DVECTOR3();
    return bHit;
}

/*
 * Projects pictures along the light onto the ground and the objects around each queued caster:
 * first all spots of light, then all shadows. For each it builds the receiver mesh, aims an
 * orthographic camera, draws the caster into the map unless a ready picture serves, and draws the
 * receiver with five shifted samples of the picture. Receiver, camera and map are shared, so one
 * entry has to be finished before the next begins. Create comes first, and Render empties the
 * queue.
 */
#include "game/passes/CHCShadowRender.h"

#include "engine/camera/V3DOrthoCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/DeviceScopes.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "engine/texture/V3DRenderTarget.h"
#include "engine/texture/V3DSurfaceMan.h"
#include "engine/texture/V3DTexture.h"
#include "game/passes/CHCReceiverMesh.h"
#include "game/passes/PassTools.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/render/V3DSkinRender.h"

#include <algorithm>

// Create hands this over only when all of Init has succeeded, so what m_pResources points to is
// complete.
struct CHCShadowRender::Resources {
    V3DOrthoCamera camera;
    V3DViewport viewport;
    V3DRenderTarget map;
    V3DTexture simpleShadow;
    V3DVertexShaderPtr pVertexShader;
    V3DPixelShaderPtr pShadowShader;
    V3DPixelShaderPtr pSpotShader;
    CHCReceiverMesh receiver;
};

namespace {

// The receiver's indices have 16 bits, so the vertices must not exceed 65536.
constexpr int kMaxVertices = 4096;
constexpr int kMaxFaces = 4096;

// How much wider than the caster the projected picture is.
constexpr float kSpotMargin = 1.5f;
// A caster of half size 1 is seen in a frame of half size 3, so it fills about the middle third.
constexpr float kShadowMargin = 3;

/// In texels; each has a texture stage.
constexpr V3DVECTOR3 kTaps[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
constexpr int kTapCount = std::size(kTaps);

// The view projection takes registers 0 to 3, the eye and a unit vector 4 and 5, and then each tap
// has a matrix of four: 6, 10, 14, 18 and 22.
enum Register { kViewProjection = 0, kEye = 4, kFirstTap = 6 };

} // namespace

bool CHCShadowRender::DrawSolidParts(V3DViewport* pViewport, V3DSkinModel* pModel)
{
    constexpr int kUsualAlphaRef = 84;
    if (!pModel)
        return false;

    using enum gpu::RenderState;
    V3DDevice& device = *pModel->GetV3DDevice();
    device.SetZTestEnable(true);
    device.SetZWriteEnable(true);
    // With the reference at 255, only fully opaque pixels pass; an alpha of 254 is dropped. The
    // depth states and this comparison are set outright, while the three scoped states below get
    // their usual values back on return.
    device.SetAlphaFunction(gpu::Compare::GreaterEqual);
    const ScopedRenderState test(device, AlphaTestEnable, true, false);
    const ScopedRenderState reference(device, AlphaRef, kColorChannelMax, kUsualAlphaRef);
    const ScopedRenderState noBlend(device, AlphaBlendEnable, false, true);
    return pModel->RenderAtOnce(pViewport, V3DSkinRender::kDefaultMaterial, false);
}

CHCShadowRender::CHCShadowRender() = default;
CHCShadowRender::~CHCShadowRender() = default;

bool CHCShadowRender::Create(V3DDevice* pDevice, int iMapSize)
{
    // Lets Create be called again, for another device or map size. A failure of Init shows only in
    // m_pResources staying null.
    Release();
    m_pDevice = pDevice;
    m_iMapSize = iMapSize;
    auto pResources = std::make_unique<Resources>();
    if (Init(*pResources))
        m_pResources = std::move(pResources);
    return true;
}

bool CHCShadowRender::Init(Resources& resources) const
{
    using enum gpu::ElementType;
    // The map has its own format, whatever the back buffer uses. It needs depth because RenderMap
    // lets the ground hide parts of the caster.
    const V3DDEVFMT mapFormat{.nWidth = m_iMapSize,
                              .nHeight = m_iMapSize,
                              .fmtTarget = gpu::PixelFormat::A8R8G8B8,
                              .fmtDepth = gpu::PixelFormat::D24X8};
    // These bounds only fill the place; AimCamera sets the real ones for each entry. The camera
    // has to exist before the viewport is bound to it.
    return Require(resources.camera.Init(m_pDevice, 0, 1, 0, 1, 0, 1),
                   "CHCShadowRender::Init(), failed to create the shadow map camera!")
           && Require(resources.viewport.Init(m_pDevice, {.width = m_iMapSize, .height = m_iMapSize}, true, true, 0),
                      "CHCShadowRender::Create shadow map viewport fail")
           && resources.viewport.BindCamera(&resources.camera) && LoadSimpleShadow(resources.simpleShadow)
           && resources.map.Init(m_pDevice, mapFormat, true, true)
           && LoadPassShader(*m_pDevice, "Shaders\\vs\\shadow_vs.txt", {Float3, Color}, resources.pVertexShader)
           && Require(LoadPassShader(*m_pDevice, "Shaders\\ps\\shadowrenderblur_14.txt", resources.pShadowShader),
                      "CHCShadowRender::Init(), failed to load shadowrenderblur_14.txt")
           && Require(LoadPassShader(*m_pDevice, "Shaders\\ps\\spotshader_14.txt", resources.pSpotShader),
                      "CHCShadowRender::Init(), failed to load spotshader_14.txt")
           && Require(resources.receiver.CreateStream(*m_pDevice, kMaxVertices, kMaxFaces),
                      "CHCShadowRender::Init(), failed to create stream!");
}

bool CHCShadowRender::LoadSimpleShadow(V3DTexture& texture) const
{
    // Needed only while the texture is made from it, and freed on return.
    std::unique_ptr<V3DSurface> pSurface;
    return m_pDevice->GetV3DEngine()->GetSurfaceMan()->LoadSurfaceFromFile("ingame\\simpleshadow.tga", 0, &pSurface)
           && Require(texture.CreateFromSurface(m_pDevice, pSurface.get(), nullptr),
                      "CHCShadowRender::Create create simple shadow map texture failed!");
}

bool CHCShadowRender::Release()
{
    ClearCasters();
    m_pResources.reset();
    return true;
}

void CHCShadowRender::SetReceivers(CHCShadowTerrain* pTerrain, CHCSceneMeshCollector* pMeshes)
{
    // Either may be null, which leaves out that kind of receiver. The pointers are merely kept, so
    // both objects have to live as long as they are set here.
    m_pTerrain = pTerrain;
    m_pMeshes = pMeshes;
}

bool CHCShadowRender::Queue(const Entry& entry)
{
    // The entry is copied, but not the model and texture it points to; those have to live until
    // Render. Without resources it is dropped, and the result is still true.
    if (IsAvailable())
        m_aQueue.push_back(entry);
    return true;
}

bool CHCShadowRender::Render(V3DViewport* pViewport, const V3DVECTOR3& vLightDir)
{
    if (m_aQueue.empty())
        return true;

    const ScopedRenderState unlit(*m_pDevice, gpu::RenderState::Lighting, false, true);
    // Spots go first so that the shadows are laid over their light. An entry can have both, and
    // then its shadow follows the beam and not the general light.
    for (const Entry& entry : m_aQueue) {
        if (entry.beam && entry.beam->pTexture)
            DrawSpot(*pViewport, entry);
    }
    for (const Entry& entry : m_aQueue) {
        if (entry.caster.pfnDraw && entry.caster.pModel)
            DrawShadow(*pViewport, entry, entry.beam ? entry.beam->vDir : vLightDir);
    }
    ClearCasters();
    return true;
}

void CHCShadowRender::DrawSpot(V3DViewport& viewport, const Entry& entry)
{
    const CHCSpotBeam& beam = *entry.beam;
    // This also turns away a direction of zero before AimCamera would normalize it.
    if (!BuildReceiver(viewport, entry, beam.vDir))
        return;
    AimCamera(entry.caster, beam.vDir, kSpotMargin);

    const V3DCOLORVALUE color(beam.color);
    m_pDevice->SetPixelShaderConstants(0, &color, 1);
    m_pResources->pSpotShader->Appear();
    // Light is added to what is there, so overlapping spots grow brighter.
    m_pDevice->SetBlend(gpu::Blend::One, gpu::Blend::One);
    Project(viewport, [&](int stage) { beam.pTexture->Appear(stage); });
    m_pDevice->SetDefaultBlend();
}

void CHCShadowRender::DrawShadow(V3DViewport& viewport, const Entry& entry, const V3DVECTOR3& vDir)
{
    if (!BuildReceiver(viewport, entry, vDir))
        return;
    AimCamera(entry.caster, vDir, kShadowMargin);
    const bool bSimple = entry.caster.bSimple;
    // A simple shadow uses the picture loaded from file and needs no map. Otherwise a caster that
    // could not be drawn gives no shadow.
    if (!bSimple && !RenderMap(viewport, entry.caster))
        return;

    Resources& resources = *m_pResources;
    // Set after RenderMap, since drawing the caster may set shaders of its own.
    resources.pShadowShader->Appear();
    Project(viewport,
            [&](int stage) { bSimple ? resources.simpleShadow.Appear(stage) : resources.map.AppearAsTexture(stage); });
}

/// False when nothing lies in the way of the light.
bool CHCShadowRender::BuildReceiver(const V3DViewport& viewport, const Entry& entry, const V3DVECTOR3& vDir)
{
    const CHCShadowCaster& caster = entry.caster;
    CHCReceiverMesh& receiver = m_pResources->receiver;
    receiver.Clear();
    if (vDir == g_vOrigin)
        return false;

    // A caster too large for the terrain grid gets nothing at all, not even on the scene's meshes.
    if (m_pTerrain && (caster.iReceivers & CHCShadowCaster::kOnTerrain)
        && !receiver.AddTerrain(*m_pTerrain, caster, vDir))
        return false;
    if (m_pMeshes && (caster.iReceivers & CHCShadowCaster::kOnSceneMeshes)) {
        // For a beam the sweep starts one length of its direction further back, towards the light.
        const V3DVECTOR3 vStart = entry.beam ? caster.box.Center - vDir : caster.box.Center;
        receiver.AddSceneMeshes(*m_pMeshes, *viewport.GetCamera(), vStart, caster.box.Extents, vDir);
    }
    return receiver.Upload();
}

void CHCShadowRender::AimCamera(const CHCShadowCaster& caster, const V3DVECTOR3& vDir, float fMargin)
{
    constexpr float kDepth = 100;
    constexpr float kSmallest = 1e-3f;

    // The box is measured as the camera still stands from the caster before; the margin covers the difference.
    V3DOrthoCamera& camera = m_pResources->camera;
    camera.SetPos(caster.vCenter);
    // Begins just above zero so that an empty box does not give a projection without width.
    float fHalfSize = kSmallest;
    for (const V3DVECTOR3& vCorner : caster.box.GetVertices()) {
        // The frame is symmetric about the caster's centre, so the largest distance on either axis
        // decides. A farthest corner at 2 with a margin of 3 gives a frame from -6 to 6.
        const V3DVECTOR3 vSeen = V3DVecAbs(vCorner * camera.GetViewTM());
        fHalfSize = std::max({fHalfSize, vSeen.x, vSeen.y});
    }
    fHalfSize *= fMargin;
    // The camera stands in the caster's centre, so the depth has to reach behind it as well as
    // ahead.
    camera.SetProjectionParam(-fHalfSize, fHalfSize, -fHalfSize, fHalfSize, -kDepth, kDepth);

    // The cross product vanishes when the light runs along Y, as with (0, -1, 0). Y can then not
    // serve as the up direction, and Z takes its place.
    const bool bVertical = V3DCrossProduct(V3DNormalize(vDir), g_vAxisY).Magnitude() < kSmallest;
    camera.SetDirAndUp(vDir, bVertical ? g_vAxisZ : g_vAxisY);
}

bool CHCShadowRender::RenderMap(V3DViewport& viewport, const CHCShadowCaster& caster)
{
    V3DDevice& device = *m_pDevice;
    // The capture reads the cull mode here, before it is changed below. The target goes back
    // before the viewport that belongs to it.
    const ScopeExit backToFrame([&, cull = device.GetFaceCull()] {
        device.SetFaceCull(cull);
        device.RestoreRenderTarget();
        viewport.Active();
    });
    device.SetRenderTarget(&m_pResources->map);
    m_pResources->viewport.Active();
    m_pResources->viewport.ClearDevice();
    device.SetFaceCull(gpu::Cull::None);
    // The receiver's vertices are in world space already.
    device.SetWorldMatrix(g_matIdentity);
    {
        // The ground's depth hides the parts of the caster that are below it.
        const ScopedRenderState depthOnly(device, gpu::RenderState::ColorWriteEnable, 0, gpu::kWriteAll);
        m_pResources->receiver.DrawTerrainPart(device);
    }
    // Colour writing is on again, as the scope above has ended; only the caster leaves colour in
    // the map.
    return caster.pfnDraw(&m_pResources->viewport, caster.pModel);
}

/// Draws the receiver with the pixel shader that is set, and takes that off again.
template <class SetTexture>
void CHCShadowRender::Project(const V3DViewport& viewport, SetTexture setTexture)
{
    constexpr int kDepthBias = 2;
    constexpr std::uint32_t kOnlyFirstPlane = 1;

    V3DDevice& device = *m_pDevice;
    const ScopedClampedStages stages(device, 0, kTapCount - 1);
    // The receiver repeats surfaces that are in the depth buffer already. It writes no depth, and
    // the bias lifts it in front of them so that it does not flicker.
    const ScopedRenderState noDepthWrite(device, gpu::RenderState::ZWriteEnable, false, true);
    const ScopedRenderState bias(device, gpu::RenderState::ZBias, kDepthBias, 0);
    std::optional<ScopedClipSpacePlane> clipPlane;
    // With a vertex shader, clip planes are taken in clip space, so the plane has to be converted
    // for this draw. This happens only when the first plane alone is enabled.
    if (device.GetDeviceRenderState(gpu::RenderState::ClipPlaneEnable) == kOnlyFirstPlane)
        clipPlane.emplace(device, viewport.GetCamera()->GetVPTM());

    for (int stage = 0; stage < kTapCount; ++stage)
        setTexture(stage);
    device.SetWorldMatrix(g_matIdentity);
    SetProjectionConstants(viewport);
    m_pResources->pVertexShader->Appear();
    m_pResources->receiver.Draw(device);
    // The next entry's terrain part uses the fixed pipeline, so no shader may stay set.
    device.ClearVertexShader();
    device.ClearPixelShader();
}

void CHCShadowRender::SetProjectionConstants(const V3DViewport& viewport)
{
    V3DDevice& device = *m_pDevice;
    SetMatrixConstant(device, kViewProjection, device.GetViewMatrix() * device.GetProjectionMatrix());
    const V3DVECTOR4 aEyeAndUnit[] = {{viewport.GetCamera()->GetPos(), 1}, {1, 0, 0, 0}};
    device.SetVertexShaderConstants(kEye, aEyeAndUnit, std::size(aEyeAndUnit));

    // Leads from the world through the light's camera to texture coordinates.
    const V3DMATRIX4 matToMap = m_pResources->camera.GetVPTM() * kClipToTexture;
    for (int i = 0; i < kTapCount; ++i) {
        // The shift comes last and so counts in texture units: in a map of 512 the tap at -1 moves
        // u by -1/512. The map's size also sets the shift for simple shadows and spots, whatever
        // size their textures have.
        SetMatrixConstant(device, kFirstTap + i * V3DMATRIX4::kSize,
                          matToMap * V3DTranslate(kTaps[i] / static_cast<float>(m_iMapSize)));
    }
}

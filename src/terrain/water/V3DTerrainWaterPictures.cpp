// The passes that draw the scene into the water's pictures.

#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "engine/sky/V3DSky.h"
#include "terrain/PassStates.h"
#include "terrain/StreamLock.h"
#include "terrain/land/V3DTerrain2.h"
#include "terrain/water/V3DTerrainWater.h"
#include "terrain/water/WaterResources.h"

namespace {

using gpu::RenderState;

// Terrain beyond this distance gets no fading shore.
constexpr float kEdgeFarPlane = 1024;

// The surfaces look into the pictures where they lie in them, moved by the ripples: the surface shaders move a look-up
// by at most 0.032 of a picture's side, and filtering reads a texel further.
constexpr float kRippleReach = 0.05f;
constexpr int kFilterTexels = 2;
// Nearer to the picture camera's eye than this, a surface may reach behind it.
constexpr float kNearestDepth = 1e-3f;

/// Comes back from the pictures to the target and the viewport of the frame.
class ScopedPictures {
public:
    // Keeps the planes to which the device would go back, since BeginPicture replaces them with
    // the picture's.
    ScopedPictures(V3DDevice& device, V3DViewport& viewport)
        : m_device(device), m_viewport(viewport), m_planes(device.GetRestorePlanes())
    {
    }
    ScopedPictures(const ScopedPictures&) = delete;
    ScopedPictures& operator=(const ScopedPictures&) = delete;

    // The planes must be put back before RestoreRenderTarget, which would otherwise return to a
    // picture. The viewport follows once the frame's target is bound.
    ~ScopedPictures()
    {
        m_device.SetRestorePlanes(m_planes);
        m_device.RestoreRenderTarget();
        m_viewport.Active();
    }

private:
    V3DDevice& m_device;
    V3DViewport& m_viewport;
    V3DDevice::Planes m_planes;
};

// Holds the state for the scope of the result and leaves the opposite behind. With `bOn` false it
// suspends clipping inside a scope that has it on.
ScopedRenderState Clipping(V3DDevice& device, bool bOn = true)
{
    return {device, RenderState::ClipPlaneEnable, bOn, !bOn};
}

// The plane keeps points where y - height is not negative: at height 10, y = 12 gives 2 and stays,
// y = 7 gives -3 and is cut.
void KeepAbove(V3DDevice& device, float height)
{
    device.SetClipPlane({0, 1, 0, -height});
}

void KeepBelow(V3DDevice& device, float height)
{
    device.SetClipPlane({0, -1, 0, height});
}

// The stream never shrinks, and its buffers are made anew only when one of the counts is too
// small. Each count takes the larger of old and new, so growing one does not cut the other.
bool Grow(V3DStream& stream, V3DTerrain2Render::Counts room)
{
    if (room.iVertices <= stream.GetVertCount() && room.iIndices <= stream.GetIndexCount())
        return true;
    stream.SetVertCount(std::max(room.iVertices, stream.GetVertCount()));
    stream.SetIndexCount(std::max(room.iIndices, stream.GetIndexCount()));
    return stream.CreateVertexBuffer() && stream.CreateIndexBuffer();
}

bool DrawBatches(V3DDevice& device, const V3DTerrain2Render& render, V3DStream& stream)
{
    for (int batch = 0; batch < render.GetBatchCount(); ++batch) {
        // First the room that any batch may need, for the lock; GetBatchGeometry then returns what
        // this batch really fills. The lock ends with the if statement, so the stream is unlocked
        // before it is drawn.
        V3DTerrain2Render::Counts counts = render.GetBatchRoom();
        if (const StreamLock<V3DVERTEX> lock(stream, 0, counts.iVertices, 0, counts.iIndices); lock)
            counts = render.GetBatchGeometry(batch, lock.Vertices(), sizeof(V3DVERTEX), lock.Indices());
        else
            return false;
        device.DrawIndexedPrimitive(gpu::Primitive::TriangleList, 0, counts.iVertices, 0, counts.iIndices / 3);
    }
    return true;
}

} // namespace

void V3DTerrainWater::Drawer::operator()(V3DViewport& viewport) const
{
    if (callback)
        callback(&viewport, pArg);
}

bool V3DTerrainWater::RenderReflectAndRefract(const V3DVECTOR3* pLightDir, V3DViewport* pViewport,
                                              V3DTerrain2* pTerrain, V3DSky* pSky, SceneCallback reflected,
                                              SceneCallback refracted, void* pArg, SceneCallback extra, void* pArgExtra,
                                              bool bRenderWater, V3DTerrain2* pEdgeTerrain)
{
    if (m_aAreas.empty())
        return true;
    // The pictures are left at the end of this block, also on the early return, so Render below
    // draws to the frame's own target.
    if (!IsSimpleWater()) {
        const ScopedPictures pictures(*m_pDevice, *pViewport);
        RenderReflection({pTerrain, pSky, {extra, pArgExtra}, {reflected, pArg}});
        if (m_bRenderRefract)
            RenderRefraction({pTerrain, nullptr, {extra, pArgExtra}, {refracted, pArg}});
        // The shore goes into the alpha of whichever picture came last.
        if (pEdgeTerrain && pEdgeTerrain->IsLoaded() && !RenderEdge(*pEdgeTerrain))
            return false;
    }
    if (bRenderWater)
        Render(pLightDir, pViewport, true);
    return true;
}

bool V3DTerrainWater::RenderReflectOnly(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, V3DTerrain2* pTerrain,
                                        V3DSky* pSky, SceneCallback scene, void* pArg, SceneCallback extra,
                                        void* pArgExtra, bool bRenderWater)
{
    if (m_aAreas.empty())
        return true;
    if (!IsSimpleWater()) {
        const ScopedPictures pictures(*m_pDevice, *pViewport);
        // The mirror camera is not used from below: this pass looks through the refract camera,
        // but fills the reflection target.
        RenderWorldAbove({pTerrain, pSky, {extra, pArgExtra}, {scene, pArg}});
    }
    if (bRenderWater)
        Render(pLightDir, pViewport, false);
    return true;
}

/// Passes within the scene that switch targets come back to the picture.
void V3DTerrainWater::BeginPicture(const V3DRenderTarget& target, V3DViewport& viewport)
{
    m_pDevice->SetRenderTarget(&target);
    m_pDevice->SetRestoreToRenderTarget(&target);
    viewport.Active();
    viewport.ClearDevice();
    // Set after the clear, so that this frame's area limits the drawing and not the clearing.
    m_pDevice->SetScissor(m_pictureArea);
}

/// The part of the pictures that the surfaces above water can show, in any view of this frame or the next, as the
/// mirrored camera sees them; nothing else of the pictures is ever looked at. All of them when a surface reaches
/// behind that camera.
std::optional<gpu::Rect> V3DTerrainWater::ShownPartOfPictures() const
{
    const V3DMATRIX4& toClip = m_pResources->reflectCamera.GetVPTM();
    // The bounds start inside out. If every corner lies left of the picture, right stays 0, and
    // the widening below still leaves a strip at the edge, which clamped look-ups read.
    float left = 1, top = 1, right = 0, bottom = 0;
    for (const auto& pArea : m_aAreas) {
        const V3DAABB& box = pArea->GetAABB();
        // An area is a flat rectangle at its water height. While its four corners lie in front of
        // the camera, its image lies within their bounds.
        for (const float x : {box.Mins.x, box.Maxs.x}) {
            for (const float z : {box.Mins.z, box.Maxs.z}) {
                const V3DVECTOR4 clip = V3DVECTOR4(x, pArea->GetHeight(), z, 1) * toClip;
                // Written as a negation so that a depth that is not a number also falls back to
                // the whole picture.
                if (!(clip.w > kNearestDepth))
                    return std::nullopt;
                // From clip space, -1 to 1 with y up, to picture shares, 0 to 1 with v down.
                const float u = (1 + clip.x / clip.w) / 2;
                const float v = (1 - clip.y / clip.w) / 2;
                left = std::min(left, u);
                right = std::max(right, u);
                top = std::min(top, v);
                bottom = std::max(bottom, v);
            }
        }
    }

    const gpu::Viewport& whole = m_pResources->reflectViewport.GetParam();
    // A look-up beyond the edge reads the edge, so the part is cut to the picture only after it has been widened.
    const auto texel = [](float share, int side, int step) {
        // On a side of 512, a share of 0.5 becomes 0.45 * 512 = 230.4 and so 228 downwards, or
        // 0.55 * 512 = 281.6 and so 284 upwards.
        const float reach = share + static_cast<float>(step) * kRippleReach;
        const float pixel =
            step < 0 ? std::floor(reach * side) - kFilterTexels : std::ceil(reach * side) + kFilterTexels;
        // Clamped while still a float: a corner close to the eye plane can project to a value that
        // no int holds.
        return static_cast<int>(std::clamp(pixel, 0.0f, static_cast<float>(side)));
    };
    return gpu::Rect{texel(left, whole.width, -1), texel(top, whole.height, -1), texel(right, whole.width, 1),
                     texel(bottom, whole.height, 1)};
}

/// A far plane of 0 stays as it is.
void V3DTerrainWater::AimRefractCamera(float farPlane)
{
    V3DCamera& camera = m_pResources->refractCamera;
    camera.SetZFrontAndBack(0, farPlane);
    // The refract camera is shared by three passes and follows the main camera, so each pass must
    // aim it before use.
    camera.SetPos(m_pCamera->GetPos());
    camera.SetDirAndUp(m_pCamera->GetDir(), m_pCamera->GetUp());
}

void V3DTerrainWater::RenderReflection(const Scene& scene)
{
    V3DViewport& viewport = m_pResources->reflectViewport;
    m_pResources->reflectCamera.SetMirror(m_pCamera, {0, m_fWaterHeight, 0}, g_vAxisY);
    // Needs the mirrored camera set just above. The refraction and the shore pass of this frame
    // reuse the result.
    m_pictureArea = ShownPartOfPictures();
    viewport.SetClearColor(m_underWaterFog.color | kColorAlphaMask);
    BeginPicture(m_pResources->reflectTarget, viewport);
    // The sky is drawn before clipping starts. It borrows the mirrored camera and must get the
    // main one back, or the frame's own sky would be mirrored.
    if (scene.pSky) {
        scene.pSky->SetCamera(&m_pResources->reflectCamera);
        scene.pSky->Render();
        scene.pSky->SetCamera(m_pCamera);
    }

    const ScopedRenderState clipping = Clipping(*m_pDevice);
    // Without this cut, whatever lies under the surface would show up in the mirror image.
    KeepAbove(*m_pDevice, m_fWaterHeight);
    scene.extra(viewport);
    if (scene.pTerrain)
        scene.pTerrain->Render(&viewport);
    scene.objects(viewport);
}

void V3DTerrainWater::RenderRefraction(const Scene& scene)
{
    constexpr float kClearDepth = 0.01f;
    constexpr float kFogReach = 0.55f;

    // The fog begins at the surface.
    const float altitude = m_pCamera->GetPos().y - m_fWaterHeight;
    // Seen from 20 above the water with a fog end of 60, the fog runs from 20.01 to 20 + 33 = 53.
    // The air fog returns at the end of the pass.
    SetFog({m_underWaterFog.color, altitude + kClearDepth, altitude + kFogReach * m_underWaterFog.fEnd});
    V3DViewport& viewport = m_pResources->refractViewport;
    viewport.SetClearColor(m_underWaterFog.color | kColorAlphaMask);
    AimRefractCamera(0);
    BeginPicture(m_pResources->refractTarget, viewport);

    const ScopedRenderState clipping = Clipping(*m_pDevice);
    KeepBelow(*m_pDevice, m_fWaterHeight);
    // Here the extra callback stands in for a missing terrain and is not called beside one.
    // Terrain that is not vertex lit is drawn with the clip plane off and is given the water
    // height instead.
    if (!scene.pTerrain) {
        scene.extra(viewport);
    } else if (scene.pTerrain->IsVertexLit()) {
        scene.pTerrain->Render(&viewport);
    } else {
        const ScopedRenderState whole = Clipping(*m_pDevice, false);
        scene.pTerrain->RenderForRefract(&viewport, m_fWaterHeight);
    }
    // Set again for the objects, in case drawing the terrain has changed the plane.
    KeepBelow(*m_pDevice, m_fWaterHeight);
    scene.objects(viewport);
    SetFog(m_airFog);
}

void V3DTerrainWater::RenderWorldAbove(const Scene& scene)
{
    constexpr float kBeyondFog = 1.1f;
    // Ripples would show a gap between the bank and the surface.
    constexpr float kBankOverlap = 0.5f;

    V3DViewport& viewport = m_pResources->refractViewport;
    SetFog(m_airFog);
    // With an air fog that ends at 400 the far plane lies at 440, where the fog already hides
    // everything.
    AimRefractCamera(kBeyondFog * m_airFog.fEnd);
    // The shown part is worked out for the mirrored camera and does not fit this view, so the
    // whole picture is drawn.
    m_pictureArea.reset();
    BeginPicture(m_pResources->reflectTarget, viewport);
    if (scene.pSky)
        scene.pSky->Render();
    scene.extra(viewport);

    const ScopedRenderState clipping = Clipping(*m_pDevice);
    // The terrain is cut half a unit below the surface, and the objects after it exactly at the
    // surface.
    KeepAbove(*m_pDevice, m_fWaterHeight - kBankOverlap);
    if (scene.pTerrain)
        scene.pTerrain->Render(&viewport);
    KeepAbove(*m_pDevice, m_fWaterHeight);
    scene.objects(viewport);
    // The eye is under water, so the pass leaves the under-water fog on for what follows.
    SetFog(m_underWaterFog);
}

// Draws the terrain once more, from the main camera's place, into the alpha of the picture that is
// still bound. The colours already there are kept.
bool V3DTerrainWater::RenderEdge(V3DTerrain2& terrain)
{
    // The matrix fills registers 1 to 4, which is why the eye comes at 5.
    enum Register { kWater = 0, kViewProjection = 1, kEye = 5 };

    V3DDevice& device = *m_pDevice;
    WaterResources& resources = *m_pResources;
    AimRefractCamera(kEdgeFarPlane);
    resources.refractViewport.Active();
    // Depth alone is cleared, because the picture's colours must survive and the terrain has to be
    // tested afresh.
    device.Clear(gpu::kClearDepth, 0);
    device.SetScissor(m_pictureArea);

    const ScopedRenderState alphaOnly(device, RenderState::ColorWriteEnable, gpu::kWriteAlpha, gpu::kWriteAll);
    const ScopedRenderState unlit(device, RenderState::Lighting, false, true);
    const ScopedRenderState matt(device, RenderState::SpecularEnable, false, true);
    const ScopedRenderState opaque(device, RenderState::AlphaBlendEnable, false, true);
    // Runs on the early return as well, and before the render states above are put back, since it
    // was declared after them.
    const ScopeExit finish([&] {
        device.ClearPixelShader();
        device.ClearVertexShader();
        ResetStageCoordinates(device, 1);
        device.SetFogEnable(true);
    });
    device.SetFogEnable(false);
    device.SetWorldMatrix(g_matIdentity);
    device.ClearTexture(0);
    if (!Grow(resources.edgeStream, terrain.GetRender().GetBatchRoom()) || !resources.edgeStream.Appear())
        return false;

    resources.pEdgePixelShader->Appear();
    resources.pEdgeVertexShader->Appear();
    // The third value is the reciprocal of the edge depth, about 1.52 for 0.66, so the edge depth
    // must not be 0.
    SetVectorConstant(device, kWater, {1, m_fWaterHeight, 1 / m_fEdgeDepth, 0});
    SetMatrixConstant(device, kViewProjection, resources.refractCamera.GetVPTM());
    SetVectorConstant(device, kEye, {resources.refractCamera.GetPos(), 1});
    // The blocks were last chosen for another view or far plane. They must be chosen again before
    // DrawBatches asks for the batches.
    terrain.UpdateVisibleBlocks(&resources.refractViewport);
    return DrawBatches(device, terrain.GetRender(), resources.edgeStream);
}

// The passes that draw the water itself.

#include "engine/light/V3DLight.h"
#include "engine/shader/V3DPixelShader.h"
#include "engine/shader/V3DVertexShader.h"
#include "foundation/math/VRounding.h"
#include "terrain/PassStates.h"
#include "terrain/water/StreamBatcher.h"
#include "terrain/water/V3DTerrainWater.h"
#include "terrain/water/WaterResources.h"

namespace {

using enum gpu::TextureAddress;
using Batcher = StreamBatcher<V3DVERTEX>;

// Both the loop that copies texture matrices to the vertex shader and the one that clears the
// stages run to kStageCount, so a stage added here is covered by them but also takes four more
// shader registers.
enum Stage { kNormalizer, kRipples, kReflection, kSecondRipples, kRefraction, kShore, kStageCount };

/// From projection space to a picture's texture coordinates.
constexpr V3DMATRIX4 kToPicture = V3DMatrixFromAxes({0.5f, 0.5f, 0}, g_vAxisX / 2, -g_vAxisY / 2, g_vAxisZ);

/// Into how many steps the side of a cell is cut, by its distance from the eye.
int SubdivisionOf(float size, const V3DVECTOR3& vToEye, const Batcher& batcher)
{
    struct Ring {
        float fReach;
        float fStepsPerUnit;
    };
    // The first ring whose reach exceeds the distance wins, so the reaches must ascend. A cell of
    // 32 units gets 16 steps at distance 50, 8 at 100, 4 at 150 and 1 from 160 on.
    constexpr Ring kRings[] = {{64, 0.5f}, {120, 0.25f}, {160, 0.125f}};
    // 255 steps make 256 * 256 = 65536 vertices, whose last index, 65535, is the largest that 16
    // bits hold.
    constexpr int kMostSteps = 255;

    // Height is left out and the larger of the two axes counts, so the rings are squares seen from
    // above.
    const float distance = std::max(std::fabs(vToEye.x), std::fabs(vToEye.z));
    const Ring* pRing = std::ranges::find_if(kRings, [&](const Ring& ring) { return distance < ring.fReach; });
    int steps = pRing != std::end(kRings) ? std::clamp(TruncateToInt(size * pRing->fStepsPerUnit), 1, kMostSteps) : 1;
    // Coarsens the cell until one batch can take it. The loop stops at one step without asking
    // again, so Reserve has the last word there.
    while (steps > 1 && !batcher.CanHold((steps + 1) * (steps + 1), 2 * steps * steps))
        --steps;
    return steps;
}

bool AddCell(Batcher& batcher, const V3DWaterArea& area, int row, int column, const V3DVECTOR3& vEye)
{
    constexpr float kRepeatsPerUnit = 0.025f;
    const float size = area.GetCellSize();
    // Rows run towards smaller z, so this is the corner with the least x and the largest z of the
    // cell; the vertices go on from it towards +x and -z.
    const V3DVECTOR3 corner(area.GetAABB().Mins.x + column * size, area.GetHeight(),
                            area.GetAABB().Maxs.z - row * size);
    const int steps = SubdivisionOf(size, vEye - corner - V3DVECTOR3(size, 0, -size) / 2, batcher);
    const int pitch = steps + 1;
    std::optional<Batcher::Room> room = batcher.Reserve(pitch * pitch, 2 * steps * steps);
    if (!room)
        return false;

    // Rounds to the nearest whole number: 40 units give 1, 80 give 2 and 10 give 0. It sets where
    // a cell's coordinates begin; within the cell they run over one unit, however many steps there
    // are.
    const float textureStep = std::trunc(size * kRepeatsPerUnit + 0.5f);
    for (int y = 0; y <= steps; ++y) {
        for (int x = 0; x <= steps; ++x) {
            const float across = static_cast<float>(x) / steps;
            const float down = static_cast<float>(y) / steps;
            *room->pVertices++ = {corner + V3DVECTOR3(across, 0, -down) * size, g_vAxisY, column * textureStep + across,
                                  row * textureStep + down};
            // The last vertex of a row and the last row begin no square. What remains is steps *
            // steps squares of six indices, just the room reserved.
            if (x == steps || y == steps)
                continue;
            // Two triangles share the diagonal of the square. With 2 steps the pitch is 3, and the
            // first square becomes 0, 1, 3 and 3, 1, 4.
            for (const int offset : {0, 1, pitch, pitch, 1, pitch + 1})
                *room->pIndices++ = static_cast<std::uint16_t>(room->iBaseVertex + y * pitch + x + offset);
        }
    }
    return true;
}

bool AddArea(Batcher& batcher, const V3DWaterArea& area, const V3DVECTOR3& vEye)
{
    for (int row = 0; row < area.GetLength(); ++row) {
        for (int column = 0; column < area.GetWidth(); ++column) {
            // This tests one bit of the cell, whereas IsWater accepts a value other than 0, so a
            // cell can count as water and still be left out here.
            if (area.IsCellDrawn(row, column) && !AddCell(batcher, area, row, column, vEye))
                return false;
        }
    }
    return true;
}

/// Waves have faded out at this distance.
constexpr float kWaveReach = 300;

bool AreWavesInReach(const V3DAABB& box, const V3DVECTOR3& vEye)
{
    const auto nearASide = [&](int axis) {
        return std::min(std::fabs(vEye[axis] - box.Mins[axis]), std::fabs(vEye[axis] - box.Maxs[axis])) <= kWaveReach;
    };
    // Clamping returns the eye's own coordinates when they lie within the box, so the exact
    // comparison holds. Height counts too: an eye above the top of the box is not inside.
    const bool inside = V3DVecMin(V3DVecMax(vEye, box.Mins), box.Maxs) == vEye;
    return inside || (nearASide(0) && nearASide(2));
}

} // namespace

void V3DTerrainWater::SetFog(const Fog& fog) const
{
    m_pDevice->SetFogColor(fog.color);
    m_pDevice->SetFogStart(fog.fStart);
    m_pDevice->SetFogEnd(fog.fEnd);
}

bool V3DTerrainWater::Render(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, bool bAboveWater)
{
    if (!m_pDevice)
        return false;
    V3DDevice& device = *m_pDevice;
    // Runs on each return below, failures included. The cull mode is captured by value here,
    // before it is switched off, and the air fog comes back only if the under-water fog was set.
    const ScopeExit finish([&, cull = device.GetFaceCull()] {
        if (!bAboveWater)
            SetFog(m_airFog);
        device.SetZWriteEnable(true);
        device.SetFaceCull(cull);
    });
    device.SetFaceCull(gpu::Cull::None);
    // The vertices are built in world space, so a matrix left over from another object would
    // displace the water.
    device.SetWorldMatrix(g_matIdentity);
    m_material.Appear();
    if (!bAboveWater)
        SetFog(m_underWaterFog);

    if (IsSimpleWater())
        return RenderSimple(pLightDir, pViewport, Areas::All);
    // The surface goes first, because the waves are laid over it. If either fails, the areas that
    // are always simple are not drawn in this call.
    if (!RenderExpensive(pViewport, bAboveWater) || (m_bRenderWaves && !RenderWaves(pViewport, bAboveWater)))
        return false;
    return std::ranges::none_of(m_aAreas, &V3DWaterArea::IsAlwaysSimple)
           || RenderSimple(pLightDir, pViewport, Areas::AlwaysSimple);
}

bool V3DTerrainWater::DrawAreas(V3DViewport* pViewport, Areas areas)
{
    m_waterStream.Appear();
    // The shader gets its texture matrices from the device, so callers must have set the stage
    // coordinates before they come here.
    if (m_pResources && !m_pDevice->IsHardwareVertexProcessing())
        SetSurfaceVertexShader();
    const ScopeExit finish([&] { m_pDevice->ClearVertexShader(); });

    // Declared after the exit guard and therefore destroyed before it: the vertex shader is still
    // set while the batcher is torn down.
    Batcher batcher(*m_pDevice, m_waterStream);
    // Stops at the first area that finds no room. An area that is not selected counts as a
    // success, so it doesn't end the loop.
    return std::ranges::all_of(m_aAreas, [&](const auto& pArea) {
        const bool selected = areas == Areas::All || pArea->IsAlwaysSimple() == (areas == Areas::AlwaysSimple);
        return !selected || AddArea(batcher, *pArea, pViewport->GetCamera()->GetPos());
    });
}

/// Stands in for the fixed pipeline's coordinate generation.
void V3DTerrainWater::SetSurfaceVertexShader() const
{
    // A matrix takes four registers. Six texture matrices from 6 on fill 6 to 29, which is why the
    // view matrix sits at 30; these numbers must agree with the shader.
    enum Register { kViewProjection = 0, kEye = 4, kUnitX = 5, kTextureMatrices = 6, kView = 30 };

    V3DDevice& device = *m_pDevice;
    m_pResources->pWaterVertexShader->Appear();
    SetMatrixConstant(device, kViewProjection, device.GetViewMatrix() * device.GetProjectionMatrix());
    SetVectorConstant(device, kEye, {m_pCamera->GetPos(), 1});
    SetVectorConstant(device, kUnitX, {g_vAxisX, 0});
    for (int stage = 0; stage < kStageCount; ++stage)
        SetMatrixConstant(device, kTextureMatrices + stage * V3DMATRIX4::kSize, device.GetTextureMatrix(stage));
    SetMatrixConstant(device, kView, device.GetViewMatrix());
}

// Shared by the simple, the mirroring and the wave pass, so it covers all six stages whichever of
// them were used. It also takes the reflection and refraction pictures off the stages and turns
// clamped addressing back to wrapping.
void V3DTerrainWater::EndSurface() const
{
    m_pDevice->ClearPixelShader();
    ResetStageCoordinates(*m_pDevice, kStageCount);
    for (int stage = 0; stage < kStageCount; ++stage) {
        m_pDevice->SetTextureAddress(stage, Wrap, Wrap);
        m_pDevice->ClearTexture(stage);
    }
}

// Simple water

bool V3DTerrainWater::RenderSimple(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, Areas areas)
{
    // Applied after the ripple matrix, so it shrinks that matrix's shift as well as the
    // coordinates. One unit of coordinates then spans a quarter of the texture, which looks four
    // times as large.
    constexpr V3DMATRIX4 kCoarser = V3DScaling(V3DVECTOR3(0.25f));

    const ScopedRenderState matt(*m_pDevice, gpu::RenderState::SpecularEnable, false, true);
    const ScopeExit finish([&] {
        ResetStageOperations(*m_pDevice);
        EndSurface();
    });
    // Both stages show the same frame at the same coordinates; the second one lets the operations
    // use the texture's alpha once more.
    for (const int stage : {0, 1}) {
        m_simpleFrames.Appear(stage, m_simpleFrames.iCurrent);
        SetStageCoordinates(*m_pDevice, stage, 0, m_aRippleMatrices[0] * kCoarser);
    }
    m_pDevice->SetTextureFactor(SimpleTint(pLightDir));
    SetSimpleOperations();
    return DrawAreas(pViewport, areas);
}

V3DCOLOR V3DTerrainWater::SimpleTint(const V3DVECTOR3* pLightDir) const
{
    constexpr int kOpacity = 0xA0;
    V3DCOLORVALUE tint(m_clWater);
    // Light falling straight down has y = -1 and adds its full diffuse colour to the ambient;
    // level light has y = 0 and adds none. Without a light or a direction the water colour stays
    // as it is.
    if (m_pLight && pLightDir)
        tint *= m_pDevice->GetAmbientValue() - pLightDir->y * m_pLight->GetLightParam().diffuse;
    // The alpha is replaced, not scaled, so the light can't change how opaque the water is: 0xA0
    // is 160 of 255.
    return V3DColorWithAlpha(tint.ToRGBA(), kOpacity);
}

void V3DTerrainWater::SetSimpleOperations() const
{
    using Arg = gpu::TextureArg;
    using Op = gpu::TextureOp;
    V3DDevice& device = *m_pDevice;
    const bool twoStages = device.TestPixelShaderVersion(1, 0);
    device.SetTextureColorOP(0, Op::BlendTextureAlpha);
    device.SetTextureColorArgs(0, Arg::Texture, Arg::Factor);
    device.SetTextureAlphaOP(0, Op::Add);
    // With two stages this alpha is twice the texture's and serves as the weight of the highlight
    // in stage 1. With one stage it is already the final opacity.
    device.SetTextureAlphaArgs(0, Arg::Texture, twoStages ? Arg::Texture : Arg::Factor);
    if (!twoStages)
        return;
    // Adds the specular colour, weighted by the alpha from stage 0. For a texture alpha of 0x30
    // the weight is 0x60 and the final opacity 0x30 + 0xA0 = 0xD0, the same opacity as with a
    // single stage.
    device.SetTextureColorOP(1, Op::ModulateAlphaAddColor);
    device.SetTextureColorArgs(1, Arg::Current, Arg::Specular);
    device.SetTextureAlphaOP(1, Op::Add);
    device.SetTextureAlphaArgs(1, Arg::Texture, Arg::Factor);
}

// Water that mirrors

bool V3DTerrainWater::RenderExpensive(V3DViewport* pViewport, bool bAboveWater)
{
    V3DDevice& device = *m_pDevice;
    const ScopedRenderState unitNormals(device, gpu::RenderState::NormalizeNormals, true, false);
    const ScopeExit finish([&] { EndSurface(); });
    device.SetZWriteEnable(true);
    device.SetLightingEnable(true);
    device.SetSpecularEnable(true);
    device.SetDeviceRenderState(gpu::RenderState::LocalViewer, true);
    // Shader, textures and coordinates all have to be in place before DrawAreas, which may copy
    // the texture matrices and then fills batches under these states.
    SetSurfaceShader(pViewport->GetCamera()->GetPos(), bAboveWater);
    SetSurfaceTextures(bAboveWater);
    SetSurfaceCoordinates(bAboveWater);
    return DrawAreas(pViewport, Areas::Others);
}

void V3DTerrainWater::SetSurfaceShader(const V3DVECTOR3& vEye, bool bAboveWater) const
{
    // How much the surface mirrors when it is seen from straight above; more as the eye rises.
    constexpr float kLeastSheen = 0.11f;
    constexpr float kMostSheen = 0.23f;

    const WaterResources& resources = *m_pResources;
    const auto& shaders = !bAboveWater       ? resources.fromBelow
                          : m_bRenderRefract ? resources.refracting
                                             : resources.reflecting;
    shaders.For(m_bScroll)->Appear();
    if (bAboveWater && m_bRenderRefract) {
        // Grows in proportion to the eye's height above the water. With a fog end of 200, a height
        // of 50 gives 0.0575, raised to 0.11; 100 gives 0.115; from 200 on it stays at 0.23.
        const float sheen = (vEye.y - m_fWaterHeight) * kMostSheen / m_underWaterFog.fEnd;
        const V3DVECTOR4 constant(0, 0, 0, std::clamp(sheen, kLeastSheen, kMostSheen));
        m_pDevice->SetPixelShaderConstants(0, &constant, 1);
    }
}

void V3DTerrainWater::SetSurfaceTextures(bool bAboveWater) const
{
    WaterResources& resources = *m_pResources;
    resources.normalizer.Appear(kNormalizer);
    // While scrolling, both ripple stages stay on frame 0; otherwise they step through the frames
    // together.
    for (const int stage : {kRipples, kSecondRipples})
        m_normalFrames.Appear(stage, m_bScroll ? 0 : m_normalFrames.iCurrent);
    resources.reflectTarget.AppearAsTexture(kReflection);
    if (bAboveWater && m_bRenderRefract)
        resources.refractTarget.AppearAsTexture(kRefraction);
    // The shore stage reuses whichever picture the chosen shader set works with. Seen from below,
    // it and the refraction stage get no texture.
    if (bAboveWater)
        (m_bRenderRefract ? resources.refractTarget : resources.reflectTarget).AppearAsTexture(kShore);

    for (int stage = 0; stage < kStageCount; ++stage) {
        // Stages 2, 4 and 5 hold pictures of the view. A ripple can push a lookup past their
        // border, and wrapping would bring in the opposite side; the other stages repeat.
        const gpu::TextureAddress address = stage == kReflection || stage >= kRefraction ? Clamp : Wrap;
        m_pDevice->SetTextureAddress(stage, address, address);
        if (stage != kNormalizer)
            m_pDevice->SetTextureFilterType(stage, gpu::TextureFilter::Linear);
    }
}

void V3DTerrainWater::SetSurfaceCoordinates(bool bAboveWater) const
{
    V3DDevice& device = *m_pDevice;
    // These numbers count coordinate sets and don't pair with the pictures in Stage: set 3 carries
    // the reflection vector, although the texture at stage 3 is the second ripples.
    SetStageCoordinates(device, 0, 0, m_aRippleMatrices[0]);
    SetStageCoordinates(device, 1, 0, m_aRippleMatrices[1]);

    const V3DCamera& pictureCamera = bAboveWater ? m_pResources->reflectCamera : m_pResources->refractCamera;
    // Generated positions arrive in view space. They go back to the world, through the camera that
    // took the picture, then to texture space, where projected (-1, 1) becomes (0, 0) and the
    // centre (0.5, 0.5).
    V3DMATRIX4 toWorld = m_pCamera->GetViewTM().GetInverse();
    SetStageCoordinates(device, 2, gpu::kCoordsFromPosition, toWorld * pictureCamera.GetVPTM() * kToPicture,
                        gpu::kTransformCount4 | gpu::kTransformProjected);
    // A reflection vector is a direction, so the camera's position must drop out. This changes the
    // matrix in place and has to follow its use for positions above.
    toWorld.SetPosition(g_vOrigin);
    toWorld._44 = 0;
    SetStageCoordinates(device, 3, gpu::kCoordsFromReflection, toWorld, gpu::kTransformCount3);
}

// Waves

bool V3DTerrainWater::RenderWaves(V3DViewport* pViewport, bool bAboveWater)
{
    V3DDevice& device = *m_pDevice;
    const ScopedRenderState overlay(device, gpu::RenderState::ZWriteEnable, false, true);
    const ScopeExit finish([&] {
        device.ClearVertexShader();
        EndSurface();
    });
    for (int stage = 0; stage < std::ssize(m_aWaveLayers); ++stage) {
        m_pWaveTexture->Appear(stage);
        // Coordinates grow along the shore and so repeat. Across the strip they end near 1 plus a
        // wobble, where wrapping would show the opposite edge of the texture.
        device.SetTextureAddress(stage, Wrap, Clamp);
    }
    m_waveStream.Appear();
    m_pResources->pWavePixelShader->Appear();
    m_pResources->pWaveVertexShader->Appear();
    SetWaveShaderConstants(pViewport, bAboveWater);

    StreamBatcher<WaveVertex> batcher(device, m_waveStream);
    for (const auto& pArea : m_aAreas) {
        const int vertices = pArea->GetWaveVertCount();
        const int faces = pArea->GetWaveFaceCount();
        // Waves too large for a batch are left out without failing the pass, whereas a failed
        // Reserve below ends it.
        if (pArea->IsAlwaysSimple() || !batcher.CanHold(vertices, faces)
            || !AreWavesInReach(pArea->GetAABB(), pViewport->GetCamera()->GetPos()))
            continue;
        const auto room = batcher.Reserve(vertices, faces);
        if (!room)
            return false;
        pArea->CopyWaveToBuffer(room->pVertices, room->pIndices, room->iBaseVertex);
    }
    return true;
}

void V3DTerrainWater::SetWaveShaderConstants(V3DViewport* pViewport, bool bAboveWater) const
{
    // The layer matrices fill registers 5 to 16, four for each of three layers, right up to the
    // mirror matrix at 17.
    enum Register { kFade = 0, kViewProjection = 1, kLayerMatrices = 5, kMirror = 17, kEye = 21 };

    V3DDevice& device = *m_pDevice;
    const V3DCameraBase& camera = *pViewport->GetCamera();
    // The last component multiplied by a squared distance gives 0.25 at 150 units and 1 at 300,
    // the reach that AreWavesInReach also uses.
    SetVectorConstant(device, kFade, {1, 0, 0, 1 / (kWaveReach * kWaveReach)});
    SetMatrixConstant(device, kViewProjection, camera.GetVPTM());
    for (int layer = 0; layer < std::ssize(m_aWaveLayers); ++layer)
        SetMatrixConstant(device, kLayerMatrices + layer * V3DMATRIX4::kSize, m_aWaveLayers[layer].matrix);
    // Seen from below, the waves must hang under the surface.
    SetMatrixConstant(device, kMirror, bAboveWater ? g_matIdentity : V3DMirrorMatrix({0, m_fWaterHeight, 0}, g_vAxisY));
    SetVectorConstant(device, kEye, {camera.GetPos(), 1});
}

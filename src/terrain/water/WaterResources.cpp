/*
 * Creates what mirroring water draws with: off-screen views with their cameras, a normalization
 * cube map, a stream for the edges and the shader programs. Load makes them in that order, and the
 * first failure ends it with false, leaving what was already made in the members. Reflection and
 * refraction share one size, field of view and depth range, computed here from the main viewport
 * and camera.
 */
#include "terrain/water/WaterResources.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DShaderMan.h"

namespace {

// Added once to the width and once to the height, not at each side: a main view of 1024 by 768
// gets pictures of 1124 by 868.
constexpr int kMarginPixels = 100;
constexpr float kMarginAngle = V3DDegToRad(5);
constexpr float kNearPlane = 0.2f;
constexpr float kFarPlane = 1900;
constexpr V3DCOLOR kFirstReflectionColor = 0xFF008FFD;
constexpr int kNormalizerEdge = 256;
constexpr int kEdgeVertices = 17424;
constexpr int kEdgeIndices = 98304;

using enum gpu::ElementType;
constexpr gpu::VertexElement kSurfaceVertex[] = {{0, 0, Float3}, {0, 1, Float3}, {0, 2, Float2}};
// Follows the members of WaveVertex in their order: pos, color, then u and v as one pair. A change
// to that struct has to be made here too.
constexpr gpu::VertexElement kWaveVertex[] = {{0, 0, Float3}, {0, 1, Color}, {0, 2, Float2}};

} // namespace

bool WaterResources::Load(V3DDevice& device, const V3DViewport& mainViewport, const V3DCamera& mainCamera,
                          bool bRefract)
{
    if (!CreateViews(device, mainViewport, mainCamera, bRefract))
        return false;
    if (!normalizer.CreateNormalizationCubeMap(&device, kNormalizerEdge, g_matIdentity))
        return V3DFail("V3DTerrainWater::Create(), failed to create normalization cube map!");
    if (!edgeStream.Init(&device, V3DVT_POS_NORMAL_TEX1, kEdgeVertices, kEdgeIndices, V3DSTRM_DEFAULTPOOL,
                         V3DSTRM_DEFAULTPOOL))
        return V3DFail("V3DTerrainWater::LoadWaterResources(), failed to create edge terrain stream!");
    return LoadShaders(*device.GetV3DEngine()->GetShaderMan());
}

bool WaterResources::CreateViews(V3DDevice& device, const V3DViewport& mainViewport, const V3DCamera& mainCamera,
                                 bool bRefract)
{
    const gpu::Viewport area{.width = mainViewport.GetParam().width + kMarginPixels,
                             .height = mainViewport.GetParam().height + kMarginPixels};
    const V3DDEVFMT format{.nWidth = area.width,
                           .nHeight = area.height,
                           .fmtTarget = gpu::PixelFormat::A8R8G8B8,
                           .fmtDepth = gpu::PixelFormat::D24X8};
    // Without refraction only the target is left out; its camera and viewport are still set up
    // below.
    if (!reflectTarget.Init(&device, format, true, true)
        || (bRefract && !refractTarget.Init(&device, format, true, true)))
        return false;

    const float fov = mainCamera.GetFOV() + kMarginAngle;
    // The cast keeps the fraction: 1124 by 868 gives about 1.29, where a division of integers
    // would give 1.
    const float ratio = static_cast<float>(area.width) / area.height;
    if (!reflectCamera.Init(&device, fov, kNearPlane, kFarPlane, ratio))
        return V3DFail("V3DTerrainWater::Init(), failed to create the reflected camera!");
    if (!refractCamera.Init(&device, fov, kNearPlane, kFarPlane, ratio))
        return V3DFail("V3DTerrainWater::Init(), failed to create the refracted camera!");
    reflectCamera.SetMirror(&mainCamera, g_vOrigin, g_vAxisY);

    if (!reflectViewport.Init(&device, area, true, true, kFirstReflectionColor))
        return V3DFail("V3DTerrainWater::Create reflect viewport fail");
    if (!refractViewport.Init(&device, area, true, true, kColorBlack))
        return V3DFail("V3DTerrainWater::Create refract viewport fail");
    reflectViewport.BindCamera(&reflectCamera);
    refractViewport.BindCamera(&refractCamera);
    return true;
}

bool WaterResources::LoadShaders(V3DShaderMan& shaders)
{
    const auto missing = [](const char* szName) {
        return V3DFail("V3DTerrainWater::Init(), failed to load %s.txt", szName);
    };
    const auto loadPixel = [&](const std::string& name) {
        return shaders.Hold(shaders.LoadPixelShader(("Shaders\\ps\\" + name + ".txt").c_str()));
    };
    // The assignment needs its parentheses: || binds tighter than =, so without them the pointer
    // would be assigned the outcome of the whole test.
    const auto pixel = [&](V3DPixelShaderPtr& pShader, const char* szName) {
        return (pShader = loadPixel(szName)) || missing(szName);
    };
    const auto vertex = [&](V3DVertexShaderPtr& pShader, const char* szName,
                            std::span<const gpu::VertexElement> inputs) {
        pShader = shaders.Hold(shaders.LoadVertexShader(VString("Shaders\\vs\\") + szName + ".txt", false, inputs));
        return pShader || missing(szName);
    };
    // A missing scrolling variant is a failure only with bNeedsScrolling; otherwise pScrolling
    // stays null and For() falls back to the rotating one. For water_cheap the files are
    // water_cheap.txt and water_cheap_scroll.txt.
    const auto surface = [&](SurfaceShaders& pair, const char* szName, bool bNeedsScrolling) {
        pair.pScrolling = loadPixel(std::string(szName) + "_scroll");
        return pixel(pair.pRotating, szName) && (pair.pScrolling || !bNeedsScrolling || missing(szName));
    };

    // The chain stops at the first program that fails to load, so later ones are not tried.
    return pixel(pEdgePixelShader, "water_edge_ps") && vertex(pEdgeVertexShader, "water_edge_vs", kSurfaceVertex)
           && surface(reflecting, "water_cheap", true) && surface(refracting, "water_expensive", true)
           && surface(fromBelow, "waterrefract", false) && vertex(pWaterVertexShader, "water_vs", kSurfaceVertex)
           && pixel(pWavePixelShader, "waveblend") && vertex(pWaveVertexShader, "wavevs", kWaveVertex);
}

/*
 * Runs the grass field: it loads what the grass types share, moves the wind and sets up the device
 * around their drawing. Init must come first, since it stores the device that the shaders, the
 * streams and later draws use. Tick adds one wind entry to the wave history, then lets the types
 * follow the camera; Render uploads that history and hands over to the matching types. A
 * refraction pass is the same Render with a flag raised.
 */
#include "scene/plants/CHLGrassLand.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/DeviceScopes.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/stream/V3DStream.h"
#include "foundation/log/VLogFile.h"
#include "foundation/time/VTime.h"
#include "scene/plants/CHLGrassType.h"

#include <algorithm>
#include <optional>

namespace {

// The gust noise: its samples, shape and seed.
constexpr int kNoiseSamples = 256;
constexpr float kNoiseAmplitude = 1.0f;
constexpr int kNoiseWaveLength = 256;
constexpr float kNoisePersistence = 0.95f;
constexpr int kNoiseOctaves = 8;
constexpr std::uint32_t kNoiseSeed = 74565;
/// How fast the wind runs through the noise, in samples a second.
constexpr float kNoiseSpeed = 20.0f;

constexpr int kIndicesPerFace = 3;

// The registers of the grass shaders.
constexpr int kRegLightFactor = 0;
// The ranges must not overlap: the two matrices take registers 1 to 4 and 5 to 8, the eye 9, and
// the 80 waves 10 to 89, just short of the water at 91. A history of more than 81 entries would
// run into the water constant.
constexpr int kRegViewProjection = 1;
constexpr int kRegWorld = 5;
constexpr int kRegEye = 9;
constexpr int kRegWaves = 10;
constexpr int kRegWater = 91;
constexpr int kMatrixRegisters = 4;
/// How quickly water dims what lies under it, for the refraction shader.
constexpr float kWaterMurk = 0.075f;

void SetMatrixConstants(V3DDevice& device, int firstRegister, const V3DMATRIX4& matrix)
{
    // Positions are row vectors here (vector * matrix), so the transpose puts one column in each
    // register, and a shader gets each output component from a single dot product.
    const V3DMATRIX4 transposed = V3DTransposeMatrix(matrix);
    device.SetVertexShaderConstants(firstRegister, transposed.Data(), kMatrixRegisters);
}

} // namespace

CHLGrassLand::CHLGrassLand() = default;

CHLGrassLand::~CHLGrassLand()
{
    Release();
}

bool CHLGrassLand::Init(V3DDevice* pDevice, V3DTerrain2* pTerrain, VLogFile* pLog)
{
    m_pDevice = pDevice;
    m_pTerrain = pTerrain;
    m_pLog = pLog;
    m_fWaveTime = 0;

    m_WaveNoise.Init(kNoiseSamples, kNoiseAmplitude, kNoiseWaveLength, kNoisePersistence, kNoiseOctaves, kNoiseSeed);
    // Every octave counts with its absolute value, so the wind never blows against its direction.
    m_WaveNoise.SetAbsolute(true);

    LoadShaders();
    return CreateStreams();
}

void CHLGrassLand::LoadShaders()
{
    using enum gpu::ElementType;
    // Has to match GrassVertex as CHLGrassType::TakeMesh fills it: three floats of position, three
    // that include the wave index and the sway, and two texture coordinates.
    static constexpr gpu::VertexElement kDeclaration[] = {{0, 0, Float3}, {0, 1, Float3}, {0, 2, Float2}};

    V3DShaderMan& shaders = *m_pDevice->GetV3DEngine()->GetShaderMan();
    m_pWaveVS = shaders.Hold(shaders.LoadVertexShader("Shaders\\vs\\grass_wave.txt", false, kDeclaration));
    if (!m_pWaveVS && m_pLog)
        m_pLog->Log("CHLGrassLand::Init(), failed to load grass_wave.txt");
    m_pGrassPS = shaders.Hold(shaders.LoadPixelShader("Shaders\\ps\\grassrender.txt"));
    if (!m_pGrassPS && m_pLog)
        m_pLog->Log("CHLGrassLand::Init(), failed to load grass_render.txt");
    m_pRefractVS = shaders.Hold(shaders.LoadVertexShader("Shaders\\vs\\grass_wave_refract.txt", false, kDeclaration));
    if (!m_pRefractVS && m_pLog)
        m_pLog->Log("CHLGrassLand::Init(), failed to load grass_wave.txt");
}

bool CHLGrassLand::CreateStreams()
{
    m_pStream = std::make_unique<V3DStream>();
    // Room for 20000 vertices and 60000 indices. CHLGrassType refuses a model beyond either limit,
    // so one blade fits into an empty stream.
    if (!m_pStream->Init(m_pDevice, sizeof(GrassVertex), kGrassVertexFormat, kMaxVerts, kMaxFaces * kIndicesPerFace,
                         V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL)) {
        m_pStream.reset();
        if (m_pLog)
            m_pLog->Log("CHLGrassLand::Init(), failed to create stream for rendering!");
        return false;
    }

    m_pSoftStream = std::make_unique<V3DStream>();
    if (!m_pSoftStream->Init(m_pDevice, V3DVT_POS_COLOR_TEX1, kMaxVerts, kMaxFaces * kIndicesPerFace,
                             V3DSTRM_DEFAULTPOOL, V3DSTRM_DEFAULTPOOL)) {
        m_pSoftStream.reset();
        if (m_pLog)
            m_pLog->Log("CHLGrassLand::Init(), failed to create softstream for rendering!");
        return false;
    }
    return true;
}

bool CHLGrassLand::Release()
{
    m_pStream.reset();
    m_pSoftStream.reset();
    m_pGrassPS.reset();
    m_pWaveVS.reset();
    m_pRefractVS.reset();
    for (const auto& pType : m_Types)
        pType->Release();
    m_Types.clear();
    return true;
}

bool CHLGrassLand::Tick(const V3DVECTOR3& vCameraPos, int dt)
{
    // Taken before the types tick, because the time budget for building blocks counts from here.
    m_dwTickStart = VGetMilliSecond32();
    m_fWaveTime += dt * 0.001f;
    PushWave(dt);
    for (const auto& pType : m_Types)
        pType->Tick(vCameraPos);
    return true;
}

void CHLGrassLand::PushWave(int dt)
{
    // Entries move one place to the front and the oldest drops out. A gust stored at index 79 is
    // at 69 ten ticks later, where the blades with that wave index feel it.
    std::shift_left(m_aWave.begin(), m_aWave.end(), 1);

    float strength = 0;
    m_WaveNoise.GetValue(m_fWaveTime * kNoiseSpeed, &strength, 1);
    // The noise only scales the direction: a strength of 0.4 gives a force of (0.4, -0.2, 0). What
    // enters the history is the spring's position after the step, not the force.
    m_Wind.vExternalForce = m_vWindDir * strength;
    m_Wind.Step(dt);
    m_aWave.back() = V3DVECTOR4(m_Wind.vPos, 0);
}

V3DVertexShader* CHLGrassLand::GetVertexShader() const
{
    return m_bRefractPass ? m_pRefractVS.get() : m_pWaveVS.get();
}

bool CHLGrassLand::Render(V3DViewport* pViewport, bool flaggedTypes)
{
    V3DDevice& device = *m_pDevice;
    const V3DCameraBase& camera = *pViewport->GetCamera();

    // Under a vertex shader the clip plane must be in clip space.
    std::optional<ScopedClipSpacePlane> clipPlane;
    // Asks for both shaders, whichever this pass uses; otherwise the plane stays as the caller set
    // it. The optional lives until the function returns, so the change covers the types' drawing
    // too.
    if (device.GetDeviceRenderState(gpu::RenderState::ClipPlaneEnable).Bits() == 1 && m_pWaveVS && m_pRefractVS)
        clipPlane.emplace(device, camera.GetVPTM());

    device.SetLightingEnable(false);
    device.SetSpecularEnable(false);
    // The blocks bake their blades in world space, so no further world transform may apply.
    device.SetWorldMatrix(g_matIdentity);
    device.SetTextureAddress(0, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    device.SetTextureAddress(1, gpu::TextureAddress::Clamp, gpu::TextureAddress::Clamp);
    device.SetTextureAddress(2, gpu::TextureAddress::Clamp, gpu::TextureAddress::Clamp);
    for (int stage = 0; stage < 3; ++stage)
        device.SetTextureCoordIndex(stage, stage);

    const bool bTableFog = device.GetFogTableEnable();
    device.SetFogTableEnable(!m_bRefractPass);

    if (m_pGrassPS) {
        const V3DVECTOR4 factor(0, 0, 0, m_fLightFactor);
        device.SetPixelShaderConstants(kRegLightFactor, &factor, 1);
    }
    SetShaderConstants(*pViewport);

    // Restarts on each call, so GetFaceCount covers the latest pass alone, be it normal or
    // refraction.
    m_iNumFaces = 0;
    for (const auto& pType : m_Types) {
        if (pType->GetParams().bAlphaBlend == flaggedTypes)
            pType->Render(pViewport);
    }

    // Shaders left bound would also apply to whatever is drawn next. Of the states below, only the
    // table fog returns to a saved value; the others get fixed ones.
    device.ClearVertexShader();
    device.ClearPixelShader();
    device.SetFogTableEnable(bTableFog);
    device.SetTextureAddress(1, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    device.SetTextureAddress(2, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    device.SetLightingEnable(true);
    device.SetSpecularEnable(true);
    return true;
}

void CHLGrassLand::SetShaderConstants(const V3DViewport& viewport) const
{
    V3DDevice& device = *m_pDevice;
    if (m_bRefractPass) {
        const V3DVECTOR4 water(1.0f, m_fWaterHeight, kWaterMurk, 0);
        device.SetVertexShaderConstants(kRegWater, &water, 1);
    }
    // Without a shader for this pass the fixed pipeline draws, and it reads none of these
    // constants.
    if (!GetVertexShader())
        return;

    const V3DCameraBase& camera = *viewport.GetCamera();
    SetMatrixConstants(device, kRegViewProjection, camera.GetVPTM());
    SetMatrixConstants(device, kRegWorld, g_matIdentity);
    const V3DVECTOR4 eye(camera.GetPos(), 1.0f);
    device.SetVertexShaderConstants(kRegEye, &eye, 1);
    device.SetVertexShaderConstants(kRegWaves, m_aWave.data(), kWaveCount);
}

bool CHLGrassLand::RenderForRefract(V3DViewport* pViewport, float waterHeight)
{
    // Flag and height must be set before Render, which picks the vertex shader, the fog and the
    // water constant by them. Clearing the flag gives the next Render the normal wave shader
    // again.
    m_bRefractPass = true;
    m_fWaterHeight = waterHeight;
    Render(pViewport, false);
    m_bRefractPass = false;
    return true;
}

void CHLGrassLand::SetLightFactor(float factor)
{
    m_fLightFactor = std::clamp(factor, 0.0f, 1.0f);
}

CHLGrassType* CHLGrassLand::FindGrassType(int id) const
{
    // Adding a type does not compare ids, so among equal ids the type added first is found.
    const auto found = std::ranges::find(m_Types, id, &CHLGrassType::GetID);
    return found != m_Types.end() ? found->get() : nullptr;
}

bool CHLGrassLand::AddGrassType(int id, const CHLGrassTypeParams* pParams, int ignored, const char* szModelFile,
                                CHLGrassType** ppType)
{
    // The land owns the type through a pointer, so the address given to the caller stays good when
    // the vector grows, until Release. On failure *ppType is left untouched.
    auto pType = std::make_unique<CHLGrassType>();
    if (!pType->Init(m_pDevice, this, id, ignored, szModelFile, m_pLog, pParams)) {
        if (m_pLog)
            m_pLog->Log("CHLGrassLand::AddGrassType(), failed to init CHLGrassType!");
        return false;
    }
    *ppType = m_Types.emplace_back(std::move(pType)).get();
    return true;
}

/*
 * Sets up what terrains share on a device and hands it out through one global pointer. Init loads
 * the pixel shaders before it selects formats, because the choice of mask formats depends on
 * whether they work. It goes on without them, and without a light map format, but a client needs a
 * mask format and the white texture. LOD managers are made on demand, one for each grid size, and
 * stay until the environment goes.
 */
#include "terrain/land/V3DTerrain2Env.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/file/VIniFile.h"
#include "terrain/land/TerrainTexels.h"

namespace {

constexpr int kWhiteTextureSide = 32;

gpu::PixelFormat FirstSupported(V3DTextureMan& textures, std::span<const gpu::PixelFormat> formats)
{
    // Earlier formats win, so the order of the list matters.
    for (const gpu::PixelFormat format : formats) {
        if (textures.IsFormatSupported(format))
            return format;
    }
    return gpu::PixelFormat::Unknown;
}

} // namespace

bool V3DTerrain2Env::Init(V3DEngine* pEngine)
{
    m_pEngine = pEngine;
    V3DDevice* pDevice = pEngine->GetV3DDevice();
    if (!V3DIsServer()) {
        // The version test comes first, so a device that fails it never opens the shader settings.
        // A failed load only leaves the flag false.
        m_bPixelShaders = pDevice->TestPixelShaderVersion(1, 4) && LoadShaders();
        if (!SelectFormats())
            return false;
    }

    m_pWhiteTexture = V3DTexture::CreateColorTexture(pDevice, kWhiteTextureSide, kWhiteTextureSide, kColorWhite);
    // A server has no texels to fill, and draws no light map.
    return m_pWhiteTexture || V3DIsServer() || V3DFail("V3DTerrain2Env::Init, Failed to create pure white texture");
}

bool V3DTerrain2Env::SelectFormats()
{
    m_maskFormat = FirstSupported(*m_pEngine->GetTextureMan(), TerrainMaskFormats(m_bPixelShaders));
    if (m_maskFormat == gpu::PixelFormat::Unknown)
        return V3DFail("V3DTerrain2Env::Init, Failed to select mask map format");
    g_V3DErrLog.Log(m_bPixelShaders ? "Terrain2 mask texture format is %d (ps supported)"
                                    : "Terrain2 mask texture format is %d (no-ps supported)",
                    static_cast<int>(m_maskFormat));

    m_lightMapFormat = FirstSupported(*m_pEngine->GetTextureMan(), TerrainLightMapFormats());
    if (m_lightMapFormat == gpu::PixelFormat::Unknown)
        g_V3DErrLog.Log("V3DTerrain2Env::Init, Failed to select light map format");
    else
        g_V3DErrLog.Log("Terrain2 lightmap texture format is %d", static_cast<int>(m_lightMapFormat));
    return true;
}

// Fails without the settings file or either pixel shader. One pixel shader may then still be held,
// so HasPixelShaders is the test to use, not the pointers. A missing vertex shader is only logged.
bool V3DTerrain2Env::LoadShaders()
{
    VIniFile settings;
    if (!settings.Open("Configs\\terrain2_shaders.cfg"))
        return V3DFail("V3DTerrain2Env::LoadPixelShaders, Falied to open ini file Configs\\terrain2ps.cfg");
    const bool binary = settings.GetValueAsInt("general", "binary", 0) != 0;

    V3DShaderMan& shaders = *m_pEngine->GetShaderMan();
    m_pBatchShader = shaders.Hold(shaders.LoadPixelShader("Shaders\\ps\\t2_3layer_batch_14.txt", binary));
    m_pVertexLitShader = shaders.Hold(shaders.LoadPixelShader("Shaders\\ps\\t2_3layer_vertlit_14.txt", binary));
    if (!m_pBatchShader || !m_pVertexLitShader)
        return V3DFail("V3DTerrain2Env::LoadShaders, Falied to load batch render shader.");

    m_pTerrainVertexShader = LoadVertexShader("terrain_vs.txt");
    m_pRefractVertexShader = LoadVertexShader("terrain_refract_vs.txt");
    return true;
}

V3DVertexShaderPtr V3DTerrain2Env::LoadVertexShader(const char* szName) const
{
    using enum gpu::ElementType;
    // Matches TerrainVertex field by field: position, normal and four coordinate pairs, 56 bytes
    // in all. A change to one needs the other.
    static constexpr gpu::VertexElement kDeclaration[] = {{0, 0, Float3}, {0, 1, Float3}, {0, 2, Float2},
                                                          {0, 3, Float2}, {0, 4, Float2}, {0, 5, Float2}};

    V3DShaderMan& shaders = *m_pEngine->GetShaderMan();
    V3DVertexShader* pShader = shaders.LoadVertexShader(VString("Shaders\\vs\\") + szName, false, kDeclaration);
    if (!pShader)
        g_V3DErrLog.Log("V3DTerrain2Env::LoadShaders(), failed to load %s", szName);
    return shaders.Hold(pShader);
}

// Counts one more user when a manager of that grid exists; a new one starts with a count of 1. The
// vector holds pointers, so a result stays valid when it grows. A manager whose Init fails is not
// stored.
V3DTerrain2LOD* V3DTerrain2Env::CreateLODManager(int blockGrid)
{
    for (const auto& pManager : m_aLODManagers) {
        if (pManager->GetBlockGrid() == blockGrid) {
            pManager->AddRef();
            return pManager.get();
        }
    }

    auto pManager = std::make_unique<V3DTerrain2LOD>();
    if (pManager->Init(blockGrid))
        return m_aLODManagers.emplace_back(std::move(pManager)).get();
    g_V3DErrLog.Log("V3DTerrain2Env::CreateLODManager, Failed to initialize LOD manager. block grid = %d", blockGrid);
    return nullptr;
}

bool CreateTerrain2Env(V3DEngine* pEngine)
{
    if (g_pV3DTerrain2Env)
        return true;
    auto pEnvironment = std::make_unique<V3DTerrain2Env>();
    if (!pEnvironment->Init(pEngine))
        return V3DFail("CreateTerrain2Env, Failed to init g_pV3DTerrain2Env.");
    // Stored only after Init has succeeded, so a failed attempt leaves the pointer null and the
    // next call tries again.
    g_pV3DTerrain2Env = std::move(pEnvironment);
    return true;
}

void DestroyTerrain2Env()
{
    // The LOD managers and the white texture go with it, so no terrain may still use them.
    g_pV3DTerrain2Env.reset();
}

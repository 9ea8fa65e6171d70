#pragma once

#include "engine/core/V3DEngineModule.h"
#include "engine/shader/V3DProgramPtr.h"
#include "engine/texture/V3DTexture.h"
#include "terrain/land/V3DTerrain2LOD.h"

/// What all terrains share: their programs, their texture formats, and the index lists of each block grid.
class V3DTerrain2Env {
public:
    bool Init(V3DEngine* pEngine);

    /// The one manager of that grid, which lives as long as the environment. Null for an impossible grid.
    V3DTerrain2LOD* CreateLODManager(int blockGrid);

    /// Whether the device runs the terrain's pixel shaders, and they have loaded.
    bool HasPixelShaders() const { return m_bPixelShaders; }
    gpu::PixelFormat GetMaskFormat() const { return m_maskFormat; }
    gpu::PixelFormat GetLightMapFormat() const { return m_lightMapFormat; }
    V3DTexture* GetWhiteTexture() const { return m_pWhiteTexture.get(); }
    V3DPixelShader* GetBatchShader() const { return m_pBatchShader.get(); }
    V3DPixelShader* GetVertexLitShader() const { return m_pVertexLitShader.get(); }
    // Either may be null.
    V3DVertexShader* GetTerrainVertexShader() const { return m_pTerrainVertexShader.get(); }
    V3DVertexShader* GetRefractVertexShader() const { return m_pRefractVertexShader.get(); }

private:
    bool LoadShaders();
    V3DVertexShaderPtr LoadVertexShader(const char* szName) const;
    bool SelectFormats();

    V3DEngine* m_pEngine = nullptr;
    bool m_bPixelShaders = false;
    gpu::PixelFormat m_maskFormat = gpu::PixelFormat::Unknown;
    gpu::PixelFormat m_lightMapFormat = gpu::PixelFormat::Unknown;
    std::unique_ptr<V3DTexture> m_pWhiteTexture;
    V3DPixelShaderPtr m_pBatchShader;
    V3DPixelShaderPtr m_pVertexLitShader;
    V3DVertexShaderPtr m_pTerrainVertexShader;
    V3DVertexShaderPtr m_pRefractVertexShader;
    std::vector<std::unique_ptr<V3DTerrain2LOD>> m_aLODManagers;
};

/// From the first terrain's Init to the engine's Release.
inline std::unique_ptr<V3DTerrain2Env> g_pV3DTerrain2Env;

/// True at once when it exists.
bool CreateTerrain2Env(V3DEngine* pEngine);
void DestroyTerrain2Env();

/// Ends the environment with the engine. Every engine that may show a terrain needs one.
class V3DTerrain2Module : public V3DEngineModule {
public:
    static constexpr V3DModuleSlot kSlot = V3DModuleSlot::TerrainEnv;

    /// The environment waits for the first terrain, which most runs never load.
    bool Init(V3DEngine*) override { return true; }
    void Release() override { DestroyTerrain2Env(); }
};

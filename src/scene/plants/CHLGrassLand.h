#pragma once

#include "engine/shader/V3DProgramPtr.h"
#include "foundation/math/V3DVector.h"
#include "foundation/random/VPerlinNoise1D.h"
#include "scene/plants/CHLWindSpring.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class CHLGrassType;
class V3DDevice;
class V3DPixelShader;
class V3DStream;
class V3DTerrain2;
class V3DVertexShader;
class V3DViewport;
class VLogFile;
struct CHLGrassTypeParams;

/// The grass of the stage. It owns the grass types and what they share: the shaders, the two streams the blades are
/// batched into, and the wind. Every tick the wind's displacement joins a history of kWaveCount entries, and each
/// blade vertex names the entry it follows, so that a gust travels across the field.
class CHLGrassLand {
public:
    static constexpr int kWaveCount = 80;
    static constexpr int kMaxVerts = 20000;
    static constexpr int kMaxFaces = 20000;

    CHLGrassLand();
    ~CHLGrassLand();
    CHLGrassLand(const CHLGrassLand&) = delete;
    CHLGrassLand& operator=(const CHLGrassLand&) = delete;

    /// The terrain and the log may be null. Missing shaders only leave the grass to the fixed pipeline.
    bool Init(V3DDevice* pDevice, V3DTerrain2* pTerrain, VLogFile* pLog);
    bool Release();

    bool Tick(const V3DVECTOR3& vCameraPos, int dt);
    /// Draws the types whose pass flag is `flaggedTypes`.
    bool Render(V3DViewport* pViewport, bool flaggedTypes);
    /// The unflagged types as seen through water of that height.
    bool RenderForRefract(V3DViewport* pViewport, float waterHeight);

    void SetLightFactor(float factor);
    float GetLightFactor() const { return m_fLightFactor; }

    CHLGrassType* FindGrassType(int id) const;
    /// `pParams` may be null for the defaults.
    bool AddGrassType(int id, const CHLGrassTypeParams* pParams, int ignored, const char* szModelFile,
                      CHLGrassType** ppType);

    // For the types and their bit maps
    V3DDevice* GetDevice() const { return m_pDevice; }
    V3DTerrain2* GetTerrain() const { return m_pTerrain; }
    VLogFile* GetLog() const { return m_pLog; }
    V3DStream* GetStream() const { return m_pStream.get(); }
    V3DStream* GetSoftStream() const { return m_pSoftStream.get(); }
    /// The wave shader, or the refraction shader during that pass; null when it did not load.
    V3DVertexShader* GetVertexShader() const;
    V3DPixelShader* GetPixelShader() const { return m_pGrassPS.get(); }
    bool IsRefractPass() const { return m_bRefractPass; }
    bool IsBuildBudgetOn() const { return m_bBuildBudget; }
    std::uint32_t GetTickStart() const { return m_dwTickStart; }
    float GetDensity() const { return m_fDensity; }
    /// Entry kWaveCount - 1 is the newest.
    std::span<const V3DVECTOR4, kWaveCount> GetWaveHistory() const { return m_aWave; }
    const CHLWindSpring& GetWind() const { return m_Wind; }
    void AddFaces(int count) { m_iNumFaces += count; }
    int GetFaceCount() const { return m_iNumFaces; }

private:
    void LoadShaders();
    bool CreateStreams();
    void PushWave(int dt);
    void SetShaderConstants(const V3DViewport& viewport) const;

    V3DDevice* m_pDevice = nullptr;
    V3DTerrain2* m_pTerrain = nullptr;
    VLogFile* m_pLog = nullptr;
    bool m_bBuildBudget = false; ///< when on, building stops for the frame 6 ms after the tick began
    int m_iNumFaces = 0;
    CHLWindSpring m_Wind;
    V3DVECTOR3 m_vWindDir{1.0f, -0.5f, 0.0f};
    VPerlinNoise1D m_WaveNoise;
    float m_fWaveTime = 0;
    std::array<V3DVECTOR4, kWaveCount> m_aWave{};
    V3DVertexShaderPtr m_pWaveVS;
    V3DPixelShaderPtr m_pGrassPS;
    V3DVertexShaderPtr m_pRefractVS;
    bool m_bRefractPass = false;
    float m_fWaterHeight = 0;
    float m_fDensity = 1.0f;
    std::vector<std::unique_ptr<CHLGrassType>> m_Types;
    std::unique_ptr<V3DStream> m_pStream;
    std::unique_ptr<V3DStream> m_pSoftStream;
    float m_fLightFactor = 0;
    std::uint32_t m_dwTickStart = 0;
};

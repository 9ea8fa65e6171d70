#pragma once

#include "engine/material/V3DMaterial.h"
#include "engine/stream/V3DStream.h"
#include "engine/texture/V3DTexturePtr.h"
#include "foundation/math/V3DMatrix.h"
#include "platform/gpu/Types.h"
#include "terrain/water/V3DLoopCurve.h"
#include "terrain/water/V3DWaterArea.h"

#include <optional>

class V3DCamera;
class V3DLight;
class V3DRenderTarget;
class V3DSky;
class V3DTerrain2;
class V3DViewport;
struct WaterResources;

/// All water of a world. It is either simple, a tinted moving texture, or mirrors the scene, which is then drawn into
/// a picture first; that kind may also show its bed through a second picture, and waves along its shores. One plane
/// mirrors for all areas: that of the area nearest to the eye.
class V3DTerrainWater {
public:
    /// Draws a part of the scene into one of the pictures.
    using SceneCallback = void (*)(V3DViewport* pViewport, void* pArg);

    /// A looping run of textures.
    struct Sequence {
        void Appear(int stage, int frame) const;

        const char* szFileFormat;
        int iCount;
        int iCurrent = 0;
        std::vector<V3DTexturePtr> aFrames = {};
    };

    V3DTerrainWater();
    ~V3DTerrainWater();

    /// Starts as simple water. The viewport and the camera outlive it. The capacities are those of one draw.
    bool Init(V3DDevice* pDevice, V3DViewport* pViewport, V3DCamera* pCamera, int iMaxVerts, int iMaxFaces);
    bool Release();
    bool Update(int iDeltaTime);

    // Settings

    /// Whether the ripples drift, or their second layer circles.
    void SetScrollWater(bool bScroll);
    /// True, without a change, on a device that cannot mirror. After a failure to load its programs it stays simple.
    bool SetSimpleWater(bool bSimple);
    /// Has no effect on simple water, to which a failure falls back.
    bool SetRenderRefract(bool bRefract);
    void SetRenderWaves(bool bRender) { m_bRenderWaves = bRender; }
    /// The depth at which the water has faded in from the shore.
    void SetEdgeDepth(float depth) { m_fEdgeDepth = depth; }
    // These two tint simple water. The light is not owned, and may be null.
    void SetWaterColor(V3DCOLOR color) { m_clWater = color; }
    void SetLight(const V3DLight* pLight) { m_pLight = pLight; }
    void SetDayNightFactor(float factor);
    void SetAirFog(V3DCOLOR color, float start, float end) { m_airFog = {color, start, end}; }
    void SetUnderWaterFog(V3DCOLOR color, float start, float end) { m_underWaterFog = {color, start, end}; }

    bool IsSimpleWater() const { return m_pResources == nullptr; }
    float GetDayNightFactor() const { return m_fDayNightFactor; }
    float GetEdgeDepth() const { return m_fEdgeDepth; }
    bool IsRenderWaves() const { return m_bRenderWaves; }
    /// Of the plane that mirrors.
    float GetWaterHeight() const { return m_fWaterHeight; }
    const Sequence& GetSimpleSequence() const { return m_simpleFrames; }

    // Areas. The first whose rectangle holds a point answers for it, even over a dry cell.

    bool AddWaterArea(std::unique_ptr<V3DWaterArea> pArea);
    /// Only the first with that ID. True also when there is none.
    bool DeleteWaterAreaByID(int id);
    bool ReleaseAreas();
    bool IsUnderWater(const V3DVECTOR3& vPos) const;
    /// 0 where there is no water.
    float GetWaterHeight(const V3DVECTOR3& vPos) const;
    V3DWaterArea* GetNearestArea(const V3DVECTOR3& vPos, bool bIncludeSimple) const;

    // Drawing. Each frame has one of the two picture passes, which end with `pViewport` active, and later the surface.
    // A terrain, sky or callback that is null is left out; `bRenderWater` draws the surface at once. Every view that
    // draws water makes the pictures again, as the main camera sees them.

    /// For an eye above the water. The depth of `pEdgeTerrain` under the water fades the shore.
    bool RenderReflectAndRefract(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, V3DTerrain2* pTerrain,
                                 V3DSky* pSky, SceneCallback reflected, SceneCallback refracted, void* pArg,
                                 SceneCallback extra, void* pArgExtra, bool bRenderWater, V3DTerrain2* pEdgeTerrain);
    /// For an eye below it: the picture shows the world above.
    bool RenderReflectOnly(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, V3DTerrain2* pTerrain, V3DSky* pSky,
                           SceneCallback scene, void* pArg, SceneCallback extra, void* pArgExtra, bool bRenderWater);
    bool Render(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, bool bAboveWater);

private:
    enum class Areas { AlwaysSimple, Others, All };

    struct Fog {
        V3DCOLOR color;
        float fStart;
        float fEnd;
    };

    struct Drawer {
        void operator()(V3DViewport& viewport) const;

        SceneCallback callback;
        void* pArg;
    };

    /// What goes into a picture.
    struct Scene {
        V3DTerrain2* pTerrain;
        V3DSky* pSky;
        Drawer extra;
        Drawer objects;
    };

    /// One of the three layers of surf.
    struct WaveLayer {
        V3DLoopCurve curve;
        V3DMATRIX4 matrix;
    };

    bool CreateStream(int iMaxVerts, int iMaxFaces);
    bool LoadTextures();
    bool LoadTexture(const char* szFile, V3DTexturePtr& pTexture) const;
    bool LoadSequence(Sequence& sequence) const;
    bool LoadWaterResources();
    void InitAnimation();
    void MoveRipples(int iDeltaTime);
    void StepSequences(int iDeltaTime);
    void RefreshWaterHeight();
    const V3DWaterArea* FindWaterAt(const V3DVECTOR3& vPos) const;

    // The pictures
    void RenderReflection(const Scene& scene);
    void RenderRefraction(const Scene& scene);
    void RenderWorldAbove(const Scene& scene);
    void BeginPicture(const V3DRenderTarget& target, V3DViewport& viewport);
    std::optional<gpu::Rect> ShownPartOfPictures() const;
    void AimRefractCamera(float farPlane);
    bool RenderEdge(V3DTerrain2& terrain);

    // The surface
    void SetFog(const Fog& fog) const;
    bool RenderSimple(const V3DVECTOR3* pLightDir, V3DViewport* pViewport, Areas areas);
    V3DCOLOR SimpleTint(const V3DVECTOR3* pLightDir) const;
    void SetSimpleOperations() const;
    bool RenderExpensive(V3DViewport* pViewport, bool bAboveWater);
    void SetSurfaceShader(const V3DVECTOR3& vEye, bool bAboveWater) const;
    void SetSurfaceTextures(bool bAboveWater) const;
    void SetSurfaceCoordinates(bool bAboveWater) const;
    void EndSurface() const;
    void SetSurfaceVertexShader() const;
    bool DrawAreas(V3DViewport* pViewport, Areas areas);
    bool RenderWaves(V3DViewport* pViewport, bool bAboveWater);
    void SetWaveShaderConstants(V3DViewport* pViewport, bool bAboveWater) const;

    V3DDevice* m_pDevice = nullptr;
    V3DViewport* m_pViewport = nullptr;
    V3DCamera* m_pCamera = nullptr;
    const V3DLight* m_pLight = nullptr;
    std::vector<std::unique_ptr<V3DWaterArea>> m_aAreas;

    bool m_bCanReflect = false;
    bool m_bScroll = false;
    bool m_bRenderRefract = false;
    bool m_bRenderWaves = true;
    float m_fEdgeDepth = 0.66f;
    float m_fDayNightFactor = 0;
    V3DCOLOR m_clWater = 0xA0254F55;
    Fog m_airFog{kColorWhite, 100, 400};
    Fog m_underWaterFog{0xFF0000FF, 10, 60};

    V3DMaterial m_material;
    V3DStream m_waterStream;
    V3DStream m_waveStream;
    V3DTexturePtr m_pSimpleReflection;
    V3DTexturePtr m_pWaveTexture;
    Sequence m_simpleFrames{"textures\\water\\l\\l%d.dds", 30};
    Sequence m_normalFrames{"textures\\water\\waternormal\\water_normal%02d.dds", 29};
    Sequence m_causticFrames{"textures\\water\\caust\\caust%02d.dds", 32};
    std::unique_ptr<WaterResources> m_pResources; ///< null while the water is simple
    std::optional<gpu::Rect> m_pictureArea;       ///< what this frame's pictures draw, when not all of them

    float m_fWaterHeight = 0;
    int m_iHeightCountdown = 0;
    int m_iFrameTime = 0;
    std::array<V3DMATRIX4, 2> m_aRippleMatrices; ///< their offsets lie in the third row
    std::array<WaveLayer, 3> m_aWaveLayers;
};

#pragma once

#include "LuaWrapper/ScriptTimeAllowance.h"
#include "foundation/text/VString.h"
#include "scene/ornaments/CHCOrnamentWorld.h"
#include "scene/world/CHCPlacement.h"

#include <array>
#include <memory>
#include <vector>

class CHCManagerBase;
class CHCOrnamentMan;
class CHCRouteWalker;
class CHCScene;
class CHCSceneLights;
class CHLForest;
class CHLGrassLand;
class VFile;
class CHCSceneHost;
class V3DParticleSystem;
class V3DSkySphere;
class V3DTerrain2;
class V3DTerrainWater;
class V3DViewport;

/// The stage on which the preview dances: terrain, water, sky and the scene with its objects, read from a world's
/// files. The game makes one for each world that it opens, ticks and draws it, and asks it where the camera and the
/// dancers stand.
class CHCWorld : public CHCOrnamentWorld {
public:
    static constexpr float kDefaultDayNight = 0.6f;
    static constexpr int kCameraRecord = 0;
    static constexpr int kDancerRecord = 1;
    static constexpr int kParticleSystems = 2;
    static constexpr int kManagerSlots = 6;
    static constexpr int kOrnamentManagerSlot = 3;

    explicit CHCWorld(CHCSceneHost& host);
    CHCWorld(const CHCWorld&) = delete;
    CHCWorld& operator=(const CHCWorld&) = delete;
    virtual ~CHCWorld();

    bool Init();
    /// The scene file, NAME.hcwld, with the other files of the world beside it. Whatever loaded before a failure stays
    /// until Release.
    bool LoadWorld(const char* szPath);
    void Release();

    bool Tick(int iDeltaTime);
    bool Render(V3DViewport* pViewport);
    bool RenderShadows(V3DViewport* pViewport);

    /// Whether the segment from the start along the delta hits the stage's scenery, or the terrain within the first
    /// tenth of it. The fraction is along the part that was tested.
    bool RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta, V3DVECTOR3& vHitPos, float& fFraction,
                  V3DVECTOR3& vNormal) const;

    /// Stands the dancers at their record; false while the game has none.
    bool InitPlayerPos();

    /// Flies the camera along the scene's route of that name, in a CHCRouteWalker::LoopMode. False, with nothing
    /// changed, when no route has the name or the route cannot be walked. An ended route holds the camera
    /// until it is stopped.
    bool PlayCameraRoute(const char* szName, int iLoopMode);
    /// Frees the camera.
    bool StopCameraRoute();

    /// The game writes the time of day here, 0 to 1, before each tick.
    void SetDayNight(float fDayNight) { m_fDayNight = fDayNight; }
    float GetDayNight() const { return m_fDayNight; }
    float GetDayNightFactor() const override { return m_fDayNight; }
    bool TraceForest(BrushTraceInfo& trace) override;

    /// The terrain's height there, 0 without terrain.
    float GetTerrainHeight(const V3DVECTOR3& vPos, V3DVECTOR3* pNormal = nullptr) const;

    CHCSceneHost& GetHost() const { return m_host; }
    const VString& GetFolder() const { return m_strFolder; }
    V3DTerrain2* GetTerrain() const { return m_pTerrain.get(); }
    V3DTerrainWater* GetTerrainWater() const { return m_pWater.get(); }
    V3DSkySphere* GetSky() const { return m_pSky.get(); }
    CHLGrassLand* GetGrassLand() const { return m_pGrassLand.get(); }
    CHLForest* GetForest() const { return m_pForest.get(); }
    CHCOrnamentMan* GetOrnamentMan() const;
    CHCScene* GetScene() const { return m_pScene.get(); }
    V3DParticleSystem* GetParticleSystem(int i) const { return m_aParticles[i].get(); }
    const std::vector<CHCPlacement>& GetPlacements() const { return m_aPlacements; }
    CHCSceneLights* GetSceneLights() const { return m_pSceneLights.get(); }
    CHCRouteWalker* GetCameraRouteWalker() const { return m_pCameraWalker.get(); }

private:
    bool CreateManagers();
    /// The files of the stage, with its scene and its plants, for LoadWorld's account.
    bool LoadFiles(const char* szPath);
    bool LoadGlobal(const VString& strPath);
    bool CacheScriptGfx(VFile& file);
    bool LoadTerrain(const VString& strPath);
    bool LoadWater();
    bool LoadPlants();
    bool LoadSceneObjects(const char* szPath);
    bool LoadSky();
    bool LoadSceneLights();
    bool InitCamera();
    bool UpdateCameraRoute();
    void RenderLitModels(V3DViewport* pViewport);
    void RenderGrass(V3DViewport* pViewport, bool bFlaggedTypes);

    // The water's pictures of the world above it and below it.
    static void ReflectCallback(V3DViewport* pViewport, void* pWorld);
    static void RefractCallback(V3DViewport* pViewport, void* pWorld);
    bool RenderForReflect(V3DViewport* pViewport);
    bool RenderForRefract(V3DViewport* pViewport);

    CHCSceneHost& m_host;
    std::unique_ptr<V3DTerrain2> m_pTerrain;
    std::unique_ptr<V3DTerrainWater> m_pWater;
    std::unique_ptr<CHLForest> m_pForest;
    std::unique_ptr<CHLGrassLand> m_pGrassLand;
    std::unique_ptr<V3DSkySphere> m_pSky;
    std::unique_ptr<CHCScene> m_pScene;
    std::array<std::unique_ptr<V3DParticleSystem>, kParticleSystems> m_aParticles;
    float m_fDayNight = kDefaultDayNight;
    std::array<std::unique_ptr<CHCManagerBase>, kManagerSlots> m_aManagers;
    std::unique_ptr<CHCSceneLights> m_pSceneLights;
    VString m_strFolder;
    std::unique_ptr<CHCRouteWalker> m_pCameraWalker;
    std::vector<CHCPlacement> m_aPlacements;
    /// What the scripts of the stage's files share as it plays.
    ScriptTimeAllowance m_playTime;
};

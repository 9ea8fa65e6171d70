#pragma once

#include "foundation/containers/hashtab.h"
#include "scene/collision/BrushTraceInfo.h"
#include "scene/collision/CHCCollisionGrid.h"
#include "scene/collision/CHCShadowGrid.h"
#include "scene/ornaments/CHCOrnament.h"
#include "scene/ornaments/OrnamentRecords.h"
#include "scene/world/CHCManagerBase.h"

#include <memory>
#include <mutex>
#include <vector>

class CHCOrnamentWorld;
class CHCScene;
class CHCSceneHost;
class CHCSpotCtrl;
class VFile;

/// Everything that the scene's blocks bring in besides terrain, water, plants and areas: ornaments, placed effects,
/// models and sounds, and the effects that scripts switch. It owns the two grids in which the ornaments register.
/// Objects are kept by the ids that the scene file gives them.
class CHCOrnamentMan : public CHCManagerBase {
public:
    static constexpr int kCollisionCellSize = 60;
    static constexpr int kCollisionCells = 15;
    static constexpr int kShadowCellSize = 1;
    static constexpr int kShadowCells = 11;
    /// Placed effects and sounds fade in and out over this.
    static constexpr int kSwitchTime = 3000;
    /// Farther from the camera a placed effect fades out.
    static constexpr float kEffectReach = 2000.0f;

    CHCOrnamentMan(CHCSceneHost& host, CHCOrnamentWorld& world);
    ~CHCOrnamentMan() override;

    void Release() override;
    bool Tick(std::uint32_t dwDeltaTime) override;
    bool Render(V3DViewport* pViewport) override;
    bool TraceQuery(TRACEQUERY* pQuery) override;
    /// The ornaments that show in the water's mirror, or through it.
    bool RenderReflect(V3DViewport* pViewport);
    bool RenderRefract(V3DViewport* pViewport);
    /// A ray through the grid, the trees and the models; the hit point, the fraction and the normal on a hit.
    bool RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta, V3DVECTOR3& vHit, float& fFraction,
                  V3DVECTOR3& vNormal);
    /// Keeps the nearest hit in the record, which starts far.
    bool TraceAll(BrushTraceInfo& trace);

    /// Null when its record cannot be read. An ornament whose model fails stays, without one. One whose id another
    /// holds stays outside the table, unseen, until the manager is released.
    CHCOrnament* LoadOrnament(std::uint32_t dwID, const CHCOrnamentSource& source);
    void ReleaseOrnament(std::uint32_t dwID);

    // Each reads its record at the file's position and gives the id, or 0 on failure.
    std::uint32_t LoadGfxObject(VFile* pFile, std::uint32_t uSceneVersion, float fOffsetX, float fOffsetZ);
    std::uint32_t LoadModelObject(VFile* pFile);
    std::uint32_t LoadSoundObject(VFile* pFile, std::uint32_t uSceneVersion, float fOffsetX, float fOffsetZ);
    std::uint32_t LoadScriptGfxObject(VFile* pFile, float fOffsetX, float fOffsetZ);
    void ReleaseGfxObject(std::uint32_t dwID);
    void ReleaseModelObject(std::uint32_t dwID);
    void ReleaseSoundObject(std::uint32_t dwID);
    void ReleaseScriptGfxObject(std::uint32_t dwID);
    /// A spot of the scene, which may follow one of its routes. Block offsets do not move it. Null on failure.
    CHCSpotCtrl* LoadSpotCtrl(CHCScene* pOwner, VFile* pFile, float fOffsetX, float fOffsetZ);
    void ReleaseSpotCtrl(std::uint32_t dwID);

    /// The script effects of that name follow this request from now on, also those that load later.
    void PlayScriptGfx(const VString& strName, int bPlay, int iFadeTime);

    /// Falls back on the error model; null when that fails too.
    std::unique_ptr<CHCModel> LoadHCModelFromFile(const char* szPath);
    bool LoadSoundFromFile(SOUNDOBJ& sound);
    /// A model that another thread loaded for a model object; it is taken over at the next tick.
    void QueueModel(std::uint32_t dwID, std::unique_ptr<CHCModel> pModel);

    CHCSceneHost& GetHost() const { return m_host; }
    CHCCollisionGrid* GetCollisionGrid() const { return m_pCollisionGrid.get(); }
    CHCShadowGrid* GetShadowGrid() const { return m_pShadowGrid.get(); }
    bool UsesShadowGrid() const { return m_bUseShadowGrid; }
    void SetUseShadowGrid(bool bUse) { m_bUseShadowGrid = bUse; }

    CHCOrnament* GetOrnament(std::uint32_t dwID) const;
    GFXOBJ* GetGfxObject(std::uint32_t dwID) const;
    MODELOBJ* GetModelObject(std::uint32_t dwID) const;
    SOUNDOBJ* GetSoundObject(std::uint32_t dwID) const;
    SCRIPTGFXOBJ* GetScriptGfxObject(std::uint32_t dwID) const;
    CHCSpotCtrl* GetSpotCtrl(std::uint32_t dwID) const;
    const PLAYREQ* GetPlayRequest(const VString& strName) const { return m_playRequests.get(strName); }

private:
    template <class Object>
    using Table = hashtab<std::unique_ptr<Object>, std::uint32_t>;

    void ReleaseAll();
    void ReleaseOrnamentModel(CHCOrnament& ornament);
    void ReleaseEffect(std::unique_ptr<V3DGFXEx>& pEffect);
    void ReleaseModel(MODELOBJ& object);
    void ReleaseSound(SOUNDOBJ& object);

    void DrainPendingModels();
    void TickModelObjects(std::uint32_t dwDeltaTime);
    void TickSoundObjects(std::uint32_t dwDeltaTime);
    void TickGfxObjects(std::uint32_t dwDeltaTime);
    void TickScriptGfxObjects(std::uint32_t dwDeltaTime);
    void TickBoneScales(MODELOBJ& object) const;

    void ShowGfxObject(GFXOBJ& object);
    void SwitchGfxObject(GFXOBJ& object, bool bOn);
    void ShowScriptGfx(SCRIPTGFXOBJ& object);
    void SwitchSound(SOUNDOBJ& object, bool bOn);
    /// Puts the model where the object stands and starts its action.
    void PlaceModel(MODELOBJ& object);
    void SetupBoneScales(MODELOBJ& object);

    bool TraceModelObject(const MODELOBJ& object, BrushTraceInfo& trace) const;
    bool RenderOrnaments(V3DViewport* pViewport, bool (CHCOrnament::*pShown)() const);
    V3DVECTOR3 GetCameraPos() const;

    CHCSceneHost& m_host;
    CHCOrnamentWorld& m_world;
    Table<CHCOrnament> m_ornaments;
    std::vector<std::unique_ptr<CHCOrnament>> m_aUnlistedOrnaments;
    Table<GFXOBJ> m_gfxObjects;
    Table<MODELOBJ> m_modelObjects;
    Table<SOUNDOBJ> m_soundObjects;
    Table<SCRIPTGFXOBJ> m_scriptGfxObjects;
    Table<CHCSpotCtrl> m_spotCtrls;
    hashtab<PLAYREQ, VString> m_playRequests;
    std::unique_ptr<CHCCollisionGrid> m_pCollisionGrid;
    std::unique_ptr<CHCShadowGrid> m_pShadowGrid;
    bool m_bUseShadowGrid = true;
    std::vector<PENDINGMODEL> m_aPendingModels;
    std::recursive_mutex m_pendingLock; ///< guards the pending models only
};

/*
 * Keeps the scenery, effects, sounds, animated models and spot controllers of a scene in tables by
 * id, loads them from scene records, and ticks, draws and traces them. Records of effects and
 * sounds only note what to load; Tick loads the thing itself once the time of day or a script's
 * request calls for it, and lets it go after it has faded out. Models from QueueModel wait in a
 * locked list until the next Tick takes them in. The grids get plain pointers to the ornaments'
 * models, so a model leaves the grids before it is freed.
 */
#include "scene/ornaments/CHCOrnamentMan.h"

#include "engine/camera/V3DCamera.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "foundation/file/VFile.h"
#include "foundation/load/LoadAccount.h"
#include "foundation/math/V3DCollision.h"
#include "foundation/random/VRandom.h"
#include "foundation/record/Record.h"
#include "foundation/time/VTime.h"
#include "gfx/resources/GfxResMan.h"
#include "models/CHCModel.h"
#include "models/data/CHCModelStaticData.h"
#include "scene/ornaments/CHCOrnamentWorld.h"
#include "scene/ornaments/MusicBones.h"
#include "scene/ornaments/TRACEQUERY.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "scene/world/CHCSceneHost.h"
#include "scene/world/SceneLog.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DBone.h"
#include "skin/skeleton/V3DBoneScaleController.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"

#include <array>
#include <bit>
#include <cmath>
#include <string_view>

namespace {

// The first bucket counts of the tables are the first primes above these.
constexpr std::size_t kExpectedOrnaments = 512;
constexpr std::size_t kExpectedObjects = 97;
constexpr std::size_t kExpectedSounds = 32;

// The effect records grow with the scene's version.
constexpr std::uint32_t kFirstVersionWithPlaySpeed = 6;
constexpr std::uint32_t kFirstVersionWithMode = 8;
constexpr std::uint32_t kFirstVersionWithAlpha = 12;
constexpr std::uint32_t kFirstVersionWithSoundMode = 10;

constexpr char kSoundFolder[] = "sfx\\";
constexpr char kErrorModel[] = "models\\error\\error.hcm";
constexpr char kReplaceShader[] = "armor.sdr";
constexpr int kReplaceOnlyMarked = 2;
constexpr char kIdleAction[] = "休闲";
constexpr int kActionTransition = 200;
constexpr int kLongestFirstTick = 1000;
constexpr float kNoTransparency = -1.0f;

/// Half the size of a spot's pool box.
constexpr V3DVECTOR3 kSpotExtents(0.5f, 1.0f, 0.5f);

/// The hull box of a model is widened so much before its brushes are traced.
constexpr float kModelTraceMargin = 8.0f;

// A ray is tested against the corners of the box, a moving box by its sweep against centre and
// extents, so both forms of the box have to be up to date.
bool Near(const BrushTraceInfo& trace, const V3DAABB& box)
{
    return trace.bRay ? V3DRayToAABB(trace.vStart, trace.vDelta, box.Mins, box.Maxs).has_value()
                      : V3DAABBOverlap(trace.boxSweep.Center, trace.boxSweep.Extents, box.Center, box.Extents);
}

/// The object of that id in a table of owned objects, or null.
template <class Object>
Object* Find(const hashtab<std::unique_ptr<Object>, std::uint32_t>& table, std::uint32_t dwID)
{
    const auto* ppObject = table.get(dwID);
    return ppObject ? ppObject->get() : nullptr;
}

/// A copy of the trace that starts afresh.
BrushTraceInfo Attempt(const BrushTraceInfo& trace)
{
    BrushTraceInfo attempt = trace;
    attempt.fFraction = BrushTraceInfo::kNoHit;
    attempt.bStartSolid = attempt.bAllSolid = false;
    return attempt;
}

// A transparency of 0.25 becomes an alpha scale of 0.75. The skin then takes its value from the
// final alpha, not from the argument, and the child models follow down to the last level.
void SetModelTransparency(CHCModel& model, float fTransparency)
{
    model.SetAlphaScale(fTransparency == kNoTransparency ? 1.0f : 1.0f - fTransparency);
    if (V3DSkinModel* pSkin = model.GetSkinModel())
        pSkin->SetTransparent(model.GetFinalAlpha() == 1.0f ? kNoTransparency : 1.0f - model.GetFinalAlpha());
    for (const auto& [name, pChild] : model.GetChildModels())
        SetModelTransparency(*pChild, fTransparency);
}

} // namespace

CHCOrnamentMan::CHCOrnamentMan(CHCSceneHost& host, CHCOrnamentWorld& world)
    : m_host(host), m_world(world), m_ornaments(kExpectedOrnaments), m_gfxObjects(kExpectedObjects),
      m_modelObjects(kExpectedObjects), m_soundObjects(kExpectedSounds), m_scriptGfxObjects(kExpectedObjects),
      m_spotCtrls(kExpectedObjects), m_playRequests(kExpectedObjects),
      m_pCollisionGrid(std::make_unique<CHCCollisionGrid>(kCollisionCellSize, kCollisionCells, kCollisionCells)),
      m_pShadowGrid(std::make_unique<CHCShadowGrid>(kShadowCellSize, kShadowCells, kShadowCells))
{
}

CHCOrnamentMan::~CHCOrnamentMan()
{
    ReleaseAll();
}

void CHCOrnamentMan::Release()
{
    ReleaseAll();
}

// Leaves the tables empty, so that both Release and the destructor can run it. Ornaments have to
// leave the grids one by one, which is why the tables are not simply cleared.
void CHCOrnamentMan::ReleaseAll()
{
    for (auto& [id, pOrnament] : m_ornaments)
        ReleaseOrnamentModel(*pOrnament);
    m_ornaments.clear();
    for (const auto& pOrnament : m_aUnlistedOrnaments)
        ReleaseOrnamentModel(*pOrnament);
    m_aUnlistedOrnaments.clear();
    for (auto& [id, pObject] : m_modelObjects)
        ReleaseModel(*pObject);
    m_modelObjects.clear();
    for (auto& [id, pObject] : m_gfxObjects)
        ReleaseEffect(pObject->pEffect);
    m_gfxObjects.clear();
    for (auto& [id, pObject] : m_soundObjects)
        ReleaseSound(*pObject);
    m_soundObjects.clear();
    for (auto& [id, pObject] : m_scriptGfxObjects)
        ReleaseEffect(pObject->pEffect);
    m_scriptGfxObjects.clear();
    for (auto& [id, pSpot] : m_spotCtrls)
        pSpot->Release();
    m_spotCtrls.clear();
    m_playRequests.clear();
    // The lock covers only the list shared with QueueModel. Models still waiting there belong to
    // no object yet, so they are released here.
    const std::scoped_lock lock(m_pendingLock);
    for (PENDINGMODEL& pending : m_aPendingModels) {
        if (pending.pModel)
            pending.pModel->Release();
    }
    m_aPendingModels.clear();
}

// Takes the model out of just the grids it entered, then frees it; the other way round the grids
// would be left with a pointer to a freed model. LeftGrids lets a later load register again.
void CHCOrnamentMan::ReleaseOrnamentModel(CHCOrnament& ornament)
{
    if (CHCLitModelObject* pModel = ornament.GetLitModel()) {
        if (ornament.IsInCollisionGrid())
            m_pCollisionGrid->Remove(pModel);
        if (ornament.IsInShadowGrid())
            m_pShadowGrid->Remove(pModel);
    }
    ornament.LeftGrids();
    ornament.Release();
}

// Gives the effect back to the resource manager, or frees it when there is none. The pointer is
// empty afterwards in both cases, which the ticks read as no effect.
void CHCOrnamentMan::ReleaseEffect(std::unique_ptr<V3DGFXEx>& pEffect)
{
    if (!pEffect)
        return;
    if (GfxResMan* pManager = GetGfxResMan())
        pManager->ReleaseGfx(std::move(pEffect));
    pEffect.reset();
}

// The bone controllers go first, as they were made on bones of the model. The brushes go too, so
// traces pass the object by until it has new ones.
void CHCOrnamentMan::ReleaseModel(MODELOBJ& object)
{
    object.aBoneScales.clear();
    if (object.pModel)
        object.pModel->Release();
    object.pModel.reset();
    object.aBrushes.clear();
}

// Ornaments

CHCOrnament* CHCOrnamentMan::LoadOrnament(std::uint32_t dwID, const CHCOrnamentSource& source)
{
    auto pOrnament = std::make_unique<CHCOrnament>(*this);
    if (!source.pFile || !pOrnament->ReadRecord(source)) {
        SceneLog(m_host.GetLog(), "CHCOrnament::LoadOrnament, failed to load ornament");
        return nullptr;
    }
    if (source.uSceneVersion >= CHCOrnamentSource::kFirstVersionWithRecords)
        pOrnament->SetID(dwID);
    // Before records had ids every ornament is 0, and only the first enters the table. The others, which have no
    // model, are kept aside so that the manager's release frees them too.
    const std::uint32_t id = pOrnament->GetID();
    CHCOrnament* pLoaded = pOrnament.get();
    if (m_ornaments.contains(id))
        m_aUnlistedOrnaments.push_back(std::move(pOrnament));
    else
        m_ornaments.put(id, std::move(pOrnament));
    return pLoaded;
}

// Erasing alone would free the model while the grids still point to it. An unknown id does
// nothing.
void CHCOrnamentMan::ReleaseOrnament(std::uint32_t dwID)
{
    if (std::unique_ptr<CHCOrnament>* ppOrnament = m_ornaments.get(dwID)) {
        ReleaseOrnamentModel(**ppOrnament);
        m_ornaments.erase(dwID);
    }
}

CHCOrnament* CHCOrnamentMan::GetOrnament(std::uint32_t dwID) const
{
    return Find(m_ornaments, dwID);
}

// Records

std::uint32_t CHCOrnamentMan::LoadGfxObject(VFile* pFile, std::uint32_t uSceneVersion, float fOffsetX, float fOffsetZ)
{
    if (!pFile)
        return 0;
    BinaryReader record(*pFile);
    auto pObject = std::make_unique<GFXOBJ>();
    std::uint32_t id = 0;
    record.Value(id, pObject->fScale, pObject->vPos, pObject->vDir, pObject->vUp);
    // Fields come with the version: a record of version 9 has the play speed and the mode, but
    // goes on straight to the file name, and its alpha keeps the object's starting value.
    if (uSceneVersion >= kFirstVersionWithPlaySpeed)
        record.Value(pObject->fPlaySpeed);
    if (uSceneVersion >= kFirstVersionWithMode)
        record.Value(pObject->mode);
    if (uSceneVersion >= kFirstVersionWithAlpha) {
        std::uint8_t culled = 0;
        record.Value(pObject->fAlpha, culled);
        record.Skip(3);
        pObject->bDistanceCulled = culled != 0;
    }
    record.Value(pObject->strFile);
    if (!record.Ok())
        return 0;
    pObject->vPos.x += fOffsetX;
    pObject->vPos.z += fOffsetZ;
    // Enters the table without its effect, which TickGfxObjects loads once the object is active.
    // Failures return 0 instead of the id.
    m_gfxObjects.put(id, std::move(pObject));
    return id;
}

// The name read here is what ties the effect to PlayScriptGfx; several objects may share one and
// then answer the same request.
std::uint32_t CHCOrnamentMan::LoadScriptGfxObject(VFile* pFile, float fOffsetX, float fOffsetZ)
{
    if (!pFile)
        return 0;
    BinaryReader record(*pFile);
    auto pObject = std::make_unique<SCRIPTGFXOBJ>();
    std::uint32_t id = 0;
    record.Value(id, pObject->vPos, pObject->vDir, pObject->vUp, pObject->strName, pObject->strFile);
    if (!record.Ok())
        return 0;
    pObject->vPos.x += fOffsetX;
    pObject->vPos.z += fOffsetZ;
    m_scriptGfxObjects.put(id, std::move(pObject));
    return id;
}

std::uint32_t CHCOrnamentMan::LoadSoundObject(VFile* pFile, std::uint32_t uSceneVersion, float fOffsetX, float fOffsetZ)
{
    if (!pFile)
        return 0;
    BinaryReader record(*pFile);
    auto pObject = std::make_unique<SOUNDOBJ>();
    std::uint32_t id = 0;
    record.Value(id, pObject->vPos, pObject->fMinDist, pObject->fMaxDist);
    record.Skip(4);
    // From version 10 on the mode stands before the name; reading it from an older record would
    // swallow the start of the name.
    if (uSceneVersion >= kFirstVersionWithSoundMode)
        record.Value(pObject->mode);
    VString strName;
    record.Value(strName);
    if (!record.Ok())
        return 0;
    // A name rain.wav becomes sfx\rain.wav, which TickSoundObjects has loaded later.
    pObject->strPath = VString::Formatted("%s%s", kSoundFolder, strName.c_str());
    pObject->vPos.x += fOffsetX;
    pObject->vPos.z += fOffsetZ;
    m_soundObjects.put(id, std::move(pObject));
    return id;
}

// Loads the model along with the record, unlike effects and sounds, and takes no offset: the
// position is used as the file gives it.
std::uint32_t CHCOrnamentMan::LoadModelObject(VFile* pFile)
{
    if (!pFile)
        return 0;
    BinaryReader record(*pFile);
    auto pObject = std::make_unique<MODELOBJ>();
    std::uint32_t id = 0;
    VString strPath;
    record.Value(id, pObject->vPos, pObject->vDir, pObject->vUp, strPath, pObject->strAction);
    if (!record.Ok())
        return 0;
    pObject->pModel = LoadHCModelFromFile(strPath.c_str());
    if (pObject->pModel) {
        PlaceModel(*pObject);
        SetupBoneScales(*pObject);
    }
    // Kept even without a model, so that one queued under this id later finds its object.
    m_modelObjects.put(id, std::move(pObject));
    return id;
}

void CHCOrnamentMan::ReleaseGfxObject(std::uint32_t dwID)
{
    if (auto* ppObject = m_gfxObjects.get(dwID)) {
        ReleaseEffect((*ppObject)->pEffect);
        m_gfxObjects.erase(dwID);
    }
}

void CHCOrnamentMan::ReleaseModelObject(std::uint32_t dwID)
{
    if (auto* ppObject = m_modelObjects.get(dwID)) {
        ReleaseModel(**ppObject);
        m_modelObjects.erase(dwID);
    }
}

void CHCOrnamentMan::ReleaseSoundObject(std::uint32_t dwID)
{
    if (auto* ppObject = m_soundObjects.get(dwID)) {
        ReleaseSound(**ppObject);
        m_soundObjects.erase(dwID);
    }
}

// The buffer belongs to the sound engine, so it is handed back rather than deleted; without an
// engine the pointer is just dropped. Clearing bLoaded lets the next active tick load the sound
// anew.
void CHCOrnamentMan::ReleaseSound(SOUNDOBJ& object)
{
    V3DEngine* pEngine = m_host.GetV3DEngine();
    VMSoundEngine* pSoundEngine = pEngine ? pEngine->GetSoundEngine() : nullptr;
    if (object.pSound && pSoundEngine)
        pSoundEngine->GetSoundBufferMan()->Release3DSound(object.pSound);
    object.pSound = nullptr;
    object.bLoaded = false;
}

void CHCOrnamentMan::ReleaseScriptGfxObject(std::uint32_t dwID)
{
    if (auto* ppObject = m_scriptGfxObjects.get(dwID)) {
        ReleaseEffect((*ppObject)->pEffect);
        m_scriptGfxObjects.erase(dwID);
    }
}

CHCSpotCtrl* CHCOrnamentMan::LoadSpotCtrl(CHCScene* pOwner, VFile* pFile, float /*fOffsetX*/, float /*fOffsetZ*/)
{
    if (!pFile)
        return nullptr;
    BinaryReader record(*pFile);
    std::uint32_t id = 0;
    V3DVECTOR3 pos, dir;
    std::int32_t routeID = 0;
    V3DCOLOR color = 0;
    VString strUnused, strTexture;
    record.Value(id, pos, dir);
    record.Skip(12);
    record.Value(routeID, color, strUnused, strTexture);
    // The whole record is read before a known id is turned away, so the file then stands behind
    // it. The spot that came first keeps the id.
    if (!record.Ok() || m_spotCtrls.contains(id))
        return nullptr;

    V3DEngine* pEngine = m_host.GetV3DEngine();
    auto pSpot = std::make_unique<CHCSpotCtrl>();
    // The extents are half sizes: around a spot at height 5 the box reaches from 4 to 6 and is 1
    // wide. Init also gets a second point, pos + dir: from (10, 5, 0) with direction (0, -1, 0)
    // that is (10, 4, 0).
    const V3DAABB box = V3DAABB::FromCenterExts(pos, kSpotExtents);
    if (!pEngine || !pEngine->GetTextureMan()
        || !pSpot->Init(*pEngine->GetTextureMan(), pos, pos + dir, box, color, strTexture.c_str(), routeID, nullptr,
                        nullptr)) {
        SceneLog(m_host.GetLog(), "CHCOrnamentMan::LoadSpotCtrl, Failed to init spot light");
        return nullptr;
    }
    pSpot->SetScene(pOwner);
    pSpot->SetID(id);
    CHCSpotCtrl* pLoaded = pSpot.get();
    m_spotCtrls.put(id, std::move(pSpot));
    return pLoaded;
}

void CHCOrnamentMan::ReleaseSpotCtrl(std::uint32_t dwID)
{
    if (auto* ppSpot = m_spotCtrls.get(dwID)) {
        (*ppSpot)->Release();
        m_spotCtrls.erase(dwID);
    }
}

CHCSpotCtrl* CHCOrnamentMan::GetSpotCtrl(std::uint32_t dwID) const
{
    return Find(m_spotCtrls, dwID);
}

GFXOBJ* CHCOrnamentMan::GetGfxObject(std::uint32_t dwID) const
{
    return Find(m_gfxObjects, dwID);
}

MODELOBJ* CHCOrnamentMan::GetModelObject(std::uint32_t dwID) const
{
    return Find(m_modelObjects, dwID);
}

SOUNDOBJ* CHCOrnamentMan::GetSoundObject(std::uint32_t dwID) const
{
    return Find(m_soundObjects, dwID);
}

SCRIPTGFXOBJ* CHCOrnamentMan::GetScriptGfxObject(std::uint32_t dwID) const
{
    return Find(m_scriptGfxObjects, dwID);
}

// Only notes the request; TickScriptGfxObjects acts on it for each object of that name. A newer
// request replaces the older, and it stays in force until ReleaseAll, so it may come before the
// objects are loaded.
void CHCOrnamentMan::PlayScriptGfx(const VString& strName, int bPlay, int iFadeTime)
{
    m_playRequests[strName] = {bPlay, iFadeTime};
}

// Models

std::unique_ptr<CHCModel> CHCOrnamentMan::LoadHCModelFromFile(const char* szPath)
{
    V3DEngine* pEngine = m_host.GetV3DEngine();
    V3DSkinMan* pSkins = pEngine ? pEngine->GetSkinMan() : nullptr;
    // The replacement shader is a setting of the engine's skin manager, so it has to be taken back
    // below, before either return, or models loaded later would get it too.
    if (pSkins)
        pSkins->SetReplaceShader(kReplaceShader, kReplaceOnlyMarked);
    auto pModel = std::make_unique<CHCModel>();
    // Once the stage's load may make no more models, an ornament is left out as its flocks' birds are, and the load's
    // account has told the log, once.
    const LoadAccount* const pLoad = LoadAccount::Current();
    // A lambda, so that the account is asked after the first attempt, not before it.
    const auto Refused = [&] { return pLoad && !pLoad->HasModelsLeft(); };
    // The error model stands in for one that fails, so null comes back only when that fails too or
    // was refused.
    const bool bLoaded =
        pModel->Load(szPath, 1, 0, true, true) || (!Refused() && pModel->Load(kErrorModel, 1, 0, true, true));
    if (pSkins)
        pSkins->SetReplaceShader("", 0);
    if (!bLoaded) {
        if (!Refused())
            SceneLog(m_host.GetLog(), "CHCOrnamentMan::LoadHCModelFromFile, Failed to load hc model %s", szPath);
        return nullptr;
    }
    pModel->SetAABBType(CHCModel::AABBType::Bones);
    pModel->SetAlphaScale(1.0f);
    if (V3DSkinModel* pSkin = pModel->GetSkinModel())
        pSkin->SetTransparent(pModel->GetFinalAlpha() == 1.0f ? kNoTransparency : 1.0f - pModel->GetFinalAlpha());
    for (const auto& [name, pChild] : pModel->GetChildModels())
        SetModelTransparency(*pChild, kNoTransparency);
    return pModel;
}

// Needs a model; the callers check for one. An action that the model does not know, or a model
// without static data, falls back to the idle action.
void CHCOrnamentMan::PlaceModel(MODELOBJ& object)
{
    CHCModel& model = *object.pModel;
    model.SetPos(object.vPos);
    model.SetDirAndUp(object.vDir, object.vUp);
    const CHCModelStaticData* pData = model.GetStaticData();
    const bool bHasAction = pData && pData->GetCombineAct(object.strAction.c_str());
    model.PlayActionByName(bHasAction ? object.strAction.c_str() : kIdleAction, 1.0f, true, kActionTransition);
    // A random start below one second keeps models with the same action from moving in step.
    model.Tick(static_cast<std::uint32_t>(VRand() % kLongestFirstTick));
}

// Gives a controller to the bones whose names music_bones::Parse understands. The bone is handed
// only a plain pointer, so aBoneScales has to own the controller for as long as the bone may use
// it.
void CHCOrnamentMan::SetupBoneScales(MODELOBJ& object)
{
    object.aBoneScales.clear();
    V3DSkinModel* pSkin = object.pModel ? object.pModel->GetSkinModel() : nullptr;
    V3DSkeleton* pSkeleton = pSkin ? pSkin->GetSkeleton() : nullptr;
    if (!pSkeleton)
        return;
    for (int i = 0; i < pSkeleton->GetBoneNum(); ++i) {
        V3DBone* pBone = pSkeleton->GetBone(i);
        const std::optional<music_bones::Setting> setting = music_bones::Parse(pBone->GetName().c_str());
        if (!setting)
            continue;
        auto pController = std::make_unique<V3DBoneScaleController>(pBone);
        pBone->SetBoneController(pController.get());
        pController->SetProperty(V3DBoneScaleController::kFreqProperty, setting->iFreq);
        // The property is set as an integer, so the scale travels as the bits of its float: 1.0
        // goes in as 1065353216, and TickBoneScales turns it back.
        pController->SetProperty(V3DBoneScaleController::kScaleProperty, std::bit_cast<int>(setting->fScale));
        object.aBoneScales.push_back(std::move(pController));
    }
}

void CHCOrnamentMan::TickBoneScales(MODELOBJ& object) const
{
    const std::uint32_t now = VGetMilliSecond32();
    for (const auto& pController : object.aBoneScales) {
        int iFreq = 0;
        int iScale = std::bit_cast<int>(1.0f);
        pController->GetProperty(V3DBoneScaleController::kFreqProperty, &iFreq);
        pController->GetProperty(V3DBoneScaleController::kScaleProperty, &iScale);
        const float spectrum = m_host.GetSpectrumValue(music_bones::BandFrequency(iFreq));
        const float factor = music_bones::Factor(iFreq, std::bit_cast<float>(iScale), spectrum, now);
        pController->SetScale(V3DVECTOR3(factor), 0);
    }
}

// Touches nothing but the locked list, so a model made outside the tick can be handed over;
// DrainPendingModels puts it into its object.
void CHCOrnamentMan::QueueModel(std::uint32_t dwID, std::unique_ptr<CHCModel> pModel)
{
    const std::scoped_lock lock(m_pendingLock);
    m_aPendingModels.push_back({dwID, std::move(pModel)});
}

void CHCOrnamentMan::DrainPendingModels()
{
    const std::scoped_lock lock(m_pendingLock);
    for (PENDINGMODEL& pending : m_aPendingModels) {
        MODELOBJ* pObject = GetModelObject(pending.dwID);
        // The object may have been released while its model waited; then nothing else would
        // release the model.
        if (!pObject) {
            if (pending.pModel)
                pending.pModel->Release();
            continue;
        }
        // Also leaves the object without a model when the waiting one is null. Of two models for
        // one id the later stays.
        ReleaseModel(*pObject);
        pObject->pModel = std::move(pending.pModel);
        if (pObject->pModel) {
            PlaceModel(*pObject);
            SetupBoneScales(*pObject);
        }
    }
    m_aPendingModels.clear();
}

// Ticks

V3DVECTOR3 CHCOrnamentMan::GetCameraPos() const
{
    // Without a camera, distances are taken from the origin.
    const V3DCamera* pCamera = m_host.GetV3DCamera();
    return pCamera ? pCamera->GetPos() : g_vOrigin;
}

bool CHCOrnamentMan::Tick(std::uint32_t dwDeltaTime)
{
    // Comes first, so that new models are already placed when this tick moves them on.
    DrainPendingModels();
    for (auto& [id, pOrnament] : m_ornaments)
        pOrnament->Tick(dwDeltaTime);
    TickModelObjects(dwDeltaTime);
    for (auto& [id, pSpot] : m_spotCtrls)
        pSpot->Tick(static_cast<int>(dwDeltaTime));
    TickSoundObjects(dwDeltaTime);
    TickGfxObjects(dwDeltaTime);
    TickScriptGfxObjects(dwDeltaTime);
    return true;
}

void CHCOrnamentMan::TickModelObjects(std::uint32_t dwDeltaTime)
{
    for (auto& [id, pObject] : m_modelObjects) {
        if (!pObject->pModel)
            continue;
        pObject->pModel->Tick(dwDeltaTime);
        TickBoneScales(*pObject);
    }
}

// Takes the sounds through loading, fading and release. While active, a sound is loaded once and
// then switched by the camera's distance; when its time is over it fades out, and its buffer is
// given back once it no longer plays.
void CHCOrnamentMan::TickSoundObjects(std::uint32_t dwDeltaTime)
{
    const float dayNight = m_world.GetDayNightFactor();
    const V3DVECTOR3 camera = GetCameraPos();
    for (auto& [id, pObject] : m_soundObjects) {
        SOUNDOBJ& object = *pObject;
        if (object.pSound)
            object.pSound->UpdateFade(static_cast<int>(dwDeltaTime));
        if (IsActive(object.mode, dayNight)) {
            if (!object.bLoaded) {
                LoadSoundFromFile(object);
                SwitchSound(object, true);
                // At most one sound loads in a tick; those after it in the table wait for the
                // next.
                break;
            }
            // With fMaxDist 50, a camera at 49 switches the sound on, and one at exactly 50
            // switches it off.
            SwitchSound(object, V3DMagnitude(camera - object.vPos) < object.fMaxDist);
            continue;
        }
        if (object.bLoaded)
            SwitchSound(object, false);
        if (object.pSound && !object.pSound->IsPlaying())
            ReleaseSound(object);
    }
}

bool CHCOrnamentMan::LoadSoundFromFile(SOUNDOBJ& sound)
{
    if (sound.bLoaded)
        return true;
    // Set before the attempt: a sound that fails then counts as loaded and is not tried and logged
    // again on each tick.
    sound.bLoaded = true;
    V3DEngine* pEngine = m_host.GetV3DEngine();
    VMSoundEngine* pSoundEngine = pEngine ? pEngine->GetSoundEngine() : nullptr;
    VM3DSoundBuffer* pSound =
        pSoundEngine ? pSoundEngine->GetSoundBufferMan()->Load3DSound(sound.strPath.c_str(), false) : nullptr;
    if (!pSound) {
        SceneLog(m_host.GetLog(), "CHCOrnamentMan::LoadSoundFromFile, Failed to load sound %s", sound.strPath.c_str());
        return false;
    }
    pSound->Params().position = sound.vPos;
    pSound->Params().coneOrientation = g_vAxisY;
    pSound->SetDistances(sound.fMinDist, sound.fMaxDist);
    pSound->UpdateChanges();
    sound.pSound = pSound;
    return true;
}

void CHCOrnamentMan::SwitchSound(SOUNDOBJ& object, bool bOn)
{
    // A sound that failed to load has nothing to switch.
    VM3DSoundBuffer* pSound = object.pSound;
    if (!pSound)
        return;
    if (bOn) {
        if (!pSound->IsPlaying()) {
            // Silence comes first, so that the fade starts from nothing and not from an earlier
            // volume.
            pSound->SetVolume(0);
            pSound->Play(true);
            pSound->FadeIn(kSwitchTime);
        } else if (!pSound->IsFadingIn()) {
            pSound->FadeIn(kSwitchTime);
        }
    } else if (pSound->IsPlaying() && !pSound->IsFadingOut()) {
        pSound->FadeOut(kSwitchTime);
    }
}

// Follows the same course as the sounds, except that distance counts only for effects marked for
// it.
void CHCOrnamentMan::TickGfxObjects(std::uint32_t dwDeltaTime)
{
    const float dayNight = m_world.GetDayNightFactor();
    const V3DVECTOR3 camera = GetCameraPos();
    for (auto& [id, pObject] : m_gfxObjects) {
        GFXOBJ& object = *pObject;
        if (object.pEffect)
            object.pEffect->TickAnimation(dwDeltaTime);
        if (IsActive(object.mode, dayNight)) {
            if (!object.bLoaded) {
                // One effect loads in each tick.
                ShowGfxObject(object);
                SwitchGfxObject(object, true);
                break;
            }
            if (object.bDistanceCulled)
                SwitchGfxObject(object, V3DMagnitude(camera - object.vPos) < kEffectReach);
            continue;
        }
        if (object.bLoaded)
            SwitchGfxObject(object, false);
        // Unloads only after the fade, so the effect does not vanish at once; clearing bLoaded
        // makes the next active time load it again.
        if (object.pEffect && HasFadedOut(*object.pEffect)) {
            ReleaseEffect(object.pEffect);
            object.bLoaded = false;
        }
    }
}

void CHCOrnamentMan::ShowGfxObject(GFXOBJ& object)
{
    // Set even if the load below fails, so that a missing effect does not hold up the others: the
    // loop in TickGfxObjects stops at the first active object not yet loaded.
    object.bLoaded = true;
    GfxResMan* pManager = GetGfxResMan();
    if (!pManager)
        return;
    object.pEffect = pManager->LoadGfx(m_host.GetV3DDevice(), object.strFile.c_str());
    if (!object.pEffect)
        return;
    object.pEffect->SetScale(object.fScale);
    object.pEffect->SetPlaySpeed(object.fPlaySpeed);
    object.pEffect->SetParentMatrix(V3DTransformMatrix(object.vDir, object.vUp, object.vPos));
    object.fAlphaFactor = 1.0f;
}

void CHCOrnamentMan::SwitchGfxObject(GFXOBJ& object, bool bOn)
{
    // The target alpha is a product: a factor of 1 and a record's alpha of 0.6 give 0.6.
    FadeGfx(object.pEffect.get(), bOn, object.fAlphaFactor * object.fAlpha, kSwitchTime);
}

// An object whose name has no request neither loads nor animates. Unlike TickGfxObjects, this may
// load several effects in one tick, so a request starts its objects together.
void CHCOrnamentMan::TickScriptGfxObjects(std::uint32_t dwDeltaTime)
{
    for (auto& [id, pObject] : m_scriptGfxObjects) {
        SCRIPTGFXOBJ& object = *pObject;
        const PLAYREQ* pRequest = m_playRequests.get(object.strName);
        if (!pRequest)
            continue;
        if (object.pEffect)
            object.pEffect->TickAnimation(dwDeltaTime);
        if (pRequest->bPlay) {
            if (!object.bLoaded)
                ShowScriptGfx(object);
            FadeGfx(object.pEffect.get(), true, 1.0f, pRequest->iFadeTime);
        } else if (object.bLoaded) {
            FadeGfx(object.pEffect.get(), false, 1.0f, pRequest->iFadeTime);
            // An effect that failed to load has nothing to fade, so it is reset at once, and a
            // later request to play tries it again.
            if (!object.pEffect || HasFadedOut(*object.pEffect)) {
                ReleaseEffect(object.pEffect);
                object.bLoaded = false;
            }
        }
    }
}

void CHCOrnamentMan::ShowScriptGfx(SCRIPTGFXOBJ& object)
{
    object.bLoaded = true;
    GfxResMan* pManager = GetGfxResMan();
    if (!pManager)
        return;
    object.pEffect = pManager->LoadGfx(m_host.GetV3DDevice(), object.strFile.c_str());
    if (object.pEffect)
        object.pEffect->SetParentMatrix(V3DTransformMatrix(object.vDir, object.vUp, object.vPos));
}

// Drawing

bool CHCOrnamentMan::RenderOrnaments(V3DViewport* pViewport, bool (CHCOrnament::*pShown)() const)
{
    V3DDevice* pDevice = m_host.GetV3DDevice();
    // Doubles the product of the two colours: 0.5 times 0.5 gives 0.5 instead of 0.25. It is set
    // back below, or what is drawn next with this stage would come out too bright.
    if (pDevice)
        pDevice->SetTextureColorOP(0, gpu::TextureOp::Modulate2X);
    // pShown picks by a getter of the ornament, such as IsReflected; null draws the whole table.
    for (auto& [id, pOrnament] : m_ornaments) {
        if (!pShown || ((*pOrnament).*pShown)())
            pOrnament->Render(pViewport);
    }
    if (pDevice)
        pDevice->SetTextureColorOP(0, gpu::TextureOp::Modulate);
    return true;
}

bool CHCOrnamentMan::Render(V3DViewport* pViewport)
{
    RenderOrnaments(pViewport, nullptr);
    for (auto& [id, pObject] : m_modelObjects) {
        if (pObject->pModel)
            pObject->pModel->Render(pViewport);
    }
    // Effects are not drawn here but queued with the resource manager.
    if (GfxResMan* pManager = GetGfxResMan()) {
        for (auto& [id, pObject] : m_gfxObjects) {
            if (pObject->pEffect)
                pManager->QueueGfx(*pObject->pEffect);
        }
        for (auto& [id, pObject] : m_scriptGfxObjects) {
            if (pObject->pEffect)
                pManager->QueueGfx(*pObject->pEffect);
        }
    }
    for (auto& [id, pSpot] : m_spotCtrls)
        pSpot->Render(m_host.GetSpotProjector());
    return true;
}

// Only ornaments show in this pass; models, effects and spots are left to Render.
bool CHCOrnamentMan::RenderReflect(V3DViewport* pViewport)
{
    return RenderOrnaments(pViewport, &CHCOrnament::IsReflected);
}

bool CHCOrnamentMan::RenderRefract(V3DViewport* pViewport)
{
    return RenderOrnaments(pViewport, &CHCOrnament::IsRefracted);
}

// Traces

bool CHCOrnamentMan::TraceAll(BrushTraceInfo& trace)
{
    // Each source gets its own fresh copy, and the smallest fraction wins: with 0.6 from the grid,
    // 0.4 from the forest and 0.5 from a model, 0.4 stays. On a miss the caller's trace is left as
    // it was.
    BrushTraceInfo best = Attempt(trace);
    bool bHit = false;
    const auto keep = [&](const BrushTraceInfo& attempt) {
        if (attempt.fFraction < best.fFraction) {
            best.TakeResult(attempt);
            bHit = true;
        }
    };
    if (m_pCollisionGrid) {
        BrushTraceInfo attempt = Attempt(trace);
        if (m_pCollisionGrid->Trace(attempt, true))
            keep(attempt);
    }
    // A hit at fraction 0 cannot be beaten, so the rest is skipped.
    if (best.fFraction > 0) {
        BrushTraceInfo attempt = Attempt(trace);
        if (m_world.TraceForest(attempt))
            keep(attempt);
    }
    for (auto& [id, pObject] : m_modelObjects) {
        if (best.fFraction <= 0)
            break;
        BrushTraceInfo attempt = Attempt(trace);
        if (TraceModelObject(*pObject, attempt))
            keep(attempt);
    }
    if (!bHit)
        return false;
    trace.TakeResult(best);
    trace.plane.vNormal.Normalize();
    return true;
}

bool CHCOrnamentMan::TraceModelObject(const MODELOBJ& object, BrushTraceInfo& trace) const
{
    if (!object.pModel || object.aBrushes.empty())
        return false;
    V3DAABB box;
    box.Clear();
    for (const auto& pBrush : object.aBrushes)
        box.Merge(pBrush->GetAABB());
    box.Extents += V3DVECTOR3(kModelTraceMargin);
    // Only the extents were widened, so the corners have to be worked out again; Near tests a ray
    // against them.
    box.CompleteMinsMaxs();
    if (!Near(trace, box))
        return false;
    BrushTraceInfo best = Attempt(trace);
    bool bHit = false;
    for (const auto& pBrush : object.aBrushes) {
        BrushTraceInfo attempt = Attempt(trace);
        if (pBrush->Trace(attempt) && attempt.fFraction < best.fFraction) {
            best.TakeResult(attempt);
            bHit = true;
        }
    }
    if (bHit)
        trace.TakeResult(best);
    return bHit;
}

bool CHCOrnamentMan::RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta, V3DVECTOR3& vHit, float& fFraction,
                              V3DVECTOR3& vNormal)
{
    BrushTraceInfo trace = BrushTraceInfo::Ray(vStart, vDelta);
    if (!TraceAll(trace))
        return false;
    // The fraction is a share of vDelta, not a length: from x 0 with a delta of 10, 0.25 hits at x
    // 2.5.
    vHit = vStart + vDelta * trace.fFraction;
    fFraction = trace.fFraction;
    vNormal = trace.plane.vNormal;
    return true;
}

bool CHCOrnamentMan::TraceQuery(TRACEQUERY* pQuery)
{
    if (!pQuery || !pQuery->pHit || !pQuery->pContact)
        return false;
    TRACEHIT& hit = *pQuery->pHit;
    bool bFilled = false;
    const auto fill = [&](const BrushTraceInfo& result, int iKind) {
        // The hit already holds a fraction from the caller, and only a nearer one replaces it:
        // with 0.3 in place, a wall at 0.5 is ignored and a tree at 0.2 taken. Hit and contact are
        // written together, so they describe the same surface.
        if (result.fFraction >= hit.fFraction)
            return;
        hit.fFraction = result.fFraction;
        hit.vPoint = hit.vPointAgain = pQuery->vStart + pQuery->vDelta * result.fFraction;
        hit.vNormal = result.plane.vNormal;
        *pQuery->pContact = {iKind, 0.0f, result.fFraction, result.plane.vNormal};
        bFilled = true;
    };
    const BrushTraceInfo ray = BrushTraceInfo::Ray(pQuery->vStart, pQuery->vDelta);
    if (hit.fFraction > 0) {
        BrushTraceInfo attempt = ray;
        if (m_pCollisionGrid->Trace(attempt, true))
            fill(attempt, TRACECONTACT::Scenery);
    }
    if (hit.fFraction > 0) {
        BrushTraceInfo attempt = ray;
        if (m_world.TraceForest(attempt))
            fill(attempt, TRACECONTACT::Tree);
    }
    // Models report as scenery, as the grid does. The loop needs no test for 0, since fill refuses
    // what is not nearer.
    for (auto& [id, pObject] : m_modelObjects) {
        BrushTraceInfo attempt = ray;
        if (TraceModelObject(*pObject, attempt))
            fill(attempt, TRACECONTACT::Scenery);
    }
    return bFilled;
}

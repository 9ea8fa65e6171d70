/*
 * Runs a composite model: a skin model with its bone scales, action channels, effects, sounds and
 * child models, all described by static data acquired by path. Load builds these parts in a fixed
 * order, and Release takes them down so that nothing outlives what it points into. Each Tick turns
 * the elapsed time into a step, advances the actions, updates the skeleton, and only then fires
 * events and places effects, which need the new bones. Children are ticked and rendered through
 * the same methods, while the skin model of a hung child belongs to its parent's skin model.
 */
#include "models/CHCModel.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DConfig.h"
#include "engine/device/V3DDevice.h"
#include "foundation/load/LoadAccount.h"
#include "foundation/record/LoadScopes.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/property/GFX_PROPERTY.h"
#include "gfx/resources/GfxResMan.h"
#include "models/HCChildFiles.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/data/CHCModelStaticDataMan.h"
#include "models/events/CHCChildActEvent.h"
#include "models/events/CHCGfxEvent.h"
#include "models/physics/V3DModelPhysAttach.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"
#include "sound/buffer/VM3DSoundBuffer.h"

#include <algorithm>
#include <limits>

namespace {

/// The update that gives a freshly loaded skin model its matrices and its box.
constexpr int kFirstUpdateMs = 5;

/// Bones outline a model well when they are many, or a few in a body that is not thin.
V3DSkinModel::AABBType ChooseAABBType(const V3DSkinModel& skinModel)
{
    constexpr int kFewBones = 3;
    constexpr int kManyBones = 10;
    constexpr float kThinExtent = 0.6f;

    const int iBoneNum = skinModel.GetSkeleton() ? skinModel.GetSkeleton()->GetBoneNum() : 0;
    const V3DVECTOR3& vExtents = skinModel.GetModelAABB().Extents;
    const bool bThin = std::min({vExtents.x, vExtents.y, vExtents.z}) < kThinExtent;
    // Ten bones are enough for any body. Five bones count if the thinnest extent is 0.8, but not
    // if it is 0.4. Without a skeleton the number is 0, so the skins decide.
    const bool bByBones = iBoneNum >= kManyBones || (iBoneNum >= kFewBones && !bThin);
    return bByBones ? V3DSkinModel::AABBType::Bones : V3DSkinModel::AABBType::Skins;
}

V3DSkinModel::LIGHTINFO DefaultLightInfo(const V3DDevice& device)
{
    const auto& light = GfxGetDefaultLightInfo();
    V3DSkinModel::LIGHTINFO info;
    info.colAmbient = device.GetAmbientValue();
    info.vLightDir = light.direction;
    info.colDirDiff = light.diffuse;
    info.colDirSpec = light.specular;
    return info;
}

/// Whether a file can be loaded from here: one that would close a cycle or go too deep may still load from elsewhere
/// in the load, so such a refusal says nothing of the file itself. The refusal is logged, as loading would log it.
bool CanEnter(const char* szPath)
{
    // The visit ends with this function, so the child's own Load can enter the file again right
    // after.
    const ScopedFileVisit visit(szPath);
    return static_cast<bool>(visit);
}

VString GfxKey(const char* szPath, const char* szHook)
{
    // The same effect on two hooks gives two instances; the same pair of path and hook finds the
    // one that exists.
    return VString(szPath) + VString(szHook);
}

} // namespace

CHCModel::CHCModel() : m_gfxInstances(hcm::kTableSize), m_children(hcm::kTableSize) {}

CHCModel::~CHCModel()
{
    Release();
}

// Loading

bool CHCModel::Load(const char* szPath, int, int iSkinFlag, bool bLoadChildren, bool bLoadAddiSkins)
{
    // A model is loaded once; only after Release can it load again.
    if (m_pStaticData || !szPath)
        return false;
    // Held until Load returns, so the children loaded below count as nested in this file, and one
    // that leads back to it is refused.
    const ScopedFileVisit visit(szPath);
    if (!visit)
        return false;
    // Every model that a stage or dancer load makes, hers and its birds and ornaments as well as their children, is one
    // of the models that the load may make; the charge comes before the file is read. Once the rest of the account is
    // spent, models are still made, bare, until the models are spent too.
    if (LoadAccount* const pAccount = LoadAccount::Current();
        pAccount && !pAccount->ChargeModel(szPath) && !pAccount->HasModelsLeft())
        return false;
    // Paired with the Remove in Release, which therefore has to run on every failure from here on.
    m_pStaticData = GetHCModelStaticDataMan()->Acquire(szPath);
    if (!m_pStaticData)
        return false;

    m_pDevice = GfxGetV3DDevice();
    LoadCoGfx();
    if (!LoadSkinModel(iSkinFlag)) {
        Release();
        return false;
    }

    m_bAutoUpdate = m_pStaticData->IsAutoUpdate();
    // Effects start only once the skin model is there, so a load that fails has started none.
    PlayCoGfx(true);
    if (m_pSkinModel)
        SetUpSkinModel(bLoadAddiSkins);
    // The file's children do not exist yet; each sets its own colour in its own Load.
    ApplyOrgColor();
    if (bLoadChildren)
        LoadChildModels();
    // Comes after the children, so that whatever handles the event finds them in place.
    m_pStaticData->FireModelLoaded(this);

    if (m_pSkinModel) {
        BuildActionChannels();
        InitPhysSync();
    }
    return true;
}

void CHCModel::Release()
{
    // Players hand their sounds to the list and read the shared events; hung children live in our skin model.
    for (HCActChannel& channel : m_aChannels)
        channel.Clear();
    m_gfxInstances.clear();
    // The list is emptied before its sounds are released, so it never holds a released one.
    for (VM3DSoundBuffer* pSound : std::exchange(m_aSounds, {}))
        GfxReleaseSound(pSound);
    m_children.clear();
    m_pPhysAttach.reset();
    m_pOwnSkinModel.reset();
    m_pSkinModel = nullptr;

    // The pointer is cleared first, so a second Release, such as the destructor's, does not give
    // the data back twice.
    if (const CHCModelStaticData* pData = std::exchange(m_pStaticData, nullptr))
        GetHCModelStaticDataMan()->Remove(pData->GetPath());
}

void CHCModel::LoadCoGfx()
{
    for (const auto& [key, pEvent] : m_pStaticData->GetCoGfx()) {
        // The static data keeps the event as a template; the copy holds the effect that this model
        // plays.
        std::unique_ptr<CHCGfxEvent> pInstance = CopyOfEvent(*pEvent);
        // Only instances whose effect has loaded enter the table, here and in AddGfx. The other
        // methods rely on this and use GetOwnGfx without a check.
        if (pInstance->LoadOwnGfx()) {
            pInstance->GetOwnGfx()->SetUseLOD(m_bGfxLod);
            m_gfxInstances.put(key, std::move(pInstance));
        }
    }
}

bool CHCModel::LoadSkinModel(int iSkinFlag)
{
    const VString& path = m_pStaticData->GetSkinModelPath();
    // A model without a skin is valid: it may consist of effects and children only, which is why
    // the skin pointer is tested throughout.
    if (path.IsEmpty())
        return true;

    m_pOwnSkinModel = GfxLoadSkinModel(path, iSkinFlag);
    // The path is tried as written first, then beside the model's own file.
    if (!m_pOwnSkinModel)
        m_pOwnSkinModel = GfxLoadSkinModel(m_pStaticData->GetPathBeside(path), iSkinFlag);
    // Two pointers, since ownership can move: when this model is hung on a parent, the owning
    // pointer is given away and this one goes on pointing to the same skin model.
    m_pSkinModel = m_pOwnSkinModel.get();
    return m_pSkinModel != nullptr;
}

void CHCModel::SetUpSkinModel(bool bLoadAddiSkins)
{
    // Each child is ticked as a composite model, at its own speed.
    m_pSkinModel->SetUpdateChildren(false);
    UpdateActLengths();

    if (m_pSkinModel->GetSkeleton()) {
        if (g_pV3DConfig->m_bNewBoneScale)
            ApplyNewBoneScales();
        else
            ApplyBoneScales();
    }

    if (bLoadAddiSkins) {
        for (const VString& path : m_pStaticData->GetAddiSkins())
            m_pSkinModel->AddSkinFile("Models\\" + path, true);
    }

    m_pSkinModel->SetLightInfo(DefaultLightInfo(*m_pDevice));
    m_pSkinModel->SetBlend(m_pStaticData->GetSrcBlend(), m_pStaticData->GetDestBlend());
    m_pSkinModel->EnableSpecular(true);
    // Last, so that the first matrices and the box already include the bone scales and the
    // additional skins.
    m_pSkinModel->Update(kFirstUpdateMs);
}

void CHCModel::UpdateActLengths()
{
    // Lengths depend on the skin model's actions, so they can be set only after it has loaded.
    // They are written into the static data's acts, not into this model.
    for (const auto& [name, pAct] : m_pStaticData->GetCombineActs())
        pAct->UpdateLengths(*m_pSkinModel);
}

void CHCModel::ApplyBoneScales()
{
    for (const HCBoneScale& scale : m_pStaticData->GetBoneScales()) {
        if (V3DBone* pBone = m_pSkinModel->GetSkeleton()->GetBone(scale.m_iBone)) {
            pBone->SetScaleFactor(scale.m_vScale);
            pBone->SetScaleType(static_cast<V3DBone::ScaleType>(scale.m_iType));
        }
    }
}

void CHCModel::ApplyNewBoneScales()
{
    V3DSkeleton& skeleton = *m_pSkinModel->GetSkeleton();
    const auto apply = [&](const HCNewBoneScale& scale) {
        if (V3DBone* pBone = skeleton.GetBone(scale.m_iBone)) {
            pBone->SetLocalScale(scale.m_fLength, scale.m_fThickness);
            pBone->SetWholeScale(scale.m_fWhole);
        }
    };

    // Every bone first gets the default scale, then the listed ones are overwritten, so no bone
    // keeps an older value.
    for (int iBone = 0; iBone < skeleton.GetBoneNum(); ++iBone)
        apply({.m_iBone = iBone});
    std::ranges::for_each(m_pStaticData->GetNewBoneScales(), apply);
    // Computed after all scales are in, since they change where the foot lies.
    skeleton.CalcFootOffset(m_pStaticData->GetFootBone());
}

void CHCModel::BuildActionChannels()
{
    // Has to come first: it fills in the joints that the loop below reads.
    if (const V3DSkeleton* pSkeleton = m_pSkinModel->GetSkeleton())
        m_pStaticData->ResolveChannelBones(*pSkeleton);

    for (int iChannel = 0; iChannel < hcm::kChannelNum; ++iChannel) {
        const std::vector<int>& aJoints = m_pStaticData->GetChannelBones(iChannel).m_aJoints;
        if (!aJoints.empty())
            m_pSkinModel->BuildActionChannel(iChannel, aJoints);
    }
}

void CHCModel::InitPhysSync()
{
    if (!m_bPhysicsEnabled)
        return;
    m_pPhysAttach.reset();
    if (!m_pSkinModel)
        return;

    // Skin models stand in no physics scene, so the attachment leaves this one to its animation.
    m_pPhysAttach = std::make_unique<V3DModelPhysAttach>();
    // The attachment is kept even if this fails, and from then on Tick drives the skin model
    // through it instead of updating it directly.
    if (m_pPhysAttach->Init(nullptr, m_pSkinModel))
        m_pPhysAttach->BindSyncData(m_pStaticData->GetPhysSyncData());
}

// Child models

void CHCModel::LoadChildModels()
{
    // The children spend the bounds of their scripts with this model: once a script of one of them, or of this file,
    // has been stopped, the others' are refused as they load here, so that a model of many children that loop costs
    // the bounds once, not once for each child.
    const ScopedScriptOrigin parent = m_pStaticData->ScriptOrigin();
    for (const HCChildRecord& child : m_pStaticData->GetChildren())
        LoadChildModel(child.m_strName, false, child.m_strHookName, child.m_strPath, child.m_strCCName);
}

bool CHCModel::LoadChildModel(const char* szName, bool bOnBone, const char* szHookName, const char* szPath,
                              const char* szCCName)
{
    // A name that is taken would drop the child once it was made, so nothing is made for it.
    if (!szPath || m_children.contains(szName))
        return false;
    // There is an account only during a load that is being charged; without one, neither the
    // bounds nor the list of failed files applies.
    LoadAccount* pAccount = LoadAccount::Current();
    if (pAccount && !pAccount->HasLeft())
        return false;
    HCChildFiles* pFiles = pAccount ? &pAccount->Keep<HCChildFiles>() : nullptr;
    // A file that has failed once in this load is not read again for the next child that names it.
    if (pFiles && (pFiles->HasFailed(szPath) || !CanEnter(szPath)))
        return false;

    auto pChild = std::make_unique<CHCModel>();
    if (!pChild->Load(szPath)) {
        // A child refused because the load has spent its models says nothing of its file.
        if (pFiles && pAccount->HasLeft())
            pFiles->NoteFailed(szPath);
        return false;
    }
    return AddChildModel(szName, bOnBone, szHookName, std::move(pChild), szCCName);
}

bool CHCModel::AddChildModel(const char* szName, bool bOnBone, const char* szHookName, std::unique_ptr<CHCModel> pChild,
                             const char* szCCName)
{
    if (!pChild || m_children.contains(szName))
        return false;

    // The child's skin model moves into ours, so that the skeleton carries it. If either side has
    // no skin model, the child is still kept, ticked and rendered, but hangs on nothing.
    if (m_pSkinModel && pChild->m_pOwnSkinModel) {
        if (!m_pSkinModel->AddChildModel(szName, bOnBone, szHookName, std::move(pChild->m_pOwnSkinModel), szCCName))
            return false;
        // The child's plain pointer is still valid here, because our skin model now owns the
        // object.
        pChild->m_pSkinModel->SetAABBType(V3DSkinModel::AABBType::Skins);
    }

    pChild->m_strHookName = szHookName;
    pChild->m_strCCName = szCCName;
    pChild->SetGfxLod(m_bGfxLod);
    return m_children.put(szName, std::move(pChild));
}

CHCModel* CHCModel::GetChildModel(std::string_view name) const
{
    const auto* pEntry = m_children.get(name);
    return pEntry ? pEntry->get() : nullptr;
}

// The frame

bool CHCModel::Tick(std::uint32_t dwDeltaTime)
{
    // The step is 0 while the model is frozen. Skeleton, events and effects are still visited
    // then, so they keep their place without moving on.
    const std::uint32_t dwStep = TakeStep(dwDeltaTime);
    if (dwStep != 0) {
        for (HCActChannel& channel : m_aChannels)
            channel.Tick(dwStep);
    }

    if (m_pPhysAttach)
        m_pPhysAttach->Tick(static_cast<int>(dwStep));
    else if (m_pSkinModel)
        m_pSkinModel->Update(static_cast<int>(dwStep));

    // Fired after the skeleton's update, so that effects and sounds started by an event find the
    // bones of this frame.
    for (HCActChannel& channel : m_aChannels)
        channel.FireEvents(dwStep);
    ReleaseEndedSounds();
    for (const auto& [key, pInstance] : m_gfxInstances)
        TickGfx(*pInstance, dwStep);

    for (const auto& [name, pChild] : m_children) {
        // Children get the raw time, not our step, as each applies its own speed and freeze.
        if (pChild->m_bActive)
            pChild->Tick(dwDeltaTime);
    }
    // Cleared only after all effects have been ticked, so that each one in play has taken up the
    // new scale.
    m_bGfxScaleChanged = false;
    return true;
}

// The fraction goes into the next step, or a dance at any other speed than 1 would drift off its music.
std::uint32_t CHCModel::TakeStep(std::uint32_t dwDeltaTime)
{
    constexpr double kLongestStep = std::numeric_limits<int>::max();
    const double dScaled = static_cast<double>(m_fPlaySpeed) * dwDeltaTime;
    // At speed 1.1, 16 ms make 17.6: the step is 17 and 0.6 is kept, so the next 16 ms give 18.2
    // and a step of 18. A negative speed counts as standing still, and the upper bound keeps the
    // step within an int, which Tick casts it to.
    const double dExact = std::min(m_dStepFraction + (dScaled > 0.0 ? dScaled : 0.0), kLongestStep);
    const auto dwStep = static_cast<std::uint32_t>(dExact);
    m_dStepFraction = dExact - dwStep;

    switch (m_freezeTimer.Tick(dwDeltaTime)) {
    case HCFreezeTimer::State::Running: return 0;
    // The time spent frozen is made up in a single step, so the action catches up with its music.
    case HCFreezeTimer::State::JustEnded: return dwStep + static_cast<std::uint32_t>(m_freezeTimer.GetElapsed());
    default: return dwStep;
    }
}

void CHCModel::ReleaseEndedSounds()
{
    // Taken by reference, because releasing a sound sets its entry to null, and the erase below
    // removes just those entries.
    for (VM3DSoundBuffer*& pSound : m_aSounds) {
        pSound->CheckEnd();
        if (pSound->IsStopped())
            GfxReleaseSound(pSound);
    }
    std::erase(m_aSounds, nullptr);
}

bool CHCModel::Render(V3DViewport* pViewport, bool bAtOnce)
{
    // Only a model that still owns its skin lights and draws it; the skin of a hung child is left
    // to the parent's skin model.
    if (m_pOwnSkinModel && m_bLightSetup)
        GfxSetupModelLight(m_pSkinModel);

    for (const HCActChannel& channel : m_aChannels)
        channel.Render(pViewport);

    // The frustum test covers the skin alone. Effects and children may reach beyond its box, so
    // they are passed on in any case.
    if (m_pOwnSkinModel && pViewport->GetCamera()->AABBInViewFrustum(m_pSkinModel->GetModelAABB())) {
        if (bAtOnce)
            m_pSkinModel->RenderAtOnce(pViewport, 0, false);
        else
            m_pSkinModel->Render(pViewport, false);
    }

    // Effects are only queued here; the resource manager draws them later.
    for (const auto& [key, pInstance] : m_gfxInstances)
        GetGfxResMan()->QueueGfx(*pInstance->GetOwnGfx());

    for (const auto& [name, pChild] : m_children) {
        if (pChild->m_bActive)
            pChild->Render(pViewport, false);
    }
    return true;
}

// Place and shape

void CHCModel::SetPos(const V3DVECTOR3& vPos)
{
    V3DCoordinate::SetPos(vPos);
    if (m_pSkinModel)
        m_pSkinModel->SetPos(vPos);
}

void CHCModel::SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    V3DCoordinate::SetDirAndUp(vDir, vUp);
    if (m_pSkinModel)
        m_pSkinModel->SetDirAndUp(vDir, vUp);
}

const V3DMATRIX4& CHCModel::GetBodyTM() const
{
    // The skin model's matrix is preferred, since a hung child is placed by its parent's skeleton
    // and not by its own coordinate.
    return m_pSkinModel ? m_pSkinModel->GetAbsoluteTM() : GetAbsoluteTM();
}

const V3DAABB& CHCModel::GetModelAABB() const
{
    // Static, so that the returned reference stays valid for a model without a skin.
    static const V3DAABB kNoBox{};
    return m_pSkinModel ? m_pSkinModel->GetModelAABB() : kNoBox;
}

void CHCModel::SetAABBType(AABBType type)
{
    m_eAABBType = type;
    if (!m_pSkinModel)
        return;
    // Automatic is settled once, from the bones and box of this moment; later changes of the box
    // do not alter the choice.
    if (type == AABBType::Automatic)
        m_pSkinModel->SetAABBType(ChooseAABBType(*m_pSkinModel));
    else
        m_pSkinModel->SetAABBType(type == AABBType::Bones ? V3DSkinModel::AABBType::Bones
                                                          : V3DSkinModel::AABBType::Skins);
}

V3DSkeletonHook* CHCModel::FindHook(std::string_view name) const
{
    return m_pSkinModel && !name.empty() ? m_pSkinModel->GetSkeletonHook(name, true) : nullptr;
}

GFX_PROPERTY CHCModel::GetHookParam(std::string_view name) const
{
    const V3DSkeleton* pSkeleton = m_pSkinModel ? m_pSkinModel->GetSkeleton() : nullptr;
    // The first hook of the skeleton is used for any name. The name decides only the form:
    // "hook1_mat" yields the whole matrix, everything else the position.
    V3DSkeletonHook* pHook = pSkeleton ? pSkeleton->GetHook(0) : nullptr;
    if (!pHook)
        return {};
    const V3DMATRIX4& matHook = pHook->GetAbsoluteTM();
    return name == "hook1_mat" ? GFX_PROPERTY(matHook) : GFX_PROPERTY(matHook.GetPosition());
}

// Combined actions

bool CHCModel::PlayActionByName(const char* szName, float fWeight, bool bRestart, int iTransTime, bool bRestoreOnStop,
                                int iUserValue, bool bNoEvents)
{
    return PlayActionByChannel(0, szName, fWeight, bRestart, iTransTime, bRestoreOnStop, iUserValue, bNoEvents);
}

bool CHCModel::PlayActionByChannel(int iChannel, const char* szName, float fWeight, bool bRestart, int iTransTime,
                                   bool bRestoreOnStop, int iUserValue, bool bNoEvents)
{
    const CHCCombineAct* pAct = szName && m_pStaticData ? m_pStaticData->GetCombineAct(szName) : nullptr;
    if (!pAct || !hcm::IsChannel(iChannel))
        return false;

    HCActChannel& channel = m_aChannels[iChannel];
    // A channel keeps one player for each rank, so a new act replaces only the act of its own
    // rank.
    HCRankAct* pSlot = channel.FindSlot(pAct->GetRank(iChannel));
    if (pSlot) {
        // Queued acts are dropped even when the same act is already playing and simply goes on.
        pSlot->aQueue.clear();
        if (!bRestart && os::EqualsNoCase(pSlot->pPlayer->GetAction().GetName(), szName))
            return true;
    }

    m_pStaticData->FireStartAct(this, iChannel, szName);
    m_freezeTimer.Reset();
    if (pSlot)
        pSlot->pPlayer->Stop(bRestoreOnStop, false);
    else if (!std::exchange(m_bFirstActionPlayed, true))
        iTransTime = 0; // Nobody wants to see the bind pose blend away.
    // Only channel 0 sets the speed, and it holds for the whole model: an act at 1.5 with a
    // default of 0.8 runs at 1.2 through TakeStep.
    if (iChannel == 0)
        m_fPlaySpeed = pAct->GetPlaySpeed() * m_pStaticData->GetDefSpeed();

    auto& player = channel.SetPlayer(pAct->GetRank(iChannel), std::make_unique<CHCCombineActPlayer>(*pAct, *this));
    player.SetUserValue(iUserValue);
    player.Play(iChannel, fWeight, iTransTime, m_pStaticData->GetChannelMask(iChannel), bRestart, false, bNoEvents);
    return true;
}

void CHCModel::StopChannelActs(int iChannel, bool bRestore, bool bStopEffects)
{
    // The channel number is used as an index unchecked, so callers must pass a valid one.
    m_aChannels[iChannel].Stop(bRestore, bStopEffects);
}

bool CHCModel::PlayChildAct(const VString& actName, const CHCChildActEvent* pEvent, CHCModel* pParent, int iTimeOffset)
{
    // A trail event concerns only the child that hangs on the hook it names; the other children
    // decline it.
    if (pEvent->m_bTrail && !os::EqualsNoCase(pEvent->m_strHangerName, m_strHookName))
        return false;
    const CHCCombineAct* pAct = m_pStaticData ? m_pStaticData->GetCombineAct(actName) : nullptr;
    if (!pAct)
        return false;

    HCActChannel& channel = m_aChannels[0];
    const std::uint8_t uRank = pAct->GetRank(0);
    channel.MoveToTail(uRank);
    const HCRankAct* pSlot = channel.FindSlot(uRank);
    // An endless act that is already running is left alone, since the parent's event may come
    // again and would otherwise restart it each time.
    if (pSlot && &pSlot->pPlayer->GetAction() == pAct && pSlot->pPlayer->HasCyclesLeft() && pAct->IsEndless())
        return true;

    auto& player = channel.SetPlayer(uRank, std::make_unique<CHCCombineActPlayer>(*pAct, *this));
    // The event has to be known to the player before Play starts it.
    player.SetChildEvent(*pEvent, pParent, iTimeOffset);
    player.Play(0, 1.0f, kDefaultTransitionMs, m_pStaticData->GetChannelMask(0), false, false, false);
    return true;
}

void CHCModel::PlayChildActOnChildren(const VString& actName, const CHCChildActEvent* pEvent, CHCModel* pParent,
                                      int iTimeOffset)
{
    for (const auto& [name, pChild] : m_children) {
        if (pChild->m_bFollowsParent)
            pChild->PlayChildAct(actName, pEvent, pParent, iTimeOffset);
    }
}

// Effects

void CHCModel::PlayCoGfx(bool bPlay)
{
    // Covers all instances in the table, those added through AddGfx as well as those of the file.
    for (const auto& [key, pInstance] : m_gfxInstances) {
        if (bPlay)
            pInstance->StartGfx(*pInstance->GetOwnGfx(), m_fGfxScale);
        else
            pInstance->GetOwnGfx()->Stop();
    }
}

void CHCModel::AddGfx(const char* szPath, const char* szHook, float fScale, bool bFadeOut)
{
    const VString key = GfxKey(szPath, szHook);
    // A second call for the same path and hook loads nothing: it takes over the new settings and
    // starts the effect again.
    if (!m_gfxInstances.contains(key)) {
        auto pInstance = std::make_unique<CHCGfxEvent>();
        pInstance->m_strFilePath = szPath;
        pInstance->Init(m_pDevice);
        // A failed effect is not stored, so the next call tries the file again.
        if (!pInstance->LoadOwnGfx())
            return;
        m_gfxInstances.put(key, std::move(pInstance));
    }

    CHCGfxEvent& instance = *m_gfxInstances[key];
    instance.m_strHookName = szHook;
    instance.m_fScale = fScale;
    instance.m_bFadeOut = bFadeOut;
    instance.m_bUseModelAlpha = true;
    instance.GetOwnGfx()->SetUseLOD(m_bGfxLod);
    instance.StartGfx(*instance.GetOwnGfx(), m_fGfxScale);
}

void CHCModel::RemoveGfx(const char* szPath, const char* szHook)
{
    m_gfxInstances.erase(GfxKey(szPath, szHook));
}

void CHCModel::SetGfxScale(float fScale)
{
    m_fGfxScale = fScale;
    // Running effects take up the scale in the next Tick; those started later receive it directly.
    m_bGfxScaleChanged = true;
}

void CHCModel::SetGfxLod(bool bLod)
{
    m_bGfxLod = bLod;
    for (const auto& [key, pInstance] : m_gfxInstances)
        pInstance->GetOwnGfx()->SetUseLOD(bLod);
    for (const auto& [name, pChild] : m_children)
        pChild->SetGfxLod(bLod);
}

void CHCModel::TickGfx(const CHCGfxEvent& instance, std::uint32_t dwStep)
{
    V3DGFXEx& gfx = *instance.GetOwnGfx();
    if (gfx.IsStopped() || !gfx.IsVisible())
        return;

    // Done even at a step of 0, so that an effect stays on a model that is moved while frozen.
    gfx.SetParentMatrix(instance.GetPlacement(*this));
    if (m_bGfxScaleChanged)
        gfx.SetScale(instance.m_fScale * m_fGfxScale);
    if (instance.m_bUseModelAlpha && m_pSkinModel)
        gfx.SetAlpha(m_pSkinModel->IsHidden() ? 0.0f : GetSkinOpacity() * instance.m_fAlpha);
    UpdateGfxHookParams(instance);
    if (dwStep != 0)
        gfx.TickAnimation(dwStep);
}

void CHCModel::UpdateGfxHookParams(const CHCGfxEvent& instance)
{
    for (const CHCGfxParam& param : instance.m_aParams) {
        // Only the two ends of an arc follow hooks. They are set anew in each tick because the
        // bones move; if a hook is missing, the end keeps its last value.
        if (param.m_iParamId != hcm::param::kArcStart && param.m_iParamId != hcm::param::kArcEnd)
            continue;
        if (V3DSkeletonHook* pHook = FindHook(param.m_strData)) {
            instance.GetOwnGfx()->SetElementParam(param.m_strElement, param.m_iParamId,
                                                  GFX_PROPERTY(pHook->GetAbsoluteTM().GetPosition()));
        }
    }
}

// Colour

void CHCModel::ApplyOrgColor()
{
    if (!m_pStaticData)
        return;

    const V3DCOLOR clOrg = m_pStaticData->GetOrgColor();
    const V3DCOLORVALUE color(clOrg);
    if (m_pSkinModel) {
        // Full white means no tint, so the meshes keep their own materials; any other colour
        // switches to tinting.
        const bool bTinted = (clOrg & kColorRGBMask) != kColorRGBMask;
        m_pSkinModel->SetColorMode(bTinted ? V3DSkinModel::ColorMode::Tinted : V3DSkinModel::ColorMode::MeshMaterial);
        // Alpha is fixed at 1 here, as the transparency is set separately through SetAlpha below.
        m_pSkinModel->SetColor({color.r, color.g, color.b, 1.0f});
    }
    SetAlpha(color.a);

    for (const auto& [name, pChild] : m_children) {
        if (pChild->m_bFollowsParent)
            pChild->ApplyOrgColor();
    }
}

void CHCModel::RestoreColor()
{
    ApplyOrgColor();
    // The act is stopped with restoring on, but its effects are left to run out.
    StopChannelActs(0, true, false);
    RestoreChildrenColor();
}

void CHCModel::RestoreChildrenColor()
{
    for (const auto& [name, pChild] : m_children) {
        if (pChild->m_bFollowsParent)
            pChild->RestoreColor();
    }
}

void CHCModel::SetAlpha(float fAlpha)
{
    m_fAlpha = fAlpha;
    // The skin model counts the other way round: a final alpha of 0.75 is a transparency of 0.25.
    // Full alpha passes the opaque marker instead of 0.
    if (m_pSkinModel)
        m_pSkinModel->SetTransparent(GetFinalAlpha() == 1.0f ? V3DSkinModel::kOpaque : 1.0f - GetFinalAlpha());
}

void CHCModel::SetAlphaScale(float fScale)
{
    m_fAlphaScale = fScale;
    // Sets the unchanged alpha again, so that the skin model receives the newly scaled value.
    SetAlpha(m_fAlpha);
}

float CHCModel::GetSkinOpacity() const
{
    // The lower bound keeps a negative transparency from giving an opacity above 1; without a skin
    // the model counts as opaque.
    return m_pSkinModel ? 1.0f - std::max(m_pSkinModel->GetTransparent(), 0.0f) : 1.0f;
}

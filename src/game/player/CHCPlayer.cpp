/*
 * Owns a dancer's model, play data and input controller, and passes movement, effects and drawing
 * on to the model. Init builds the play data and the controller once, then loads the model; later
 * loads swap only the model. The play data points at bones inside the model, so the two have to
 * change together, which LoadModel and Release see to.
 */
#include "game/player/CHCPlayer.h"

#include "LuaWrapper/ScopedPlayTime.h"
#include "foundation/load/LoadBudgets.h"
#include "foundation/log/VLogOutput.h"
#include "game/CHCStage.h"
#include "game/play/CHLInputController.h"
#include "game/player/CHLPlayData.h"
#include "models/CHCModel.h"

namespace {

constexpr V3DVECTOR3 kTowardsAudience(0, 0, -1);

} // namespace

CHCPlayer::CHCPlayer() = default;

CHCPlayer::~CHCPlayer()
{
    Release();
}

bool CHCPlayer::Init(int iId, const char* szModelPath, CHLEventProcessor& processor)
{
    // A repeated Init keeps the existing play data and controller, with their state, and changes
    // only the ID and the model.
    m_iId = iId;
    if (!m_pPlayData) {
        m_pPlayData = std::make_unique<CHLPlayData>(*this);
        m_pPlayData->SetRole(CHLPlayData::Role::Local);
        m_pPlayData->SetStartFacing(kTowardsAudience);
        m_pPlayData->SetDanceFacing(kTowardsAudience);
    }
    if (!m_pInput)
        m_pInput = std::make_unique<CHLInputController>(processor, *m_pPlayData);
    return LoadModel(szModelPath);
}

void CHCPlayer::Release()
{
    // The controller was built on the play data, and the play data points into the model, so each
    // goes before what it refers to.
    m_pInput.reset();
    m_pPlayData.reset();
    m_pModel.reset();
}

bool CHCPlayer::LoadModel(const char* szPath)
{
    auto pModel = std::make_unique<CHCModel>();
    bool bLoaded = false;
    std::uint64_t leftNs = 0;
    {
        // What her files ask of the host, their scripts above all, is paid from one account, and what it leaves is
        // what they share as she begins to dance.
        ScopedLoadAccount account(szPath, kDancerLoadBudget);
        bLoaded = pModel->Load(szPath);
        leftNs = account.Account().ProcessorNsLeft();
    }
    // The play data moves to the new model's bones while the old model still exists. If it finds
    // no root it keeps the old bones, which still match the old model.
    if (!bLoaded || (m_pPlayData && !m_pPlayData->Init(*pModel))) {
        VLogOutput(kLogError, "CHCPlayer::LoadPlayerModel, failed to load %s!", szPath);
        return false;
    }

    pModel->SetDirAndUp(kTowardsAudience, g_vAxisY);
    // GetPos still asks the old model here, so the new one takes over its place. This has to come
    // before the move below.
    pModel->SetPos(GetPos());
    pModel->SetLightSetup(false);
    m_pModel = std::move(pModel);
    m_playTime.Start(leftNs);
    return true;
}

bool CHCPlayer::Tick(std::uint32_t dwDeltaTime)
{
    // Only a pause freezes her; outside a run she goes on moving.
    if (m_pModel && m_pPlayData && m_pPlayData->GetRunState() != CHLPlayData::RunState::Paused) {
        const ScopedPlayTime playTime(m_playTime);
        m_pModel->Tick(dwDeltaTime);
    }
    return true;
}

void CHCPlayer::UpdateLight(CHCStage& world)
{
    if (m_pModel && m_pModel->GetSkinModel())
        world.UpdateSkinModelLight(*m_pModel->GetSkinModel());
}

bool CHCPlayer::Render(V3DViewport* pViewport)
{
    if (m_pModel)
        m_pModel->Render(pViewport);
    return true;
}

bool CHCPlayer::SetPos(const V3DVECTOR3& vPos)
{
    if (m_pModel)
        m_pModel->SetPos(vPos);
    return m_pModel != nullptr;
}

bool CHCPlayer::SetDirAndUp(const V3DVECTOR3& vDir, const V3DVECTOR3& vUp)
{
    if (m_pModel)
        m_pModel->SetDirAndUp(vDir, vUp);
    return m_pModel != nullptr;
}

bool CHCPlayer::AddGfx(const char* szPath, const char* szHook, float fScale, bool bFadeOut)
{
    if (m_pModel)
        m_pModel->AddGfx(szPath, szHook, fScale, bFadeOut);
    return m_pModel != nullptr;
}

bool CHCPlayer::RemoveGfx(const char* szPath, const char* szHook)
{
    if (m_pModel)
        m_pModel->RemoveGfx(szPath, szHook);
    return m_pModel != nullptr;
}

bool CHCPlayer::IsPlayingAction() const
{
    return m_pModel && m_pModel->IsPlaying();
}

V3DVECTOR3 CHCPlayer::GetPos() const
{
    return m_pModel ? m_pModel->GetPos() : V3DVECTOR3();
}

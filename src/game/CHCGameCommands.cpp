// What the editor asks of the running game: the dancer's keys, the switches of a run, and the dancer herself.

#include "chart/song/CHLSongInfo.h"
#include "game/CHCGame.h"
#include "game/CHCStage.h"
#include "game/play/CHLInputController.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineAct.h"
#include "models/data/CHCModelStaticData.h"
#include "skin/model/V3DSkinModel.h"

// The state is tested first, so outside State::Playing the controller never sees the key. False
// also covers a missing dancer and a key that OnKey itself refuses.
bool CHCGame::OnKeyPressed(int iKey, std::uint32_t dwTick)
{
    CHLInputController* pInput = GetInputController();
    return IsPlaying() && pInput && pInput->OnKey(iKey, dwTick);
}

// This switch lives in the dancer's input controller, so it needs her; the beat click, the blend
// time and the modes below need only the processor.
void CHCGame::SetTestSwitch(bool bOn)
{
    if (CHLInputController* pInput = GetInputController())
        pInput->SetTestSwitch(bOn);
}

bool CHCGame::IsTestSwitchOn() const
{
    const CHLInputController* pInput = GetInputController();
    return pInput && pInput->IsTestSwitchOn();
}

void CHCGame::SetBeatClick(bool bOn)
{
    if (m_pEventProcessor)
        m_pEventProcessor->SetBeatClick(bOn);
}

bool CHCGame::IsBeatClickOn() const
{
    return m_pEventProcessor && m_pEventProcessor->IsBeatClickOn();
}

void CHCGame::SetActionBlendTime(int iMs)
{
    if (m_pEventProcessor)
        m_pEventProcessor->SetActionBlendTime(iMs);
}

int CHCGame::GetActionBlendTime() const
{
    return m_pEventProcessor ? m_pEventProcessor->GetActionBlendTime() : 0;
}

void CHCGame::SetKeyMode(CHLEventProcessor::KeyMode mode)
{
    if (m_pEventProcessor)
        m_pEventProcessor->SetKeyMode(mode);
}

// Without a processor this is false for every mode, so none counts as chosen.
bool CHCGame::IsInKeyMode(CHLEventProcessor::KeyMode mode) const
{
    return m_pEventProcessor && m_pEventProcessor->GetKeyMode() == mode;
}

void CHCGame::SetMenuSwitch(bool bOn)
{
    if (m_pEventProcessor)
        m_pEventProcessor->SetMenuSwitch(bOn);
}

bool CHCGame::IsMenuSwitchOn() const
{
    return m_pEventProcessor && m_pEventProcessor->IsMenuSwitchOn();
}

std::optional<CHCPlayClocks> CHCGame::GetPlayClocks() const
{
    const CHLSongInfo* pSong = GetSongInfo();
    if (!m_pEventProcessor || !pSong || !pSong->IsLoaded() || !pSong->GetSongStream())
        return std::nullopt;
    constexpr std::int64_t kThousand = 1000;
    // The play time is in microseconds. The song's position is in samples, and is multiplied
    // before the division to keep the fraction: 66150 samples at 44100 Hz give 1500 ms, where
    // dividing first would give 1000. The 64-bit factor matters too, since a signed 32-bit product
    // would overflow after some 48 seconds at that rate.
    return CHCPlayClocks{m_pEventProcessor->GetPlayTime() / kThousand,
                         pSong->GetSongPlayPos() * kThousand / pSong->GetSampleRate()};
}

V3DVECTOR3 CHCGame::GetPlayerPos() const
{
    return m_pPlayer ? m_pPlayer->GetPos() : V3DVECTOR3();
}

bool CHCGame::PlacePlayerOnRay(const V3DVECTOR3& vFrom, const V3DVECTOR3& vDelta)
{
    constexpr float kShortestFacing = 1e-6f;
    // A click beside the stage leaves her where she is.
    const std::optional<V3DVECTOR3> hit =
        m_pWorld && GetPlayerModel() ? m_pWorld->RayTrace(vFrom, vDelta) : std::nullopt;
    if (!hit)
        return false;

    m_pPlayer->SetPos(*hit);
    // The height is dropped so that she stays upright: a ray along (3, -4, 0) turns her towards
    // (-1, 0, 0). A ray straight down leaves no length to normalise, and she keeps her old facing.
    const V3DVECTOR3 vFacing(-vDelta.x, 0, -vDelta.z);
    if (vFacing.Magnitude() >= kShortestFacing)
        m_pPlayer->SetDirAndUp(V3DNormalize(vFacing), g_vAxisY);
    if (CHLPlayData* pData = m_pPlayer->GetPlayData())
        pData->SetStartPos(*hit);
    return true;
}

bool CHCGame::LoadPlayerModel(const char* szPath)
{
    const CHCModel* pOld = GetPlayerModel();
    if (!pOld)
        return false;
    // Copied before the load, because the old model may be gone after it and pOld must not be used
    // again.
    const V3DVECTOR3 vPos = pOld->GetPos();
    const V3DVECTOR3 vDir = pOld->GetDir();
    if (!m_pPlayer->LoadModel(szPath))
        return false;
    m_pPlayer->SetPos(vPos);
    m_pPlayer->SetDirAndUp(vDir, g_vAxisY);
    return true;
}

void CHCGame::SetModelCount(int iCount)
{
    if (m_pPlayer)
        m_pPlayer->SetModelCount(iCount);
}

// A missing action gives nothing rather than 0, so a caller can tell it from an action of no
// length.
std::optional<int> CHCGame::GetActionLength(std::string_view action) const
{
    const CHCModel* pModel = GetPlayerModel();
    const CHCCombineAct* pAction = pModel ? pModel->GetStaticData()->GetCombineAct(action) : nullptr;
    return pAction ? std::optional(pAction->GetTotalLength()) : std::nullopt;
}

void CHCGame::BuildBoneGroup(int iGroup, std::span<const int> bones)
{
    CHCModel* pModel = GetPlayerModel();
    if (V3DSkinModel* pSkin = pModel ? pModel->GetSkinModel() : nullptr)
        pSkin->BuildActionChannel(iGroup, bones);
}

// A model that is not null also proves that m_pPlayer is set, and PlacePlayerOnRay and
// LoadPlayerModel rely on that when they use m_pPlayer untested.
CHCModel* CHCGame::GetPlayerModel() const
{
    return m_pPlayer ? m_pPlayer->GetModel() : nullptr;
}

CHLInputController* CHCGame::GetInputController() const
{
    return m_pPlayer ? m_pPlayer->GetInputController() : nullptr;
}

/*
 * Keeps a dancer's run state and holds her near her start position while actions follow one
 * another. Init picks the root and toe bones out of a model, and the movement methods do nothing
 * until it has succeeded. PlayModelAction shifts the model so that a new action begins where the
 * last one left the root, and PullPlayerBack then removes the drift that builds up from this.
 * CheckFootLift watches the toes and plays an effect for each step.
 */
#include "game/player/CHLPlayData.h"

#include "foundation/log/VLogOutput.h"
#include "foundation/math/VRounding.h"
#include "game/GameServices.h"
#include "game/player/CHCPlayer.h"
#include "models/CHCModel.h"
#include "models/data/CHCModelStaticData.h"
#include "skin/model/V3DSkinModel.h"
#include "skin/skeleton/V3DSkeleton.h"

namespace {

constexpr const char* kRootBone = "Bip01";
constexpr const char* kLeftToeBone = "Bip01 L Toe0";
constexpr const char* kRightToeBone = "Bip01 R Toe0";

struct PullBack {
    float fSpeed; ///< units a second
    float fSlack; ///< she is left alone this near to her place
};

constexpr PullBack kNormalPullBack{1.5f, 0.07f};
constexpr PullBack kFastPullBack{3.0f, 0.02f};
constexpr float kImplausibleDistance = 10.0f;

// A step's effect grows with the height to which the toe was lifted.
constexpr const char* kStepEffect = "interface\\grade\\TB_caidian.gfx";
constexpr float kToeDownHeight = 0.05f;
constexpr float kLowestStep = 0.06f;
constexpr float kHighestStep = 0.30f;
constexpr float kLowestStepScale = 0.2f;

void PlayStepEffect(const V3DVECTOR3& vPos, float fLift)
{
    const float strength = std::min((fLift - kLowestStep) / (kHighestStep - kLowestStep), 1.0f);
    GamePlay3DGfx(kStepEffect, vPos, -g_vAxisZ, g_vAxisY, std::lerp(kLowestStepScale, 1.0f, strength), strength, 1.0f);
}

} // namespace

bool CHLPlayData::Init(CHCModel& model)
{
    const V3DSkeleton* pSkeleton = model.GetSkinModel() ? model.GetSkinModel()->GetSkeleton() : nullptr;
    V3DBone* pRoot = pSkeleton ? pSkeleton->GetBone(kRootBone) : nullptr;
    if (!pRoot) {
        VLogOutput(kLogError, "CHLPlayData::Init, can't find bone %s!", kRootBone);
        return false;
    }

    // KeepRootInPlace makes up for the root's jump between two actions, so that jump must not be eased as well.
    pRoot->SetTransitionMask(V3DPoseTransition::kPosZ | V3DPoseTransition::kRotation);
    // The bones above carry the root with them, so easing them would shift it as well.
    for (V3DBone* pAbove = pRoot->GetParentPtr(); pAbove; pAbove = pAbove->GetParentPtr())
        pAbove->SetTransitionMask(0);

    m_pRoot = pRoot;
    // Missing toe bones do not fail Init; CheckFootLift tests for them. The new Toe values also
    // forget any height reached with the old model.
    m_aToes = {Toe{pSkeleton->GetBone(kLeftToeBone)}, Toe{pSkeleton->GetBone(kRightToeBone)}};
    return true;
}

int CHLPlayData::GetPlayerId() const
{
    return m_player.GetId();
}

// Clears only the counters; the run state and the phase belong to BeginRun and EndRun.
void CHLPlayData::ResetRun()
{
    m_cycle.iReversedKeys = m_cycle.iHiddenKeys = 0;
    m_cycle.iSpecialsDue = m_cycle.iSpecialsPlayed = 0;
}

void CHLPlayData::BeginRun()
{
    m_eRunState = RunState::Running;
    m_cycle.ePhase = CHLGroupCycle::Phase::Waiting;
}

void CHLPlayData::EndRun()
{
    m_eRunState = RunState::NotRunning;
    m_cycle.ePhase = CHLGroupCycle::Phase::Waiting;
    if (CHCModel* pModel = m_player.GetModel())
        pModel->RestoreColor();
}

void CHLPlayData::TogglePause()
{
    // Outside a run there is nothing to pause, so the state stays NotRunning.
    if (m_eRunState != RunState::NotRunning)
        m_eRunState = m_eRunState == RunState::Running ? RunState::Paused : RunState::Running;
}

void CHLPlayData::FaceStart()
{
    m_player.SetDirAndUp(m_vStartFacing, g_vAxisY);
}

void CHLPlayData::FaceDance()
{
    m_player.SetDirAndUp(m_vDanceFacing, g_vAxisY);
}

bool CHLPlayData::PlayModelAction(const char* szAction, float fSpeed, int iBlendTime)
{
    if (!m_pRoot)
        return false;

    CHCModel& model = *m_player.GetModel();
    const CHCCombineAct* pAction = model.GetStaticData()->GetCombineAct(szAction);
    if (!pAction) {
        VLogOutput(kLogError, "CHLPlayData::PlayModelAction, load action %s failed!", szAction);
        return false;
    }
    // The first base action supplies the opening pose. The root has to be measured before the new
    // action starts, while the skeleton still has the pose that the last one left.
    if (pAction->GetBaseActs().empty() || !KeepRootInPlace(model, pAction->GetBaseActs().front().m_strName))
        return false;

    // The blend runs on the model's clock, which the speed scales.
    if (!model.PlayActionByName(szAction, 1.0f, true, TruncateToInt(static_cast<float>(iBlendTime) * fSpeed))) {
        VLogOutput(kLogError, "CHLPlayData::PlayModelAction, play action %s failed!", szAction);
        return false;
    }
    model.SetPlaySpeed(fSpeed * model.GetStaticData()->GetDefSpeed());
    model.Tick(0);
    return true;
}

bool CHLPlayData::KeepRootInPlace(CHCModel& model, const VString& skinAction)
{
    V3DSkinModel& skinModel = *model.GetSkinModel();
    // Both positions are relative to the model, so their difference is how far the root would jump
    // if the model stood still.
    const V3DVECTOR3 vNow = m_pRoot->GetUpToRootTM().GetPosition();
    V3DMATRIX4 matFirst;
    if (!skinModel.GetBoneTMAtActionTime(skinAction, 0, kRootBone, &matFirst, true))
        return false;

    const V3DVECTOR3 vJump = matFirst.GetPosition() - vNow;
    // If the root is at x 0.4 and the new action starts it at 0.1, the jump is -0.3 and the model
    // moves 0.3 along its own x axis. The 3x3 product turns this offset into world directions
    // without adding the model's position. Height is left out, so it follows the action.
    model.SetPos(model.GetPos() - V3DMulVec3x3({vJump.x, 0, vJump.z}, skinModel.GetAbsoluteTM()));
    return true;
}

bool CHLPlayData::PullPlayerBack(float fSeconds)
{
    if (!m_pRoot)
        return false;

    CHCModel& model = *m_player.GetModel();
    const V3DVECTOR3 vPos = model.GetPos();
    const V3DVECTOR3 vWay(m_vStartPos.x - vPos.x, 0, m_vStartPos.z - vPos.z);
    const float distance = V3DMagnitude(vWay);
    // A distance this large is only logged; she is still pulled back.
    if (distance > kImplausibleDistance) {
        VLogOutput(kLogError,
                   "CHLPlayData::PullPlayerBack, ID: %d, Invalid distance: %f. Fast return: %d. Pull back: %d, "
                   "Target x: %f, y: %f",
                   GetPlayerId(), distance, m_bFastPullBack, true, m_vStartPos.x, m_vStartPos.z);
    }

    const PullBack& pull = m_bFastPullBack ? kFastPullBack : kNormalPullBack;
    // Arriving also ends a fast return, after which the wider normal slack applies.
    if (distance < pull.fSlack) {
        m_bFastPullBack = false;
        return true;
    }
    // The distance is at least the slack here, so the division is never by zero. At 0.3 from her
    // place, a normal pull of 0.1 seconds covers 0.15, half the way; the limit of 1 prevents
    // overshooting.
    model.SetPos(vPos + vWay * std::min(pull.fSpeed * fSeconds / distance, 1.0f));
    model.Tick(0);
    return true;
}

bool CHLPlayData::CheckFootLift()
{
    if (!std::ranges::all_of(m_aToes, &Toe::pBone))
        return false;

    const float floor = m_player.GetPos().y;
    for (Toe& toe : m_aToes) {
        const V3DVECTOR3 vToe = toe.pBone->GetAbsoluteTM().GetPosition();
        toe.fHighest = std::max(toe.fHighest, vToe.y - floor);
        // A toe that rose to 0.20 and is now at 0.04 has made a step. Resetting the height gives
        // one effect per step, and the foot must rise above 0.06 again before the next.
        if (toe.fHighest > kLowestStep && vToe.y - floor < kToeDownHeight) {
            PlayStepEffect(vToe, toe.fHighest);
            toe.fHighest = 0;
        }
    }
    return true;
}

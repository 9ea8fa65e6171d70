#pragma once

#include "chart/ChartBasics.h"
#include "foundation/math/V3DVector.h"
#include "game/play/CHLRandom.h"
#include "game/play/CHLSequenceData.h"

class CHCModel;
class CHCPlayer;
class V3DBone;

/// Where a dancer stands in the round of key groups. Positions and lengths are in cells.
struct CHLGroupCycle {
    enum class Phase { Waiting, Open, SpecialPending, AwaitingResult };

    Phase ePhase = Phase::Waiting;
    int iNextPos = kCellsPerBar; ///< where the phase ends
    int iGroupLength = 0;        ///< from the judgement point to the next group
    CHLKeyType eKeyType = CHLKeyType::Plain;
    int iActTable = 0;
    int iActIndex = 0;
    int iReversedKeys = 0;
    int iHiddenKeys = 0;

    CHLKeyResult eResult = CHLKeyResult::None;
    float fResultOffset = 0;

    CHLActionRecord nextAction;
    CHLActionRecord specialAction;
    bool bActionPlayed = false;

    // A couple's special action is danced only when it has been earned.
    int iSpecialsDue = 0;
    int iSpecialsPlayed = 0;
};

/// A dancer's state in a run, and the moves that keep her on her place from one action to the next.
class CHLPlayData {
public:
    enum class RunState { NotRunning, Running, Paused };
    enum class Role { Local = 0, Unassigned = 2 };

    explicit CHLPlayData(CHCPlayer& player) : m_player(player) {}
    virtual ~CHLPlayData() = default;

    /// Takes the bones of the model that the player has or is about to get. False, with no change, when it has no root.
    bool Init(CHCModel& model);

    CHCPlayer& GetPlayer() const { return m_player; }
    int GetPlayerId() const;
    bool IsLocal() const { return m_eRole == Role::Local; }
    void SetRole(Role role) { m_eRole = role; }

    RunState GetRunState() const { return m_eRunState; }
    void ResetRun();
    void BeginRun();
    void EndRun();
    void TogglePause();

    CHLGroupCycle& GetCycle() { return m_cycle; }
    const CHLGroupCycle& GetCycle() const { return m_cycle; }
    /// The script's picks come from generator 0.
    CHLRandom& GetRandom(int index = 0) { return m_aRandoms[index]; }

    /// The place to which she drifts back.
    const V3DVECTOR3& GetStartPos() const { return m_vStartPos; }
    void SetStartPos(const V3DVECTOR3& vPos) { m_vStartPos = vPos; }
    void SetStartFacing(const V3DVECTOR3& vDir) { m_vStartFacing = vDir; }
    void SetDanceFacing(const V3DVECTOR3& vDir) { m_vDanceFacing = vDir; }
    void FaceStart();
    void FaceDance();
    /// Until she is back on her place.
    void PullBackFast() { m_bFastPullBack = true; }

    /// Moves the model so that her root stays where the last action left it.
    bool PlayModelAction(const char* szAction, float fSpeed, int iBlendTime);
    bool PullPlayerBack(float fSeconds);
    /// Plays the step effect under a foot that has come down.
    bool CheckFootLift();

private:
    struct Toe {
        const V3DBone* pBone = nullptr;
        float fHighest = 0; ///< since its last step
    };

    bool KeepRootInPlace(CHCModel& model, const VString& skinAction);

    CHCPlayer& m_player;
    Role m_eRole = Role::Unassigned;
    RunState m_eRunState = RunState::NotRunning;
    CHLGroupCycle m_cycle;
    std::array<CHLRandom, 2> m_aRandoms;

    V3DVECTOR3 m_vStartPos;
    V3DVECTOR3 m_vStartFacing = -g_vAxisZ;
    V3DVECTOR3 m_vDanceFacing = g_vAxisZ;
    bool m_bFastPullBack = false;

    const V3DBone* m_pRoot = nullptr;
    std::array<Toe, 2> m_aToes;
};

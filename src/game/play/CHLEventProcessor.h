#pragma once

#include "foundation/containers/hashtab.h"
#include "foundation/math/V3DVector.h"
#include "game/play/CHLChannelWalker.h"
#include "game/play/CHLTempoGrid.h"
#include "game/play/DanceKeys.h"

class CHLDanceData;
class CHLInputController;
class CHLLuaScript;
class CHLPlayData;
class CHLSequenceData;
class CHLSongInfo;
class VMSoundBuffer;
class VMSoundBufferMan;
class VMSoundEngine;
struct CHLActionRecord;

/// Plays a chart against its song: keeps the play clock, walks the channels, and takes each dancer through her key
/// groups. The clock is the machine's, set once a bar by what is being heard. Positions are in cells; the play time is
/// in microseconds since the song's beat start.
class CHLEventProcessor {
public:
    enum class State { Idle, Ready, PreRoll, Playing, Stopped, Paused };
    enum class PlayMode { None, Local };
    enum class KeyMode { SingleKey, Sequence };

    static constexpr std::uint32_t kEditorModeCode = 0x80000001;
    static constexpr int kBeatsPerBar = kCellsPerBar / kCellsPerBeat;

    /// The input controller's verdict on a group.
    struct Judgement {
        int iPlayerId = 0;
        CHLKeyResult eResult = CHLKeyResult::None;
        float fOffset = 0; ///< in beats; negative is early
        int iExtensions = 0;
        int iActTable = 0;
    };

    struct ActionInfo {
        const CHLKeyList* pKeys = nullptr;
        const CHLActionRecord* pAction = nullptr;
    };

    CHLEventProcessor() = default;
    virtual ~CHLEventProcessor() { Release(); }

    bool Init(VMSoundEngine* pSoundEngine, CHLLuaScript* pScript, CHLSequenceData* pSequences);
    void Release();
    /// It stays its player's.
    bool AddPlayData(CHLPlayData* pData);
    void SetInputController(CHLInputController* pController) { m_pInput = pController; }

    /// Prepares a run, which SetTime or Ready then begins. An end of -1 is the end of the song.
    bool Start(CHLDanceData* pChart, std::uint32_t dwModeCode, int iSeed1, int iSeed2, const V3DVECTOR3& vStartDir,
               int iStartPos, int iEndPos);
    /// Starts the song so long after its first sample.
    bool SetTime(double dMs);
    /// Starts the song from its first sample, after at most that long.
    bool Ready(int iMs);
    /// Fades the song out, and lets go of the chart.
    bool Stop();
    /// Pauses or resumes.
    bool Pause();
    /// False when a key group could not be had; the run goes on.
    bool Tick(std::uint32_t dwDeltaTime);

    // Key groups

    bool PlayAction(int iPlayerId, const char* szAction, float fSpeed);
    bool OnKeyResult(const Judgement& judgement);
    std::optional<ActionInfo> GetActionInfo(int iKeyTable, int iKeyIndex, int iActTable, int iActIndex) const;
    bool ShowBlankHint();

    State GetState() const { return m_eState; }
    std::int64_t GetPlayTime() const { return m_iPlayTime; }
    int GetLastPos() const { return m_iLastPos; }
    const CHLTempoGrid& GetTempo() const { return m_tempo; }
    const CHLMissBounds& GetMissBounds() const { return m_missBounds; }
    std::uint32_t GetModeCode() const { return m_dwModeCode; }
    /// Whether an unanswered group gets another bar, instead of being missed.
    bool ExtendsGroups() const;

    CHLPlayData* GetLocalPlayData() const;
    CHLPlayData* FindPlayData(int iPlayerId) const;
    CHLInputController* GetInputController() const { return m_pInput; }
    const CHLSequenceData* GetSequenceData() const { return m_pSequences; }
    /// Null when the file is missing.
    const VMSoundBuffer* GetClickSound() const { return m_pClick; }

    // The editor's switches

    void SetPlayMode(PlayMode mode) { m_ePlayMode = mode; }
    bool IsBeatClickOn() const { return m_bBeatClick; }
    void SetBeatClick(bool bOn) { m_bBeatClick = bOn; }
    int GetActionBlendTime() const { return m_iActionBlendTime; }
    void SetActionBlendTime(int iMs) { m_iActionBlendTime = iMs; }

    // Only kept for the editor's menus.
    KeyMode GetKeyMode() const { return m_eKeyMode; }
    void SetKeyMode(KeyMode mode) { m_eKeyMode = mode; }
    bool IsMenuSwitchOn() const { return m_bMenuSwitch; }
    void SetMenuSwitch(bool bOn) { m_bMenuSwitch = bOn; }

private:
    template <class Function>
    void ForEachLocal(Function&& function);
    CHLSongInfo* GetSong() const;
    std::int64_t TakeElapsed();

    void SetRange(const CHLSongInfo& song, int iStartPos, int iEndPos);
    bool BeginPlay();
    void StartSong();
    void TickReady(std::int64_t iElapsed);
    void TickPreRoll(std::int64_t iElapsed);
    void ShowCountdown();
    bool TickPlay(std::uint32_t dwDeltaTime, std::int64_t iElapsed);
    void EnterCell(int iPos);
    void FollowSong();
    void MoveCamera();
    void PlayIdleActions();

    bool PlayAtCurTime(CHLPlayData& data, int iPos);
    bool OpenGroup(CHLPlayData& data);
    std::optional<CHLKeyList> SetNextAction(CHLPlayData& data, const CHLKeyAct& act);
    void ReachJudgementPoint(CHLPlayData& data);
    void PlaySpecialAction(CHLPlayData& data);
    void PlayAtSongTempo(CHLPlayData& data, const CHLActionRecord& action);
    bool PlayActionEx(CHLPlayData& data, const char* szAction, float fSpeed);

    CHLLuaScript* m_pScript = nullptr;
    CHLSequenceData* m_pSequences = nullptr;
    CHLInputController* m_pInput = nullptr;
    VMSoundBufferMan* m_pSoundMan = nullptr;
    VMSoundBuffer* m_pClick = nullptr; ///< lent by the manager
    hashtab<CHLPlayData*, int> m_players{64};
    CHLMissBounds m_missBounds;

    CHLDanceData* m_pChart = nullptr;
    State m_eState = State::Idle;
    bool m_bStarted = false;
    std::uint32_t m_dwModeCode = 0;
    CHLTempoGrid m_tempo;
    CHLChannelWalker m_channels;
    int m_iEndSample = 0;

    std::uint64_t m_uLastClock = 0;
    std::int64_t m_iPlayTime = 0;
    int m_iLastPos = -1;
    std::int64_t m_iCountdown = 0;   ///< until a ready run starts its song
    std::int64_t m_iPreRollTime = 0; ///< since the song's first sample
    std::int64_t m_iIdleTime = 0;    ///< the play time at which the pre-roll ends
    bool m_bCountdownShown = false;
    int m_hCountdownGfx = 0;

    PlayMode m_ePlayMode = PlayMode::None;
    KeyMode m_eKeyMode = KeyMode::Sequence;
    bool m_bMenuSwitch = false;
    bool m_bBeatClick = false;
    int m_iActionBlendTime = 200;
};

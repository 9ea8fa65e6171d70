/*
 * Takes a song from its start to its end and keeps the clock that places the dance on it. Start
 * sets up the chart, the range and the local players; Ready counts down to the song, which plays
 * through a pre-roll until the dance begins, while SetTime enters at a given time. Tick measures
 * the elapsed time itself and acts by state. During play it turns the clock into a cell, runs the
 * key groups, and does the work of a cell once on entering it. Init must come before Start, which
 * also needs an input controller.
 */
#include "game/play/CHLEventProcessor.h"

#include "chart/CHLDanceData.h"
#include "foundation/time/VTime.h"
#include "game/GameServices.h"
#include "game/play/CHLInputController.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "game/script/CHLLuaScript.h"
#include "sound/buffer/VMSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"

#include <utility>

// The run and its clock. The key groups are in CHLEventProcessorGroups.cpp.

namespace {

constexpr const char* kClickFile = "sfx\\cymbal.wav";
constexpr const char* kCountdownFile = "grade\\321go.gfx";
constexpr const char* kIdleAction = "C_await_120_03_F";
constexpr double kIdleActionBPM = 120;

// Start arms the countdown with this, and Ready can only shorten it.
constexpr int kLongestReadyMs = 20'000;
// Compared with clock time in microseconds, so the countdown appears in the last two seconds of
// the pre-roll.
constexpr std::int64_t kCountdownGfxTime = 2'000'000;

/// The part of a mode code that scripts are told.
constexpr std::uint32_t kScriptModeMask = 0xFFFFFF;

// Must stay in ascending order, because ExtendsGroups searches it by halves and could miss a code
// that is out of place.
constexpr std::uint32_t kExtendingModes[] = {
    0x40000025, 0x40000026, 0x4000006F, 0x40000070, 0x4400002D, 0x4400002E, 0x44000071, 0x44000072,
    0x80000001, 0x80000003, 0x80000009, 0x8000000A, 0x80000015, 0x8000001F, 0x80000020, 0x8000004B,
    0x8000006D, 0x8000006E, 0x8000008D, 0x8000008E, 0x80000095, 0x80000096,
};

/// The clock is set a beat after the bar line, where a small step does not disturb the beat key.
constexpr int kResyncCell = kCellsPerBeat;

float ToSeconds(std::uint32_t dwMs)
{
    return static_cast<float>(dwMs / CHLTempoGrid::kMsPerSecond);
}

} // namespace

template <class Function>
void CHLEventProcessor::ForEachLocal(Function&& function)
{
    for (const auto& [id, pData] : m_players) {
        if (pData->IsLocal())
            function(*pData);
    }
}

bool CHLEventProcessor::Init(VMSoundEngine* pSoundEngine, CHLLuaScript* pScript, CHLSequenceData* pSequences)
{
    if (!pSoundEngine || !pScript)
        return false;

    m_pSoundMan = pSoundEngine->GetSoundBufferMan();
    // A second Init keeps the click it has. Without a sound manager the run goes on with no click.
    if (m_pSoundMan && !m_pClick)
        m_pClick = m_pSoundMan->Load2DSound(kClickFile);
    m_pScript = pScript;
    m_pSequences = pSequences;
    // The bounds stay as they are when the script gives none.
    m_missBounds = pScript->GetMissBound().value_or(m_missBounds);
    return true;
}

void CHLEventProcessor::Release()
{
    if (m_pClick)
        m_pSoundMan->Release2DSound(m_pClick);
    m_players.clear();
}

bool CHLEventProcessor::AddPlayData(CHLPlayData* pData)
{
    m_players.put(pData->GetPlayerId(), pData);
    return true;
}

CHLPlayData* CHLEventProcessor::GetLocalPlayData() const
{
    for (const auto& [id, pData] : m_players) {
        if (pData->IsLocal())
            return pData;
    }
    return nullptr;
}

CHLPlayData* CHLEventProcessor::FindPlayData(int iPlayerId) const
{
    CHLPlayData* const* ppData = m_players.get(iPlayerId);
    return ppData ? *ppData : nullptr;
}

bool CHLEventProcessor::ExtendsGroups() const
{
    return std::ranges::binary_search(kExtendingModes, m_dwModeCode);
}

CHLSongInfo* CHLEventProcessor::GetSong() const
{
    return m_pChart ? m_pChart->GetSongInfo() : nullptr;
}

std::int64_t CHLEventProcessor::TakeElapsed()
{
    const std::uint64_t now = VGetMicroSecond();
    // Each call also begins the next interval. Where the clock starts afresh, the result is
    // dropped on purpose, so that the time before it is not counted.
    return static_cast<std::int64_t>(now - std::exchange(m_uLastClock, now));
}

bool CHLEventProcessor::Start(CHLDanceData* pChart, std::uint32_t dwModeCode, int iSeed1, int iSeed2,
                              const V3DVECTOR3& vStartDir, int iStartPos, int iEndPos)
{
    const CHLSongInfo* pSong = pChart ? pChart->GetSongInfo() : nullptr;
    // SeekAll comes last, so the track cursors move only when everything else is in place.
    if (!m_pScript || !m_pInput || !pSong || !pSong->IsLoaded() || !pChart->GetTrackSet()->SeekAll(iStartPos))
        return false;

    m_pChart = pChart;
    m_dwModeCode = dwModeCode;
    SetRange(*pSong, iStartPos, iEndPos);

    // The first group lies the idle length after the start of the bar. With bars of 32 cells, a
    // start at 70 and an idle length of 64, that is 64 + 64 = 128.
    const double firstGroup = static_cast<double>(iStartPos - iStartPos % kCellsPerBar) + pSong->GetIdleLength();
    ForEachLocal([&](CHLPlayData& data) {
        data.ResetRun();
        data.GetCycle().iNextPos = TruncateToInt(firstGroup);
        // Every local player gets the same two seeds.
        data.GetRandom(0).Seed(static_cast<std::uint32_t>(iSeed1));
        data.GetRandom(1).Seed(static_cast<std::uint32_t>(iSeed2));
        data.BeginRun();
        data.SetStartFacing(vStartDir);
        m_pScript->MusicStart(data.GetPlayerId(), dwModeCode & kScriptModeMask);
    });

    m_channels.LeaveBlank();
    // The stage effects that an earlier run left on are stopped, not only forgotten: nothing would stop them later.
    m_channels.StopAllEffects();
    m_iCountdown = CHLTempoGrid::MsToTime(kLongestReadyMs);
    m_bCountdownShown = false;
    // A Ready that came before Start stays in force; TickReady waits for m_bStarted.
    if (m_eState != State::Ready)
        m_eState = State::Idle;
    m_pInput->Reset();
    m_bStarted = true;
    return true;
}

void CHLEventProcessor::SetRange(const CHLSongInfo& song, int iStartPos, int iEndPos)
{
    m_tempo = {song.GetBPM(), song.GetSampleRate(), song.GetBeatStart()};

    const int lastSample = song.GetSampleCount() - 1;
    // An end of -1 means the whole song, and no end goes past the last sample.
    m_iEndSample = iEndPos == -1 ? lastSample : std::min(m_tempo.SampleAtEighthBeat(iEndPos), lastSample);
    m_iPlayTime = m_tempo.TimeAtSample(std::max(m_tempo.SampleAtEighthBeat(iStartPos), 0));
    // One less than the start, so that the first cell counts as newly entered.
    m_iLastPos = iStartPos - 1;
    // The dance begins one bar before the idle length is over: with four idle bars, after three.
    m_iIdleTime = m_tempo.CellsToTime(static_cast<double>(song.GetIdleLength()) - kCellsPerBar);
}

bool CHLEventProcessor::SetTime(double dMs)
{
    if (m_eState == State::Playing || dMs < 0)
        return true;
    CHLSongInfo* pSong = GetSong();
    if (!pSong)
        return false;

    // At 500 ms in a song whose beats start at 1200 ms this is -700, so the run enters the
    // pre-roll and the song starts from sample 0. At 2000 ms it is 800, and play begins at once.
    const double sinceBeatStart = dMs - pSong->GetBeatStartTime();
    if (sinceBeatStart >= 0) {
        BeginPlay();
    } else {
        m_iPreRollTime = CHLTempoGrid::MsToTime(dMs);
        m_eState = State::PreRoll;
    }

    pSong->Play(false);
    pSong->SetStartPos(std::max(pSong->TimeToSample(sinceBeatStart), 0));
    pSong->UpdateMusic();
    TakeElapsed();
    return true;
}

bool CHLEventProcessor::BeginPlay()
{
    // Only a successful Start sets this flag, and Stop clears it, so the dance cannot begin
    // without a chart.
    if (!m_bStarted)
        return false;

    m_eState = State::Playing;
    if (m_ePlayMode == PlayMode::Local)
        ForEachLocal([&](CHLPlayData& data) { m_pScript->DanceStart(data.GetPlayerId()); });
    return true;
}

bool CHLEventProcessor::Ready(int iMs)
{
    if (m_eState == State::Playing || m_eState == State::PreRoll)
        return true;

    m_eState = State::Ready;
    // Repeated calls can bring the song forward but never put it off.
    m_iCountdown = std::min(m_iCountdown, CHLTempoGrid::MsToTime(iMs));
    TakeElapsed();
    return true;
}

void CHLEventProcessor::StartSong()
{
    // The song exists here: TickReady calls this only after Start has set the chart, and Stop
    // drops chart and flag together.
    GetSong()->Play(false);
    GetSong()->UpdateMusic();
    m_iPreRollTime = 0;
    m_eState = State::PreRoll;
    TakeElapsed();
}

bool CHLEventProcessor::Stop()
{
    CHLSongInfo* pSong = GetSong();
    if (!pSong)
        return false;

    pSong->Stop(true);
    // GetSong reads through the chart, so the song is stopped before this line, and a second Stop
    // gives false.
    m_pChart = nullptr;
    m_eState = State::Stopped;
    m_bStarted = false;

    ForEachLocal([&](CHLPlayData& data) {
        data.EndRun();
        m_pScript->MusicEnd(data.GetPlayerId());
    });
    if (m_pInput)
        m_pInput->Reset();
    m_channels.StopAllEffects();
    GameStopCameraRoute();
    // The handle is zeroed as it is passed on, so a later Stop does not use it again.
    GameStopGfx(std::exchange(m_hCountdownGfx, 0));
    return true;
}

bool CHLEventProcessor::Pause()
{
    CHLSongInfo* pSong = GetSong();
    if (!pSong)
        return false;
    // Before the dance plays there is nothing to pause. Toggling the dancers here would leave them frozen once it
    // plays, and dancing while it is paused.
    if (m_eState != State::Playing && m_eState != State::Paused)
        return true;

    // The song has played on since the last tick, and the clock must not fall behind by that much at every pause.
    const bool bPause = m_eState == State::Playing;
    // Taken on resuming too, where it discards the time spent paused.
    const std::int64_t elapsed = TakeElapsed();
    if (bPause)
        m_iPlayTime += elapsed;

    pSong->Pause(bPause);
    m_eState = bPause ? State::Paused : State::Playing;
    for (const auto& [id, pData] : m_players)
        pData->TogglePause();
    return true;
}

bool CHLEventProcessor::Tick(std::uint32_t dwDeltaTime)
{
    // Taken in every state, even those that do not use it; otherwise an idle or paused stretch
    // would be added to the clock in one leap.
    const std::int64_t elapsed = TakeElapsed();
    switch (m_eState) {
    // Play returns here, so idle actions are then started from EnterCell, on a new cell, and not
    // at every tick.
    case State::Playing: return TickPlay(dwDeltaTime, elapsed);
    case State::Ready: TickReady(elapsed); break;
    case State::PreRoll: TickPreRoll(elapsed); break;
    case State::Stopped: ForEachLocal([&](CHLPlayData& data) { data.PullPlayerBack(ToSeconds(dwDeltaTime)); }); break;
    case State::Idle:
    case State::Paused: break;
    }
    PlayIdleActions();
    return true;
}

void CHLEventProcessor::TickReady(std::int64_t iElapsed)
{
    m_iCountdown -= iElapsed;
    // If the countdown runs out before Start, the song begins on the first tick after it.
    if (m_iCountdown <= 0 && m_bStarted)
        StartSong();
}

void CHLEventProcessor::TickPreRoll(std::int64_t iElapsed)
{
    m_iPreRollTime += iElapsed;
    // The pre-roll counts from the song's beginning, the play clock from the beat. If sample 0
    // lies at -1.2 s and the idle time is 6 s, the dance begins 7.2 s into the song.
    const std::int64_t playTime = m_iPreRollTime + m_tempo.TimeAtSample(0);
    const std::int64_t remaining = m_iIdleTime - playTime;
    if (remaining <= 0) {
        // The clock goes on from the pre-roll's time, which is where the song is. Left at the run's start, it would
        // trail the music by the idle bars until it is next set by the music, and for ever without a sound device.
        m_iPlayTime = playTime;
        BeginPlay();
    } else if (remaining < kCountdownGfxTime && !std::exchange(m_bCountdownShown, true)) {
        // The flag is set only once the time test has passed, so the countdown shows once per run;
        // Start clears the flag.
        ShowCountdown();
    }
}

void CHLEventProcessor::ShowCountdown()
{
    if (m_ePlayMode != PlayMode::Local)
        return;

    const CHCScreenSize screen = GameGetScreenSize();
    // One handle is kept, so an earlier countdown is stopped before its handle is overwritten.
    GameStopGfx(m_hCountdownGfx);
    m_hCountdownGfx = GamePlay2DGfx(kCountdownFile, static_cast<float>(screen.width / 2),
                                    static_cast<float>(screen.height / 2), 1.0f, 1.0f, 1.0f);
}

bool CHLEventProcessor::TickPlay(std::uint32_t dwDeltaTime, std::int64_t iElapsed)
{
    if (m_pInput)
        m_pInput->Tick();
    m_iPlayTime += iElapsed;
    const int pos = m_tempo.EighthBeatAtTime(m_iPlayTime);

    // A key group that cannot be had makes the tick false, but the frame goes on: the end of the song, the effect
    // blocks and the cursor do not wait for the script, which would otherwise hold the run for ever.
    bool bGroupsFound = true;
    ForEachLocal([&](CHLPlayData& data) {
        data.PullPlayerBack(ToSeconds(dwDeltaTime));
        data.CheckFootLift();
        // The &= still calls PlayAtCurTime for the remaining players after one has failed.
        bGroupsFound &= PlayAtCurTime(data, pos);
    });

    if (GetSong()->TimeToSample(CHLTempoGrid::TimeToMs(m_iPlayTime)) >= m_iEndSample) {
        // The position is written before Stop, which sets m_pChart to null.
        m_pChart->SetPlayPos(pos);
        Stop();
    } else if (pos >= 0 && pos > m_iLastPos) {
        // A slow frame can jump from cell 10 to 13; then only 13 is entered, and nothing is done
        // for 11 and 12.
        EnterCell(pos);
    }
    return bGroupsFound;
}

void CHLEventProcessor::EnterCell(int iPos)
{
    m_iLastPos = iPos;
    // Once a bar. The corrected clock counts from the next tick, and a small step back does not
    // enter a cell twice, because only a position beyond m_iLastPos does.
    if (iPos % kCellsPerBar == kResyncCell)
        FollowSong();

    m_pChart->SetPlayPos(iPos);
    m_channels.Walk(*m_pChart->GetTrackSet(), iPos);
    MoveCamera();
    if (m_bBeatClick && m_pClick && iPos % kCellsPerBeat == 0)
        m_pClick->Play(false);
    PlayIdleActions();
}

void CHLEventProcessor::FollowSong()
{
    // Without a sound device the -1 fails the test below, and the clock runs on the timer alone.
    // Positions up to the beat start are ignored too.
    const int heard = GetSong()->HasSoundDevice() ? GetSong()->GetSongPlayPos() : -1;
    if (heard > std::max(m_tempo.iBeatStart, 0))
        m_iPlayTime = m_tempo.TimeAtSample(heard);
}

void CHLEventProcessor::MoveCamera()
{
    if (m_ePlayMode != PlayMode::Local)
        return;

    // With no local player, the script moves the camera for the host instead.
    if (const CHLPlayData* pData = GetLocalPlayData())
        m_pScript->PlaySpecCamera(pData->GetPlayerId());
    else
        m_pScript->PlayHostSpecCamera();
}

void CHLEventProcessor::PlayIdleActions()
{
    ForEachLocal([&](CHLPlayData& data) {
        // Only a dancer with no action running gets the idle one. Its speed follows the song: at
        // 150 BPM it plays at 150 / 120 = 1.25.
        if (!data.GetPlayer().IsPlayingAction())
            data.PlayModelAction(kIdleAction, static_cast<float>(m_tempo.dBPM / kIdleActionBPM), m_iActionBlendTime);
    });
}

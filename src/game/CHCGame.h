#pragma once

#include "chart/song/CHLMusicOwner.h"
#include "foundation/math/V3DVector.h"
#include "game/CHCFrameTimes.h"
#include "game/play/CHLEventProcessor.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

class CHCFullGlowRender;
class CHCGameHost;
class CHCGFXCaster;
class CHCModel;
class CHCPlayer;
class CHCScreenRender;
class CHCSeqKeyRender;
class CHCShadowRender;
class CHCSpotCtrl;
class CHCStage;
class CHLDanceData;
class CHLLuaScript;
class CHLSequenceData;
class CHLSongInfo;
class CHLTrackSet;
class GfxResMan;
class V3DDevice;
class V3DEngine;
class V3DLight;
class V3DViewport;
struct CHCScreenSize;

/// The preview: it owns the chart, the dancer and all that plays them, and is the editor's one way to drive them: the
/// editor edits the chart that GetDanceData gives, and asks everything else of the game itself. There is one at a
/// time, on the user-interface thread. InitGameScripts comes before its Init; it is released after the key bar, and
/// before the scripts and the engine.
class CHCGame : public CHLMusicOwner {
public:
    static constexpr int kPlayerId = 123;
    static constexpr int kToSongEnd = -1;

    explicit CHCGame(CHCGameHost& host);
    virtual ~CHCGame();

    /// A failure is logged, and leaves what was built for Release.
    bool Init();
    void Release();

    /// The time of day runs from 0 to 1.
    bool Tick(std::uint32_t dwDeltaTime, float fTimeOfDay);
    /// Between the engine's BeginRender and EndRender.
    bool Render(V3DViewport* pViewport);
    /// The world, the dancer and the effects alone, as the stage's screens show them.
    bool RenderScene(V3DViewport* pViewport);
    void RenderGroundGrid();
    /// Queues the dancer's shadow and her spot, which the world then draws.
    bool RenderShadows(V3DViewport* pViewport, bool bShadow, bool bSpotLight);
    /// Fits the 2D effects and the glow to the window.
    bool OnResize();

    // Playing. Positions are in cells, and the key bar may be null.

    bool Play(CHCSeqKeyRender* pKeyBar, int iStartPos, int iEndPos);
    /// From the first sample of the song, with the countdown, as players will meet the chart.
    bool PlayAll(CHCSeqKeyRender* pKeyBar);
    bool Stop();
    /// Pauses or resumes.
    bool Pause();
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsStopped() const;
    /// Before a run begins, or after a stop: neither counting in, nor playing, nor paused.
    bool IsAtRest() const;
    bool PlayAction(int iPlayerId, const char* szAction, float fSpeed);

    // The dancer's keys and the switches of a run. Each does nothing, or gives false or 0, before Init.

    /// A key of the dancer's, with VGetMilliSecond32 at its press. It is judged while the chart plays, and dropped at
    /// other times.
    bool OnKeyPressed(int iKey, std::uint32_t dwTick);
    /// While it is on, the beat key alone answers a group.
    void SetTestSwitch(bool bOn);
    bool IsTestSwitchOn() const;
    /// A click on every beat.
    void SetBeatClick(bool bOn);
    bool IsBeatClickOn() const;
    /// How long the dancer takes to pass from one action into the next.
    void SetActionBlendTime(int iMs);
    int GetActionBlendTime() const;
    // Only the menus show these two.
    void SetKeyMode(CHLEventProcessor::KeyMode mode);
    bool IsInKeyMode(CHLEventProcessor::KeyMode mode) const;
    void SetMenuSwitch(bool bOn);
    bool IsMenuSwitchOn() const;
    /// While the song can be heard.
    std::optional<CHCPlayClocks> GetPlayClocks() const;

    // The dancer. Each does nothing, or gives false or nothing, without her model.

    /// (0, 0, 0) without her.
    V3DVECTOR3 GetPlayerPos() const;
    /// Puts her where the ray from that point meets the stage, facing back along it, and makes that the place that she
    /// returns to. False where it misses the stage, and without one.
    bool PlacePlayerOnRay(const V3DVECTOR3& vFrom, const V3DVECTOR3& vDelta);
    /// Her new model stands where the old one stood, facing the same way. The old one stays when the file fails.
    bool LoadPlayerModel(const char* szPath);
    /// The options pane's count of dancers.
    void SetModelCount(int iCount);
    /// In milliseconds; nothing when her model has no action of that name.
    std::optional<int> GetActionLength(std::string_view action) const;
    /// Makes those of her bones a group that an action can move alone.
    void BuildBoneGroup(int iGroup, std::span<const int> bones);

    /// Replaces the chart by an empty one.
    bool NewDanceData();
    bool SaveProject(const char* szPath);
    /// Replaces the stage by the world of that scene file. When it cannot be loaded, there is none.
    bool LoadWorld(const char* szPath);
    /// The place that the world gives the dancer becomes her own. Null brings the ground grid back.
    void SetWorld(std::unique_ptr<CHCStage> pWorld);

    void SetBpmRange(float fRange);

    // The switches of the picture. Only the screens start on.
    void EnableShadow(bool bEnable) { m_bShadow = bEnable; }
    void EnableSpotLight(bool bEnable);
    void EnableScreenRender(bool bEnable);
    void EnableFullGlow(bool bEnable);
    bool IsShadowOn() const { return m_bShadow; }
    bool IsSpotLightOn() const { return m_bSpotLight; }
    bool IsScreenRenderOn() const;
    bool IsFullGlowOn() const;

    CHLBackMusic* GetBackMusic() const override { return m_pBackMusic.get(); }
    bool InitBackMusic() override;
    void ReleaseBackMusic() override;

    /// Null while the view has none.
    const CHCSeqKeyRender* GetKeyBar() const;
    /// Zeros while there is no view.
    CHCScreenSize GetScreenSize() const;
    V3DEngine* GetV3DEngine() const;
    V3DDevice* GetV3DDevice() const;
    V3DViewport* GetV3DViewport() const;
    V3DLight* GetDirLight() const;
    static GfxResMan* GetGfxResMan();

    // Null before Init and after Release.
    CHLDanceData* GetDanceData() const { return m_pDanceData.get(); }
    CHLSongInfo* GetSongInfo() const;
    CHLTrackSet* GetTrackSet() const;
    CHLSequenceData* GetSequenceData() const { return m_pSequenceData.get(); }
    CHLEventProcessor* GetEventProcessor() const { return m_pEventProcessor.get(); }
    CHCGFXCaster* GetGFXCaster() const { return m_pGFXCaster.get(); }
    CHCPlayer* GetPlayer() const { return m_pPlayer.get(); }
    CHCStage* GetWorld() const { return m_pWorld.get(); }
    CHCShadowRender* GetShadowRender() const { return m_pShadowRender.get(); }
    CHCScreenRender* GetScreenRender() const { return m_pScreenRender.get(); }
    CHCFullGlowRender* GetFullGlowRender() const { return m_pFullGlowRender.get(); }

    CHCFrameTimes& GetFrameTimes() { return m_times; }

private:
    void PlaceCamera();
    bool CreateDanceData();
    bool InitScriptAndSequences();
    bool InitEventProcessor();
    bool InitPlayer();
    void InitPasses();
    bool InitSpotLight();
    /// Until a world or the spot lights her again.
    void PutOutDancersPointLight();
    CHCModel* GetPlayerModel() const;
    CHLInputController* GetInputController() const;

    bool StartRun(CHCSeqKeyRender* pKeyBar, int iStartPos, int iEndPos);
    void TickEngineAnimation(std::uint32_t dwDeltaTime);

    void RenderScreens(V3DViewport* pViewport);
    void RenderPostPasses(V3DViewport* pViewport);
    void BeginOpaque();
    void QueueEffects(V3DViewport* pViewport);
    void RenderQueued(V3DViewport* pViewport);

    CHCGameHost& m_host;
    std::unique_ptr<CHLDanceData> m_pDanceData;
    std::unique_ptr<CHLLuaScript> m_pLuaScript;
    std::unique_ptr<CHLSequenceData> m_pSequenceData;
    std::unique_ptr<CHLEventProcessor> m_pEventProcessor;
    std::unique_ptr<CHLBackMusic> m_pBackMusic;
    std::unique_ptr<CHCStage> m_pWorld;
    std::unique_ptr<CHCGFXCaster> m_pGFXCaster;
    std::unique_ptr<CHCPlayer> m_pPlayer;

    std::unique_ptr<CHCShadowRender> m_pShadowRender;
    std::unique_ptr<CHCScreenRender> m_pScreenRender;
    std::unique_ptr<CHCFullGlowRender> m_pFullGlowRender;
    std::unique_ptr<CHCSpotCtrl> m_pSpotCtrl;
    bool m_bShadow = false;
    bool m_bSpotLight = false;
    bool m_bResourcesStarted = false;

    CHCFrameTimes m_times;
    std::uint32_t m_dwAnimationTime = 0; ///< milliseconds that have not yet made a step of the engine's animation
};

/// From the game's construction to its Release.
inline CHCGame* g_pGame = nullptr;

#pragma once

#include "foundation/text/VString.h"
#include "legacy/effect/V3DGraphicsFX.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class V3DFrame;
class V3DGFXMan;
class V3DModel;
class VM3DSoundBuffer;
class VMSoundBufferMan;

/// As the frame of an event: at the model's first tick, and whenever its events are restarted.
inline constexpr int kAtRestart = -1;

struct V3DModelGFXEvent {
    VString strFile;
    int iFrame = 0;
    bool bFollow = false; ///< else it stays where it started
    float fScale = 1.0f;
    VString strHook;
    V3DGFXPlacement placement = {};
};

struct V3DModelSFXEvent {
    VString strFile;
    int iFrame = 0;
    bool bLoop = false;
    bool bForce2D = false;
    float fMinDistance = 0.0f;
    float fMaxDistance = 0.0f;
    VString strHook;
    V3DGFXPlacement placement = {};
};

struct V3DModelLogicEvent {
    int iFrame = 0;
    VString strText;
};

/// What happens at the animation frames of one legacy model: effects, sounds, and calls to its owner. Only a duplicate
/// loads its effects. A server has neither effects nor sounds.
class V3DModelEvents {
public:
    using LogicCallback = std::function<void(const V3DModelLogicEvent&)>;

    explicit V3DModelEvents(V3DModel& model);
    ~V3DModelEvents();

    bool AddGFXEvent(const V3DModelGFXEvent& event);
    /// A sound that cannot be loaded only drops the event.
    void AddSFXEvent(const V3DModelSFXEvent& event);
    void AddLogicEvent(const V3DModelLogicEvent& event) { m_aLogicEvents.push_back(event); }
    /// Those that fail are left out.
    void CopyFrom(const V3DModelEvents& master);
    void Release();

    void SetLogicCallback(LogicCallback callback) { m_onLogicEvent = std::move(callback); }
    /// Logic events always fire.
    void Enable(bool bEnable) { m_bEnabled = bEnable; }

    /// Fires those of the frame.
    void Check(int iFrame);
    /// Keeps the running effects and sounds at their hooks, and forgets the effects that have ended.
    void Update(const V3DVECTOR3& vVelocity);

    /// Plays an effect at once, as the event describes it, and gives it back when it is over.
    bool AddGFX(std::unique_ptr<V3DGraphicsFX> pGFX, const V3DModelGFXEvent& how);
    void RemoveAllGFX();
    bool RestartEvents();
    std::vector<V3DGraphicsFX*> GetRunningGFX() const;

    void StopAllSFX();
    void RestartSFXEvents();
    void ReloadSFX();
    void ReleaseSFXBuffers();
    void ReleaseSFXFeedback();

private:
    struct Effect {
        V3DModelGFXEvent event;
        std::unique_ptr<V3DGraphicsFX> pGFX = {};
        bool bRunning = false;
        bool bOneOff = false; ///< came through AddGFX
    };

    struct Sound {
        V3DModelSFXEvent event;
        const V3DFrame* pHook;
        std::size_t nCached;
    };

    /// Events of one file share its buffer, which follows the one that played it last.
    struct V3DModelSFXCache {
        VString strFile;
        VM3DSoundBuffer* pBuffer = nullptr;
        std::size_t nLastSound = 0;
    };

    bool StartGFX(Effect& effect);
    void CheckGFXEvents(int iFrame);
    void RemoveGFXIf(const std::function<bool(const V3DGraphicsFX&)>& condition);

    std::optional<std::size_t> CacheSound(const VString& file);
    void PlaySounds(int iFrame, bool bOnlyAudible);
    static void Place(VM3DSoundBuffer& buffer, const Sound& sound);

    V3DGFXMan& GFXMan() const;
    VMSoundBufferMan& SoundMan() const;

    V3DModel& m_model;
    std::list<Effect> m_effects;
    std::vector<Sound> m_aSounds;
    std::vector<V3DModelSFXCache> m_aSoundCache;
    std::vector<V3DModelLogicEvent> m_aLogicEvents;
    LogicCallback m_onLogicEvent;
    bool m_bEnabled = true;
};

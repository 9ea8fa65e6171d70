/*
 * Starts effects and sounds and calls back to the owner when the model's animation reaches the
 * frames of its events. Check fires what belongs to a frame, while Update drops ended effects and
 * moves the sounds that still play. Each effect has its own V3DGraphicsFX, whereas sound events
 * refer by index to a cache with one entry per file. Event effects stay loaded between runs;
 * one-off effects go back to the effect manager. Release has to come before destruction, since the
 * destructor gives no sound buffer back.
 */
#include "legacy/model/V3DModelEvents.h"

#include "engine/core/V3DEngine.h"
#include "engine/core/V3DLog.h"
#include "engine/frame/V3DFrame.h"
#include "legacy/effect/V3DGFXMan.h"
#include "legacy/model/V3DModel.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VMSoundEngine.h"

#include <algorithm>

V3DModelEvents::V3DModelEvents(V3DModel& model) : m_model(model) {}
V3DModelEvents::~V3DModelEvents() = default;

V3DGFXMan& V3DModelEvents::GFXMan() const
{
    return *m_model.GetEngine().GetGFXMan();
}

VMSoundBufferMan& V3DModelEvents::SoundMan() const
{
    return *m_model.GetEngine().GetSoundEngine()->GetSoundBufferMan();
}

// Effects and sounds go through the Add methods again, so this model loads its own effects and
// looks for the hooks among its own frames. They join those already present, while the logic
// events are replaced.
void V3DModelEvents::CopyFrom(const V3DModelEvents& master)
{
    for (const Effect& effect : master.m_effects) {
        if (!effect.bOneOff)
            AddGFXEvent(effect.event);
    }
    for (const Sound& sound : master.m_aSounds)
        AddSFXEvent(sound.event);
    m_aLogicEvents = master.m_aLogicEvents;
}

void V3DModelEvents::Release()
{
    for (Effect& effect : std::exchange(m_effects, {})) {
        // A one-off effect may still be ending, so the manager takes it over until it has stopped.
        // An event effect of a master has no pGFX to give back.
        if (effect.bOneOff) {
            effect.pGFX->Stop();
            GFXMan().ReleaseWhenStopped(std::move(effect.pGFX));
        } else if (effect.pGFX) {
            GFXMan().ReleaseGFX(std::move(effect.pGFX));
        }
    }
    ReleaseSFXBuffers();
    m_aSoundCache.clear();
    m_aSounds.clear();
    m_aLogicEvents.clear();
}

void V3DModelEvents::Check(int iFrame)
{
    if (m_bEnabled) {
        CheckGFXEvents(iFrame);
        PlaySounds(iFrame, true);
    }
    // The callback runs inside this loop, so it must not add or release logic events.
    for (const V3DModelLogicEvent& event : m_aLogicEvents) {
        if (event.iFrame == iFrame && m_onLogicEvent)
            m_onLogicEvent(event);
    }
}

void V3DModelEvents::Update(const V3DVECTOR3& vVelocity)
{
    RemoveGFXIf(&V3DGraphicsFX::IsStopped);
    for (const Effect& effect : m_effects) {
        if (effect.bRunning)
            effect.pGFX->FollowHook();
    }

    for (const V3DModelSFXCache& cached : m_aSoundCache) {
        // The event that last played the buffer decides where it is. Without a hook, the sound
        // stays where it was placed at its start.
        if (cached.pBuffer && cached.pBuffer->IsPlaying() && m_aSounds[cached.nLastSound].pHook) {
            cached.pBuffer->Params().velocity = vVelocity;
            Place(*cached.pBuffer, m_aSounds[cached.nLastSound]);
        }
    }
}

// Effects

bool V3DModelEvents::AddGFXEvent(const V3DModelGFXEvent& event)
{
    if (V3DIsServer())
        return true;
    if (event.iFrame == 0)
        V3DFail("V3DModel::AddGFXEvent(), Model [%s] has a gfx event at frame 0!", m_model.GetName().c_str());

    Effect effect{event};
    // A master keeps only the description, from which CopyFrom makes a loaded effect in a
    // duplicate.
    if (m_model.IsDuplicate()) {
        effect.pGFX =
            GFXMan().LoadGFXFromFile(event.strFile, {&m_model, event.strHook, event.bFollow, event.placement});
        if (!effect.pGFX)
            return V3DFail("V3DModel::AddGFXEvent() Can not load gfx file [%s]!", event.strFile.c_str());
    }
    m_effects.push_back(std::move(effect));
    return true;
}

bool V3DModelEvents::AddGFX(std::unique_ptr<V3DGraphicsFX> pGFX, const V3DModelGFXEvent& how)
{
    if (V3DIsServer())
        return true;
    Effect effect{.event = how, .pGFX = std::move(pGFX), .bOneOff = true};
    if (!effect.pGFX || !StartGFX(effect))
        return false;
    m_effects.push_back(std::move(effect));
    return true;
}

bool V3DModelEvents::StartGFX(Effect& effect)
{
    const V3DModelGFXEvent& event = effect.event;
    const V3DFrame* pHook = m_model.FindChildFrame(event.strHook);
    if (!pHook)
        return V3DFail("V3DModel::AddGFX() Can find child frame [%s]", event.strHook.c_str());

    // The hook's absolute matrix is read below, so the model is brought to its frame first.
    m_model.UpdateToFrame();
    V3DGraphicsFX& gfx = *effect.pGFX;
    // A following effect hangs on the hook, with its placement relative to it. Any other gets its
    // placement in world space, worked out once, and no parent.
    if (event.bFollow)
        gfx.Hang(pHook, true, event.placement);
    else
        gfx.Hang(nullptr, false, event.placement.Through(pHook->GetAbsoluteTM()));
    gfx.SetUniformScale(event.fScale);
    gfx.RefreshElements();
    return effect.bRunning = gfx.Start();
}

void V3DModelEvents::CheckGFXEvents(int iFrame)
{
    for (Effect& effect : m_effects) {
        if (effect.event.iFrame != iFrame || effect.bOneOff || !effect.pGFX)
            continue;
        // A running effect starts over where it already hangs, without the new placement that
        // StartGFX would work out.
        if (effect.bRunning) {
            effect.pGFX->Stop();
            effect.pGFX->RefreshElements();
            effect.pGFX->Start();
        } else if (!StartGFX(effect)) {
            V3DFail("V3DModel::CheckGFXEvents() AddGFX Fail!");
        }
    }
}

void V3DModelEvents::RemoveGFXIf(const std::function<bool(const V3DGraphicsFX&)>& condition)
{
    for (Effect& effect : m_effects) {
        if (!effect.bRunning || !condition(*effect.pGFX))
            continue;
        // An event effect is only halted and keeps its pGFX for the next run. A one-off is given
        // back, and its null pointer then marks it for removal after the loop.
        effect.bRunning = false;
        effect.pGFX->Halt();
        if (effect.bOneOff)
            GFXMan().ReleaseGFX(std::move(effect.pGFX));
    }
    m_effects.remove_if([](const Effect& effect) { return effect.bOneOff && !effect.pGFX; });
}

void V3DModelEvents::RemoveAllGFX()
{
    RemoveGFXIf([](const V3DGraphicsFX&) { return true; });
}

bool V3DModelEvents::RestartEvents()
{
    RemoveAllGFX();
    // all_of stops at the first effect that fails, so those after it are not started.
    return std::ranges::all_of(m_effects, [this](Effect& effect) {
        return effect.event.iFrame != kAtRestart || !effect.pGFX || StartGFX(effect)
               || V3DFail("V3DModel::RestartEvents() AddGFX Fail!");
    });
}

// The effects stay owned here. A pointer to a one-off goes stale once Update, RemoveAllGFX or
// Release gives the effect back.
std::vector<V3DGraphicsFX*> V3DModelEvents::GetRunningGFX() const
{
    std::vector<V3DGraphicsFX*> aRunning;
    for (const Effect& effect : m_effects) {
        if (effect.bRunning)
            aRunning.push_back(effect.pGFX.get());
    }
    return aRunning;
}

// Sounds

void V3DModelEvents::AddSFXEvent(const V3DModelSFXEvent& event)
{
    if (V3DIsServer())
        return;
    if (event.iFrame == 0)
        V3DFail("V3DModel::AddSFXEvent(), Model [%s] has a sfx event at frame 0!", m_model.GetName().c_str());
    const V3DFrame* pHook = m_model.FindChildFrame(event.strHook);
    // A missing hook costs only a log line: the event is kept, and Place takes its placement as
    // world coordinates.
    if (!pHook)
        V3DFail("V3DModel::AddSFXEvent() Can not find child frame [%s]", event.strHook.c_str());

    const std::optional<std::size_t> cached = CacheSound(event.strFile);
    if (!cached) {
        V3DFail("V3DModel::AddSFXEvent() Can not load sfx file [%s]!", event.strFile.c_str());
        return;
    }
    m_aSounds.push_back({event, pHook, *cached});
    if (VM3DSoundBuffer* pBuffer = m_aSoundCache[*cached].pBuffer) {
        pBuffer->SetDistances(event.fMinDistance, event.fMaxDistance);
        pBuffer->SetForce2D(event.bForce2D);
    }
}

// Returns an index, which stays good when the vector grows. A file that fails to load leaves no
// entry, so the next event that names it tries again.
std::optional<std::size_t> V3DModelEvents::CacheSound(const VString& file)
{
    for (std::size_t i = 0; i < m_aSoundCache.size(); ++i) {
        if (os::EqualsNoCase(m_aSoundCache[i].strFile, file))
            return i;
    }
    VM3DSoundBuffer* pBuffer = SoundMan().Load3DSound(file, true);
    if (!pBuffer)
        return std::nullopt;
    m_aSoundCache.push_back({file, pBuffer});
    return m_aSoundCache.size() - 1;
}

void V3DModelEvents::Place(VM3DSoundBuffer& buffer, const Sound& sound)
{
    const V3DGFXPlacement placement =
        sound.event.placement.Through(sound.pHook ? sound.pHook->GetAbsoluteTM() : g_matIdentity);
    buffer.Params().position = placement.vPos;
    buffer.Params().coneOrientation = placement.vDir;
    buffer.UpdateChanges();
}

void V3DModelEvents::PlaySounds(int iFrame, bool bOnlyAudible)
{
    for (std::size_t i = 0; i < m_aSounds.size(); ++i) {
        const Sound& sound = m_aSounds[i];
        V3DModelSFXCache& cached = m_aSoundCache[sound.nCached];
        if (sound.event.iFrame != iFrame || !cached.pBuffer)
            continue;

        // Events of one file cut each other off: with two at frame 12, the second stops the first.
        cached.pBuffer->Stop();
        // Placed before the test, so that IsAudible is asked about the new position. nLastSound
        // changes only when the sound is really played, because Update follows that event.
        Place(*cached.pBuffer, sound);
        if (!bOnlyAudible || cached.pBuffer->IsAudible()) {
            cached.nLastSound = i;
            cached.pBuffer->Play(sound.event.bLoop);
        }
    }
}

void V3DModelEvents::StopAllSFX()
{
    for (const V3DModelSFXCache& cached : m_aSoundCache) {
        if (cached.pBuffer)
            cached.pBuffer->Stop();
    }
}

void V3DModelEvents::RestartSFXEvents()
{
    StopAllSFX();
    // Unlike in Check, inaudible sounds are started too.
    PlaySounds(kAtRestart, false);
}

void V3DModelEvents::ReloadSFX()
{
    ReleaseSFXBuffers();
    // The entries keep their places, so the indices in m_aSounds stay right. One that fails to
    // load is left with a null buffer, which the other methods skip.
    for (V3DModelSFXCache& cached : m_aSoundCache) {
        cached.pBuffer = SoundMan().Load3DSound(cached.strFile, true);
        if (!cached.pBuffer)
            V3DFail("V3DModel::ReloadSFX, Can not load sfx file [%s]!", cached.strFile.c_str());
    }
}

void V3DModelEvents::ReleaseSFXBuffers()
{
    for (V3DModelSFXCache& cached : m_aSoundCache) {
        if (cached.pBuffer)
            SoundMan().Release3DSound(cached.pBuffer);
    }
}

void V3DModelEvents::ReleaseSFXFeedback()
{
    for (const V3DModelSFXCache& cached : m_aSoundCache) {
        if (cached.pBuffer)
            cached.pBuffer->ReleaseImmEffect();
    }
}

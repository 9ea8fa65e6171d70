#pragma once

#include "foundation/text/VString.h"
#include "sound/VMFadeStepper.h"
#include "sound/VMPlayback.h"
#include "sound/VMWaveFormat.h"

#include <memory>

namespace audio {
class StaticVoice;
}
class VFile;
class VMImmEffect;
class VMSoundEngine;
class VMSoundReader;

enum class VMSoundState { Stopped, Playing, Paused };

struct VMSoundBufferDesc {
    bool is3D = false;
    std::size_t bufferBytes = 0;
    VMWaveFormat format;
};

/// A short wave or MP3 sound, held whole, with a volume that can fade. It comes from VMSoundBufferMan. Its owner
/// calls CheckEnd and UpdateFade every tick.
class VMSoundBuffer {
public:
    VMSoundBuffer();
    virtual ~VMSoundBuffer();

    /// Makes an empty buffer, at the engine's volume and speed.
    virtual bool Init(VMSoundEngine* pEngine, const VMSoundBufferDesc& desc);
    virtual bool Release();

    /// The name's extension tells the kind of file. A pure server needs no file.
    virtual bool Load(VMSoundEngine* pEngine, VFile* pFile, const char* szName);
    /// Loads the sound anew and goes on where it was.
    virtual bool Reload(VFile* pFile);
    virtual bool ReleaseBuffers();

    /// The force-feedback effect that is named like the file.
    virtual bool LoadImmEffect();
    virtual bool ReleaseImmEffect();

    /// Starts from the beginning, or resumes when paused. It ends any fade.
    virtual bool Play(bool loop);
    virtual bool Stop();
    virtual bool Pause();
    virtual bool IsAudible() const { return true; }
    /// Stops a sound that has played to its end. Always true; look at the state afterwards.
    virtual bool CheckEnd();

    /// Sets the level, 0 to 100 %.
    void SetVolume(int percent);
    int GetVolume() const { return m_iLevel; }

    /// From the present level up to the engine's volume.
    void FadeIn(int milliseconds);
    /// Down to 0, where the sound stops and the level stays.
    void FadeOut(int milliseconds);
    void UpdateFade(int elapsedMs);
    bool IsFadingIn() const { return m_fade == Fade::In; }
    bool IsFadingOut() const { return m_fade == Fade::Out; }

    VMSoundState GetState() const { return m_state; }
    bool IsPlaying() const { return m_state == VMSoundState::Playing; }
    bool IsStopped() const { return m_state == VMSoundState::Stopped; }
    bool IsLooping() const { return m_bLoop; }
    bool IsLoaded() const { return m_bLoaded; }
    bool Is3D() const { return m_desc.is3D; }
    const VMSoundBufferDesc& GetDesc() const { return m_desc; }
    /// In lower case.
    const VString& GetName() const { return m_strName; }
    std::uint32_t GetNameID() const { return m_uNameID; }

protected:
    VMSoundEngine* m_pSoundEngine = nullptr;
    VMSoundBufferDesc m_desc;
    std::unique_ptr<audio::StaticVoice> m_pVoice; ///< null on a pure server

private:
    enum class Fade { None, In, Out };

    bool LoadSamples(VMSoundReader& reader, std::uint32_t decimation);
    bool StartVoice(bool loop, std::size_t frame);
    void Silence();
    bool IsOverdue() const;
    int EngineVolume() const;
    void StartFade(Fade fade, int target, int milliseconds);
    int FadeStepsLeft() const;
    void FinishFade();

    VString m_strName;
    std::uint32_t m_uNameID = 0;
    bool m_bLoaded = false;
    VMImmEffect* m_pImmEffect = nullptr;

    VMSoundState m_state = VMSoundState::Stopped;
    bool m_bLoop = false;
    std::uint32_t m_uPlayStart = 0;
    std::size_t m_nPausedFrame = 0;

    int m_iLevel = kVMFullVolume;
    Fade m_fade = Fade::None;
    int m_iFadeTarget = 0;
    VMFadeStepper m_fadeStepper;
};

#pragma once

#include "sound/VMPlayback.h"
#include "sound/engine/VMSoundDevice.h"

#include <memory>

namespace audio {
class Device;
}
class VM3DSoundDevice;
class VMEngine;
class VMSoundBufferMan;

/// Owns the output, the sound device and the manager of short sounds. Without a sound card the output is a silent
/// one that keeps time, and everything works as with a card.
class VMSoundEngine {
public:
    VMSoundEngine();
    ~VMSoundEngine();

    /// The media engine must have been initialised, and outlives this one.
    bool Init(VMEngine* pMediaEngine, void* pWindow, const VMSoundDeviceParams& params, bool use3D);
    bool Release();
    bool Tick();

    /// Null on a pure server, where every call of the sound layer succeeds and does nothing.
    const std::shared_ptr<audio::Device>& GetOutput() const { return m_pOutput; }

    VMEngine* GetMediaEngine() const { return m_pMediaEngine; }
    void* GetWindow() const { return m_pWindow; }
    VMSoundDevice* GetSoundDevice() const { return m_pDevice.get(); }
    /// The same object as the sound device; null unless 3D was asked for.
    VM3DSoundDevice* Get3DSoundDevice() const { return m_p3DDevice; }
    VMSoundBufferMan* GetSoundBufferMan() const { return m_pBufferMan.get(); }

    /// The percentage at which new sound buffers start, and to which they fade in.
    int GetVolume() const { return m_iVolume; }
    void SetVolume(int percent);

    /// The speed of the sound buffers that are loaded from now on.
    float GetSpeedRatio() const { return m_fSpeedRatio; }
    void SetSpeedRatio(float ratio) { m_fSpeedRatio = ratio; }

private:
    bool OpenOutput(int sampleRate);
    bool InitDevice(const VMSoundDeviceParams& params, bool use3D);

    VMEngine* m_pMediaEngine = nullptr;
    void* m_pWindow = nullptr;
    std::shared_ptr<audio::Device> m_pOutput;
    std::unique_ptr<VMSoundDevice> m_pDevice;
    VM3DSoundDevice* m_p3DDevice = nullptr;
    std::unique_ptr<VMSoundBufferMan> m_pBufferMan;
    int m_iVolume = kVMFullVolume;
    float m_fSpeedRatio = 1;
};

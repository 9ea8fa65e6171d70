#pragma once

#include "sound/VMWaveFormat.h"

class VMSoundEngine;

enum class VMCooperativeType { Exclusive, Normal, Priority, WritePrimary };

/// The defaults are what the engine asks for. The output is always shared with other programs and sounds on without
/// the focus, so the last two fields are only kept.
struct VMSoundDeviceParams {
    int channels = 2;
    int samplesPerSecond = 44'100;
    int bitsPerSample = 16;
    VMCooperativeType cooperativeType = VMCooperativeType::Priority;
    bool globalFocus = false;
};

/// The format in which the sound engine mixes.
class VMSoundDevice {
public:
    virtual ~VMSoundDevice() = default;

    virtual bool Init(VMSoundEngine* pEngine, const VMSoundDeviceParams& params);
    virtual bool Release();

    VMSoundEngine* GetSoundEngine() const { return m_pSoundEngine; }
    const VMSoundDeviceParams& GetParams() const { return m_params; }
    VMWaveFormat GetPrimaryFormat() const;

private:
    VMSoundEngine* m_pSoundEngine = nullptr;
    VMSoundDeviceParams m_params;
};

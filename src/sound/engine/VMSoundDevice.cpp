/*
 * Keeps the engine and the requested parameters, and works out the mixing format from them on
 * request.
 */
#include "sound/engine/VMSoundDevice.h"

#include "sound/VMLog.h"
#include "sound/engine/VMSoundEngine.h"

bool VMSoundDevice::Init(VMSoundEngine* pEngine, const VMSoundDeviceParams& params)
{
    m_pSoundEngine = pEngine;
    m_params = params;
    // Without an output nothing is mixed, so any format passes; with one, the format must convert
    // to a playable one.
    if (pEngine->GetOutput() && !GetPrimaryFormat().ToPlayable())
        return VMFail("VMSoundDevice::Init, Set Primary Sound Buffer Format Fail!");
    return true;
}

bool VMSoundDevice::Release()
{
    m_pSoundEngine = nullptr;
    return true;
}

VMWaveFormat VMSoundDevice::GetPrimaryFormat() const
{
    return VMWaveFormat::Pcm(m_params.channels, m_params.samplesPerSecond, m_params.bitsPerSample);
}

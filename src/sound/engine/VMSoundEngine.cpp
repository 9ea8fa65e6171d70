/*
 * Sets up sound in a fixed order, output, device, buffer manager, and Release takes it down in
 * reverse. The order matters because the device looks up the engine's output during its own Init.
 * When Init fails, what was already built stays until the next Release, which the destructor and a
 * new Init both call.
 */
#include "sound/engine/VMSoundEngine.h"

#include "platform/audio/Device.h"
#include "sound/VMLog.h"
#include "sound/buffer/VMSoundBufferMan.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMConfig.h"

#include <algorithm>

VMSoundEngine::VMSoundEngine() = default;

VMSoundEngine::~VMSoundEngine()
{
    Release();
}

bool VMSoundEngine::Init(VMEngine* pMediaEngine, void* pWindow, const VMSoundDeviceParams& params, bool use3D)
{
    Release();
    m_pMediaEngine = pMediaEngine;
    m_pWindow = pWindow;
    if (!OpenOutput(params.samplesPerSecond) || !InitDevice(params, use3D))
        return false;

    m_pBufferMan = std::make_unique<VMSoundBufferMan>();
    return m_pBufferMan->Init(this) || VMFail("VMSoundEngine, Init SoundBufferMan Fail!");
}

bool VMSoundEngine::Release()
{
    // The manager goes first, while the device and the output still exist.
    m_pBufferMan.reset();
    if (m_pDevice)
        m_pDevice->Release();
    m_p3DDevice = nullptr;
    m_pDevice.reset();
    m_pOutput.reset();
    return true;
}

bool VMSoundEngine::Tick()
{
    // Before Init there is no manager, and the tick counts as a success.
    return !m_pBufferMan || m_pBufferMan->Tick();
}

void VMSoundEngine::SetVolume(int percent)
{
    m_iVolume = std::clamp(percent, 0, kVMFullVolume);
}

bool VMSoundEngine::OpenOutput(int sampleRate)
{
    // The run environment is -1 until a VMConfig has been constructed, and a server would then
    // open an output. This is why the media engine has to be initialised first.
    if (VMConfig::IsPureServer()) {
        VMLog("VMSoundEngine::Init(), Init as a pureserver velmarin media engine!");
        return true;
    }

    m_pOutput = audio::Device::OpenDefault(sampleRate);
    // A missing sound card is no failure; Init fails here only if the silent device cannot be
    // opened either.
    if (!m_pOutput) {
        VMLog("VMSoundEngine::Init, Call DirectSoundCreate8 Fail!");
        m_pOutput = audio::Device::OpenSilent(sampleRate);
        // The line above reads as if sound had failed; this one tells the user what follows from it.
        if (m_pOutput)
            VMLog("VMSoundEngine::Init, no sound card: running silent, keeping time as if it played");
    }
    return m_pOutput != nullptr;
}

bool VMSoundEngine::InitDevice(const VMSoundDeviceParams& params, bool use3D)
{
    if (use3D) {
        auto pDevice = std::make_unique<VM3DSoundDevice>();
        // Taken before the move, which leaves the local pointer null. It does not own the device,
        // so Release clears it before the device is destroyed.
        m_p3DDevice = pDevice.get();
        m_pDevice = std::move(pDevice);
        return m_pDevice->Init(this, params) || VMFail("VMSoundEngine::Init, 3D Sound Device Init Fail!");
    }
    m_pDevice = std::make_unique<VMSoundDevice>();
    return m_pDevice->Init(this, params) || VMFail("VMSoundEngine::Init, Sound Device Init Fail!");
}

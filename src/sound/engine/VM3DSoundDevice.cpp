/*
 * Keeps a copy of the mixer's listener: Init fills it from the output, the caller edits it, and
 * UpdateChanges converts it and sends it back.
 */
#include "sound/engine/VM3DSoundDevice.h"

#include "platform/audio/Device.h"
#include "sound/VMLog.h"
#include "sound/engine/VMSoundEngine.h"

bool VM3DSoundDevice::Init(VMSoundEngine* pEngine, const VMSoundDeviceParams& params)
{
    if (!VMSoundDevice::Init(pEngine, params))
        return VMFail("VM3DSoundDevice::Init, Call VMSoundDevice::Init Fail!");
    // Borrowed from the engine's shared pointer, so Release has to run before the engine drops its
    // output.
    m_pOutput = pEngine->GetOutput().get();
    return RetrieveParameters();
}

bool VM3DSoundDevice::Release()
{
    m_pOutput = nullptr;
    return VMSoundDevice::Release();
}

bool VM3DSoundDevice::UpdateChanges()
{
    if (m_pOutput && !m_pOutput->SetListener(m_listener.As<audio::Vector>()))
        return VMFail("VM3DSoundDevice::UpdateChanges, Call DS3DListener's SetAllParameters fail!");
    return true;
}

bool VM3DSoundDevice::RetrieveParameters()
{
    // With no output the stored listener keeps its values and the call still succeeds.
    if (m_pOutput)
        m_listener = m_pOutput->GetListener().As<V3DVECTOR3>();
    return true;
}

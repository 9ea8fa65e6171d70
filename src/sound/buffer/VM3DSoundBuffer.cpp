/*
 * Adds a place to a short sound. The owner's values wait in m_params until UpdateChanges hands
 * them to the voice, while forcing to 2D switches the placement mode on the voice alone.
 */
#include "sound/buffer/VM3DSoundBuffer.h"

#include "platform/audio/StaticVoice.h"
#include "sound/VMLog.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMSoundEngine.h"

VM3DSoundBuffer::VM3DSoundBuffer()
{
    m_desc.is3D = true;
}

bool VM3DSoundBuffer::Create(VMSoundEngine* pEngine, const VMSoundBufferDesc& desc)
{
    // LoadSamples leaves is3D unset and arrives here through the virtual Init; without the flag
    // the voice would be made flat.
    VMSoundBufferDesc placed = desc;
    placed.is3D = true;
    if (!VMSoundBuffer::Init(pEngine, placed))
        return VMFail("VM3DSoundBuffer::Create, Create the sound buffer fail!");
    RetrieveParamsFromDS3DBuffer();
    return !m_bForce2D || SetMode(audio::PlacementMode::Disabled);
}

bool VM3DSoundBuffer::Reload(VFile* pFile)
{
    // Loading ends in Create, which overwrites m_params with the new voice's placement. The copy
    // restores the owner's values, even after a failure.
    const VM3DSoundParams params = m_params;
    const bool reloaded = VMSoundBuffer::Reload(pFile);
    m_params = params;
    return reloaded && UpdateChanges();
}

bool VM3DSoundBuffer::IsAudible() const
{
    constexpr float kFaintestAudible = 10;
    const VM3DSoundDevice* pDevice = m_pSoundEngine ? m_pSoundEngine->Get3DSoundDevice() : nullptr;
    // Distances 5 and 40 are audible anywhere, as 40 <= 10 * 5; with 1 and 40 the sound is
    // inaudible beyond 40.
    return !pDevice || V3DMagnitude(m_params.position - pDevice->GetPosition()) <= m_params.maxDistance
           || m_params.maxDistance <= kFaintestAudible * m_params.minDistance;
}

void VM3DSoundBuffer::SetDistances(float minimum, float maximum)
{
    // The new pair is kept apart by itself: held against the maximum it replaces, a minimum given after a smaller
    // maximum was set would stay at that old maximum. Against the default maximum this is the same pair.
    constexpr float kGap = 0.1f;
    m_params.minDistance = std::max(minimum, kGap);
    m_params.maxDistance = std::max(maximum, m_params.minDistance + kGap);
}

bool VM3DSoundBuffer::UpdateChanges()
{
    if (m_pVoice && !m_bForce2D && !m_pVoice->SetPlacement(m_params.As<audio::Vector>()))
        return VMFail("VM3DSoundBuffer::UpdateChanges(), Set DS3DBuffer's parameters fail!");
    return true;
}

bool VM3DSoundBuffer::RetrieveParamsFromDS3DBuffer()
{
    if (m_pVoice)
        m_params = m_pVoice->GetPlacement().As<V3DVECTOR3>();
    return true;
}

bool VM3DSoundBuffer::SetForce2D(bool force2D)
{
    if (force2D == m_bForce2D)
        return true;
    // Set first, because UpdateChanges reads it: a return to 3D also sends what was stored
    // meanwhile.
    m_bForce2D = force2D;
    return SetMode(force2D ? audio::PlacementMode::Disabled : audio::PlacementMode::Normal) && UpdateChanges();
}

bool VM3DSoundBuffer::SetMode(audio::PlacementMode mode)
{
    if (!m_pVoice)
        return true;
    audio::Placement placement = m_pVoice->GetPlacement();
    placement.mode = mode;
    return m_pVoice->SetPlacement(placement);
}

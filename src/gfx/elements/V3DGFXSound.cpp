/*
 * Moves a borrowed sound buffer with the key point. TickAnimation drives everything: at intervals
 * CheckRange borrows the buffer or gives it back, and every tick with a buffer places it, then
 * starts it or checks for its end. Giving it back also clears m_bPlaying, so a sound that comes
 * into range again is played anew.
 */
#include "gfx/elements/V3DGFXSound.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/V3DGFXEx.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMSoundEngine.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kCheckIntervalMs = 1000;

} // namespace

std::span<const V3DGFXSound::Row> V3DGFXSound::Rows()
{
    // The second row holds no value itself; it passes the record on to the sound parameters.
    static constexpr Row kTable[] = {
        {"Path", kPath, "声音文件", &Source::strPath, GfxShownAs(GfxValueType::SoundPath)},
        {&V3DGFXSound::ParamFields},
    };
    return kTable;
}

void V3DGFXSound::Properties(GfxPropertyAccess& access)
{
    m_source.param.Properties(access);
    GfxElementOf::Properties(access);
}

void V3DGFXSound::ListProperties(GfxPropertyList& list)
{
    GFX_SOUND_PARAM::ListProperties(list);
    GfxElementOf::ListProperties(list);
}

bool V3DGFXSound::Start()
{
    ResetState();
    ReleaseSound();
    return V3DGFXElement::Start();
}

bool V3DGFXSound::Stop()
{
    ReleaseSound();
    return V3DGFXElement::Stop();
}

void V3DGFXSound::Release()
{
    V3DGFXElement::Release();
    ReleaseSound();
    // With an empty path LoadSound has nothing to load, so the element stays silent until a new
    // path is set.
    m_source.strPath = "";
}

void V3DGFXSound::ResetState()
{
    m_bPlaying = false;
    // The counter starts full, so the first tick checks the range at once: a step of 16 ms makes
    // 1016.
    m_uSinceCheck = kCheckIntervalMs;
}

bool V3DGFXSound::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs)) {
        // A failed tick alone does not silence the sound; the element must also be finished. The
        // buffer stays borrowed.
        if (m_pSound && IsFinished())
            m_pSound->Stop();
        return false;
    }

    m_uSinceCheck += elapsedMs;
    if (m_uSinceCheck >= kCheckIntervalMs)
        CheckRange();
    if (!m_pSound)
        return true;

    // Placed first, so that it does not begin at the origin.
    m_pSound->Params().position = GetCurWorldPos();
    m_pSound->UpdateChanges();
    if (m_bPlaying)
        m_pSound->CheckEnd();
    else
        m_pSound->Play(m_source.param.bLoop);
    m_bPlaying = true;
    return true;
}

bool V3DGFXSound::IsInRange() const
{
    // A flat sound has no distance, so it needs no listener either.
    if (m_source.param.bForce2D)
        return true;
    const VMSoundEngine* pEngine = m_pDevice ? m_pDevice->GetV3DEngine()->GetSoundEngine() : nullptr;
    const VM3DSoundDevice* pListener = pEngine ? pEngine->Get3DSoundDevice() : nullptr;
    // The distance is that of the effect, not of the key point. Without a device, an engine or a
    // listener the sound counts as out of range, as it does at exactly fMaxDist.
    return pListener && V3DMagnitude(m_pOwner->GetPos() - pListener->GetPosition()) < m_source.param.fMaxDist;
}

void V3DGFXSound::CheckRange()
{
    // The excess is dropped, so steps of 16 ms give a check every 1008 ms.
    m_uSinceCheck = 0;
    // A buffer already held is left alone, and a failed load is tried again at the next check.
    if (!IsInRange())
        ReleaseSound();
    else if (!m_pSound && LoadSound())
        ApplySoundParams();
}

bool V3DGFXSound::LoadSound()
{
    if (!m_source.strPath.IsEmpty())
        m_pSound = GfxLoadSound(("Sfx\\" + m_source.strPath).c_str(), m_pOwner->GetSoundTag());
    return m_pSound != nullptr;
}

void V3DGFXSound::ApplySoundParams()
{
    m_pSound->SetForce2D(m_source.param.bForce2D);
    m_pSound->SetDistances(m_source.param.fMinDist, m_source.param.fMaxDist);
}

void V3DGFXSound::ReleaseSound()
{
    if (m_pSound)
        GfxReleaseSound(m_pSound);
    m_bPlaying = false;
}

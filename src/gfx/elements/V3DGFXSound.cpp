#include "gfx/elements/V3DGFXSound.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "foundation/record/Record.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/V3DGFXEx.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMSoundEngine.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kCheckIntervalMs = 1000;

} // namespace

void V3DGFXSound::Fields(Record& record)
{
    record.Field("Path", m_strPath);
    m_param.Fields(record);
}

void V3DGFXSound::Properties(GfxPropertyAccess& access)
{
    m_param.Properties(access);
    access.Field(kPath, m_strPath, GfxValueType::SoundPath);
    V3DGFXElement::Properties(access);
}

std::unique_ptr<V3DGFXElement> V3DGFXSound::Clone(V3DGFXEx* pOwner) const
{
    auto pCopy = std::make_unique<V3DGFXSound>(pOwner);
    pCopy->CopyFrom(*this);
    pCopy->m_strPath = m_strPath;
    pCopy->m_param = m_param;
    return pCopy;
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
    m_strPath = "";
}

void V3DGFXSound::ResetState()
{
    m_bPlaying = false;
    m_uSinceCheck = kCheckIntervalMs;
}

bool V3DGFXSound::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs)) {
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
        m_pSound->Play(m_param.bLoop);
    m_bPlaying = true;
    return true;
}

bool V3DGFXSound::IsInRange() const
{
    if (m_param.bForce2D)
        return true;
    const VMSoundEngine* pEngine = m_pDevice ? m_pDevice->GetV3DEngine()->GetSoundEngine() : nullptr;
    const VM3DSoundDevice* pListener = pEngine ? pEngine->Get3DSoundDevice() : nullptr;
    return pListener && V3DMagnitude(m_pOwner->GetPos() - pListener->GetPosition()) < m_param.fMaxDist;
}

void V3DGFXSound::CheckRange()
{
    m_uSinceCheck = 0;
    if (!IsInRange())
        ReleaseSound();
    else if (!m_pSound && LoadSound())
        ApplySoundParams();
}

bool V3DGFXSound::LoadSound()
{
    if (!m_strPath.IsEmpty())
        m_pSound = GfxLoadSound(("Sfx\\" + m_strPath).c_str(), m_pOwner->GetSoundTag());
    return m_pSound != nullptr;
}

void V3DGFXSound::ApplySoundParams()
{
    m_pSound->SetForce2D(m_param.bForce2D);
    m_pSound->SetDistances(m_param.fMinDist, m_param.fMaxDist);
}

void V3DGFXSound::ReleaseSound()
{
    if (m_pSound)
        GfxReleaseSound(m_pSound);
    m_bPlaying = false;
}

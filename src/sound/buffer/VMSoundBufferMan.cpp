/*
 * Loads sounds through one file cache and owns all of them except those from LoadSoundFromFile.
 * Lent sounds stay in their lists until the borrower gives them back, while a sound in an
 * auto-play slot is freed by the first Tick that finds it stopped. Tick also sends the parameters
 * of auto-updated 3D sounds to the mixer. Init must come before any loading, because LoadSound
 * asks the engine for its output.
 */
#include "sound/buffer/VMSoundBufferMan.h"

#include "foundation/file/VFileImage.h"
#include "foundation/time/VTime.h"
#include "sound/VMLog.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/engine/VMConfig.h"
#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundEngine.h"

#include <algorithm>

VMSoundBufferMan::VMSoundBufferMan() = default;
// Defined here, where the sound classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
VMSoundBufferMan::~VMSoundBufferMan() = default;

bool VMSoundBufferMan::Init(VMSoundEngine* pEngine)
{
    // Without this a second Init would append its groups to the old ones.
    Release();
    const VMConfig* pConfig = pEngine->GetMediaEngine()->GetConfig();
    if (!pConfig)
        return false;

    m_pSoundEngine = pEngine;
    m_aAutoSlots.resize(pConfig->Get2DSoundBufferCount());
    for (const int size : pConfig->Get3DSoundGroupSizes())
        m_a3DGroups.emplace_back(size);
    m_iUpdateInterval = pConfig->GetSoundUpdateInterval();
    m_uLast3DUpdate = VGetMilliSecond();
    return true;
}

bool VMSoundBufferMan::Release()
{
    m_aAutoSlots.clear();
    m_a3DGroups.clear();
    return true;
}

bool VMSoundBufferMan::Tick()
{
    FreeEndedSounds(m_aAutoSlots);
    std::ranges::for_each(m_a3DGroups, FreeEndedSounds);
    Update3DSounds();
    return true;
}

template <class Buffer>
std::unique_ptr<Buffer> VMSoundBufferMan::LoadSound(const char* szPath)
{
    std::unique_ptr<VFileImage> pFile;
    // With no output no file is opened, and Load accepts the null pointer.
    if (m_pSoundEngine->GetOutput()) {
        pFile = m_fileCache.LoadFile(szPath);
        if (!pFile) {
            VMLog("VMSoundBufferMan::LoadSoundFromFile, Cannot open file %s!", szPath);
            return nullptr;
        }
    }

    auto pBuffer = std::make_unique<Buffer>();
    if (!pBuffer->Load(m_pSoundEngine, pFile.get(), szPath)) {
        VMLog("VMSoundBufferMan::LoadSoundFromFile, The file [%s] loaded failure!", szPath);
        pBuffer.reset();
    }
    // The file goes back to the cache whether or not the sound was loaded.
    m_fileCache.ReleaseFile(std::move(pFile));
    return pBuffer;
}

std::unique_ptr<VMSoundBuffer> VMSoundBufferMan::LoadSoundFromFile(const char* szPath, bool is3D)
{
    return is3D ? LoadSound<VM3DSoundBuffer>(szPath) : LoadSound<VMSoundBuffer>(szPath);
}

VMSoundBuffer* VMSoundBufferMan::Load2DSound(const char* szPath)
{
    auto pBuffer = LoadSound<VMSoundBuffer>(szPath);
    // The caller's pointer stays valid when the vector moves its elements, as the sound itself
    // does not move.
    return pBuffer ? m_ap2DSounds.insert(m_ap2DSounds.begin(), std::move(pBuffer))->get() : nullptr;
}

bool VMSoundBufferMan::Release2DSound(VMSoundBuffer*& pSound)
{
    std::erase_if(m_ap2DSounds, [pSound](const auto& pBuffer) { return pBuffer.get() == pSound; });
    pSound = nullptr;
    return true;
}

VM3DSoundBuffer* VMSoundBufferMan::Load3DSound(const char* szPath, bool autoUpdate)
{
    auto pBuffer = LoadSound<VM3DSoundBuffer>(szPath);
    return pBuffer ? m_a3DSounds.insert(m_a3DSounds.begin(), {std::move(pBuffer), autoUpdate})->pBuffer.get() : nullptr;
}

bool VMSoundBufferMan::Release3DSound(VM3DSoundBuffer*& pSound)
{
    std::erase_if(m_a3DSounds, [pSound](const Sound3D& sound) { return sound.pBuffer.get() == pSound; });
    pSound = nullptr;
    return true;
}

bool VMSoundBufferMan::Play2DAutoSound(const char* szPath, bool forceFeedback)
{
    if (m_aAutoSlots.empty())
        return false;
    auto slot = std::ranges::find_if(m_aAutoSlots, [](const Slot& each) { return !each.pBuffer; });
    // Reached only when every slot holds a sound, so each start time compared belongs to a present
    // one.
    if (slot == m_aAutoSlots.end())
        slot = std::ranges::min_element(m_aAutoSlots, {}, &Slot::uStartTime);

    // The replaced sound is destroyed even if the new one fails to load; the slot is then empty.
    slot->pBuffer = LoadSound<VMSoundBuffer>(szPath);
    if (!slot->pBuffer)
        return false;
    slot->uStartTime = VGetMilliSecond();
    // Must come before Play, which starts the effect.
    if (forceFeedback)
        slot->pBuffer->LoadImmEffect();
    return slot->pBuffer->Play(false);
}

std::vector<const VMSoundBuffer*> VMSoundBufferMan::GetAutoSounds() const
{
    std::vector<const VMSoundBuffer*> sounds;
    for (const Slot& slot : m_aAutoSlots) {
        if (slot.pBuffer)
            sounds.push_back(slot.pBuffer.get());
    }
    return sounds;
}

void VMSoundBufferMan::FreeEndedSounds(Slots& slots)
{
    for (Slot& slot : slots) {
        if (!slot.pBuffer)
            continue;
        // Brings the state up to date before it is tested. A paused sound keeps its slot.
        slot.pBuffer->CheckEnd();
        if (slot.pBuffer->IsStopped())
            slot.pBuffer.reset();
    }
}

void VMSoundBufferMan::Update3DSounds()
{
    const std::uint64_t now = VGetMilliSecond();
    if (now - m_uLast3DUpdate < static_cast<std::uint64_t>(std::max(m_iUpdateInterval, 0)))
        return;
    // Counted from this tick, not from when the update was due: an interval of 50 with ticks every
    // 30 ms updates at 60 and 120. An interval of 0 or less updates on every tick.
    m_uLast3DUpdate = now;
    for (const Sound3D& sound : m_a3DSounds) {
        if (sound.bAutoUpdate)
            sound.pBuffer->UpdateChanges();
    }
}

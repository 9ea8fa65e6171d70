/*
 * Starts a sound at the event's place on the model and leaves a CHCSoundEventInst in the player to
 * follow it. Nothing is loaded when the listener is too far away.
 */
#include "models/events/CHCSoundEvent.h"

#include "engine/core/V3DEngine.h"
#include "gfx/core/GfxHost.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "models/instances/CHCSoundEventInst.h"
#include "skin/model/V3DSkinModel.h"
#include "sound/buffer/VM3DSoundBuffer.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMSoundEngine.h"

void CHCSoundEvent::KindFields(Record& record)
{
    HookFields(record);
    GFX_SOUND_PARAM::Fields(record);
}

bool CHCSoundEvent::Start(CHCCombineActPlayer& player)
{
    // Both tests come before the load, so a sound nobody would hear costs no buffer.
    if (m_strFilePath.IsEmpty() || IsOutOfEarshot(player.GetModel()))
        return false;
    VM3DSoundBuffer* pSound = GfxLoadSound("Sfx\\" + m_strFilePath);
    if (!pSound)
        return false;

    pSound->SetForce2D(bForce2D);
    pSound->SetDistances(fMinDist, fMaxDist);

    // It is put in its place first, or its first samples would come from the origin.
    auto pInstance = std::make_unique<CHCSoundEventInst>(*this, player, pSound);
    pInstance->Place(player.GetModel());
    pSound->Play(bLoop);
    player.AddInstance(std::move(pInstance));
    return true;
}

bool CHCSoundEvent::IsOutOfEarshot(const CHCModel& model) const
{
    const V3DSkinModel* pSkinModel = model.GetSkinModel();
    // An event without an owner, or a model without a skin model, has no distance test and counts
    // as heard.
    if (!GetOwner() || !pSkinModel)
        return false;
    const VMSoundEngine* pSoundEngine = pSkinModel->GetV3DEngine()->GetSoundEngine();
    const VM3DSoundDevice* pListener = pSoundEngine ? pSoundEngine->Get3DSoundDevice() : nullptr;
    // With a `fMaxDist` of 80, a sound at exactly 80 still starts and one at 81 does not. The
    // distance is taken to the skin model, not to the hook.
    return pListener && V3DMagnitude(pListener->GetPosition() - pSkinModel->GetPos()) > fMaxDist;
}

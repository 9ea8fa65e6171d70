/*
 * Moves a playing sound along with the model and settles who gets the buffer when the instance
 * ends.
 */
#include "models/instances/CHCSoundEventInst.h"

#include "gfx/core/GfxHost.h"
#include "models/CHCModel.h"
#include "models/actions/CHCCombineActPlayer.h"
#include "sound/buffer/VM3DSoundBuffer.h"

CHCSoundEventInst::~CHCSoundEventInst()
{
    // A looping sound would not end by itself, so it is released even when the event asks to
    // outlast its instance.
    if (m_event.m_bFadeOut && !m_event.bLoop)
        m_player.GetModel().AdoptSound(m_pSound);
    else
        GfxReleaseSound(m_pSound);
}

void CHCSoundEventInst::Place(const CHCModel& model)
{
    m_pSound->Params().position = m_event.GetPlacement(model).GetPosition();
    m_pSound->UpdateChanges();
}

bool CHCSoundEventInst::IsFinished() const
{
    return !m_pSound->IsPlaying();
}

void CHCSoundEventInst::Tick(CHCModel& model, std::uint32_t)
{
    Place(model);
    m_pSound->CheckEnd();
}

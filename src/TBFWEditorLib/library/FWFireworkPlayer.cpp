/*
 * Passes each request to the lent group; Play reads the old state before overwriting it, since
 * only a pause resumes.
 */
#include "TBFWEditorLib/library/FWFireworkPlayer.h"

#include "TBFWEditorLib/library/FWFireworkGroup.h"

bool FWFireworkPlayer::Play()
{
    const bool bRestart = m_state != State::Paused;
    m_state = State::Playing;
    return m_group.Start(bRestart);
}

void FWFireworkPlayer::Pause()
{
    m_state = State::Paused;
    m_group.Pause();
}

void FWFireworkPlayer::Stop()
{
    m_state = State::Stopped;
    m_group.Stop();
}

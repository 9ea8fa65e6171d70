/*
 * Counts beats from the time since Start and plays the click when that count passes the last one
 * played.
 */
#include "editor/libraries/CMetronome.h"

#include "foundation/time/VTime.h"
#include "sound/buffer/VMSoundBuffer.h"
#include "sound/buffer/VMSoundBufferMan.h"

#include <algorithm>

CMetronome::CMetronome(VMSoundBufferMan& sounds) : m_sounds(sounds), m_pClick(sounds.Load2DSound("musics\\cymbal.wav"))
{
}

CMetronome::~CMetronome()
{
    m_sounds.Release2DSound(m_pClick);
}

void CMetronome::Start()
{
    m_start = VGetMicroSecond();
    Recount();
}

bool CMetronome::Tick(float bpm)
{
    constexpr double kMicrosecondsPerMinute = 60e6;
    constexpr double kMostBeats = 1e15;

    if (!m_start || !m_pClick || !(bpm > 0))
        return false;
    const double beats = static_cast<double>(VGetMicroSecond() - *m_start) * bpm / kMicrosecondsPerMinute;
    // At 120 bpm, 1.25 s give 2.5 beats, so beat 2. The cap keeps the cast in range. Several beats
    // missed between ticks give one click.
    const auto beat = static_cast<std::int64_t>(std::min(beats, kMostBeats));
    if (beat <= m_iLastBeat)
        return false;
    m_iLastBeat = beat;
    return m_pClick->Play(false);
}

#pragma once

#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundEngine.h"
#include "support/sound/TestSounds.h"

class TestClock;

/// While it lives, sound engines start on the silent device, without a log line, even where there is a sound card.
/// Sounds then follow the program's clock exactly, by however much a TestClock is advanced at once.
class NoSoundCard {
public:
    NoSoundCard();
    ~NoSoundCard();
    NoSoundCard(const NoSoundCard&) = delete;
    NoSoundCard& operator=(const NoSoundCard&) = delete;
};

/// A running media engine on the silent device. Make it after the TempProgramFolder and the TestClock.
class SoundRig {
public:
    SoundRig();

    VMEngine& Media() { return m_media; }
    VMSoundEngine* Sound() const { return m_media.GetSoundEngine(); }
    VMSoundBufferMan& Buffers() const { return *Sound()->GetSoundBufferMan(); }

private:
    NoSoundCard m_noSoundCard;
    VMEngine m_media;
};

struct Recording {
    Signal left;
    Signal right;
};

/// Lets time pass, and gives what the engine's silent device mixed in it: 441 frames for every 10 ms.
Recording Listen(VMSoundEngine& engine, TestClock& clock, int milliseconds);

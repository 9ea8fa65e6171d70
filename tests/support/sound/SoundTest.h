#pragma once

#include "support/foundation/FileLayerTest.h"
#include "support/foundation/TestClock.h"
#include "support/sound/SoundRig.h"

#include <optional>

/// An empty program folder, a stopped clock and a media engine on the silent device.
class SoundTest : public FileLayerTest {
protected:
    SoundTest() { Restart(); }

    /// Starts the engine anew with these lines in its configuration.
    void Restart(std::string_view settings = "run_env = 0")
    {
        m_rig.reset();
        m_folder.Write("Configs\\velmarin.cfg", "[vmedia]\n" + std::string(settings) + "\n");
        m_rig.emplace();
        m_log.Clear();
    }

    VMSoundEngine* Sound() const { return m_rig->Sound(); }
    Recording Hear(int milliseconds) { return Listen(*Sound(), m_clock, milliseconds); }

    TestClock m_clock;
    std::optional<SoundRig> m_rig;
};

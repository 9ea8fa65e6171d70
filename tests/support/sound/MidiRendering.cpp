/*
 * Renders MIDI data to a wave file by running an installed synthesizer on it. Whatever goes wrong
 * is reported as a failure of the running test, and the result tells the caller whether there is a
 * wave to read.
 */
#include "support/sound/MidiRendering.h"

#include "platform/os/Process.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr const char* kSynthesizer = "/usr/bin/fluidsynth";
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

} // namespace

bool RenderMidi(ByteView midi, const std::string& waveOnDisk)
{
    for (const char* szNeeded : {kSynthesizer, kSoundFont}) {
        // A failure added this way does not end the test, so the function has to return as well.
        if (!std::ifstream(szNeeded)) {
            ADD_FAILURE() << szNeeded << " is missing: ./dev installs the packages of packages.txt";
            return false;
        }
    }

    const std::string midiOnDisk = waveOnDisk + ".mid";
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the synthesizer starts.
    std::ofstream(midiOnDisk, std::ios::binary)
        .write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
    // No MIDI input and no shell: it renders the file as fast as it can, and ends.
    const std::vector<std::string> arguments = {"-n", "-i",  "-q", "-F",    waveOnDisk, "-T",      "wav",
                                                "-O", "s16", "-r", "44100", kSoundFont, midiOnDisk};
    os::Process synthesizer;
    if (!synthesizer.Start(kSynthesizer, arguments, os::ProcessOutput::Pipe)) {
        ADD_FAILURE() << kSynthesizer << " does not start: errno " << synthesizer.StartError();
        return false;
    }
    // Read before waiting, because a child that fills the pipe would block and never end.
    const std::string output = synthesizer.ReadToEnd();
    const int exitCode = synthesizer.Wait();
    if (exitCode != 0 || !std::ifstream(waveOnDisk)) {
        ADD_FAILURE() << kSynthesizer << " ended with " << exitCode << " and made no " << waveOnDisk << ":\n" << output;
        return false;
    }
    return true;
}

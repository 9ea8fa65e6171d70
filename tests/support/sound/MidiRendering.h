#pragma once

#include "support/foundation/Bytes.h"

#include <string>

/// Plays a MIDI file into a 16-bit stereo wave file at 44100 Hz, through fluidsynth and the General MIDI sound font
/// that packages.txt installs. Fails the test, and returns false, when either is missing or the rendering fails.
/// `waveOnDisk` is a disk path; the MIDI file is written beside it.
bool RenderMidi(ByteView midi, const std::string& waveOnDisk);

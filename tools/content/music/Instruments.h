#pragma once

#include "content/music/Mix.h"

// The synthesised instruments. Each call gives one stroke or note, the same every time. Pitches are MIDI numbers.

Samples Kick();
Samples Clap();
Samples Cymbal(double seconds);

Samples BassNote(int pitch, double seconds);
Samples PadNote(int pitch, double seconds);
Samples LeadNote(int pitch, double seconds);
Samples BellNote(int pitch, double seconds);

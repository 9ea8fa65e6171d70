#pragma once

class BeatCorrelation;

inline constexpr double kSecondsInMinute = 60;

/// The longest bar that is looked for, in envelope steps. The envelope must be longer.
inline constexpr int kLongestBarLag = 1000;

/// Finds the length of a bar and refines it over as many bars as the song has. `bpm` is the rate of that whole stretch,
/// so it is the tempo divided by some power of two. False, and `bpm` untouched, when nothing repeats.
/// `harmonics` corrects a bar that was taken too long, or counted in the wrong metre.
bool SearchBeatPeriod(BeatCorrelation& correlation, double stepSeconds, bool harmonics, double& bpm);

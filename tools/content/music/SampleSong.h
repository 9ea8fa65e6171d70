#pragma once

#include "content/music/Mix.h"

inline constexpr float kSampleSongBpm = 120;

/// The silence before the first beat.
inline constexpr int kSampleSongBeatStartMs = 500;

/// Two and a half minutes of drums, bass, chords and a tune, in A minor.
Mix ComposeSampleSong();

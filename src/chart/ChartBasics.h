#pragma once

/// A chart counts time in cells, the eighths of a beat, from the song's beat start.
inline constexpr int kCellsPerBeat = 8;
inline constexpr int kCellsPerBar = 4 * kCellsPerBeat;

enum class CHLChannelKind { Key, Sequence, Action, Effect, Animation, Camera, Blank };
inline constexpr int kChannelKindCount = 7;

/// The next id for a channel or a block, from 1. Ids hold within one run and are never stored.
int GenerateUniqueID();

float Distance2D(float x1, float y1, float x2, float y2);

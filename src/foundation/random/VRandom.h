#pragma once

#include <cstdint>

// The two process-wide generators. Both give the same numbers on every machine.

/// Seeds `rand` with the calendar time, and the engine generator with that time + 1.
bool VInitRandom();

inline constexpr int kRandMax = 32767;

/// Our `rand`, 0 to kRandMax. Effects scale by that range, so the C library's must never stand in for it.
int VRand();
void VSeedRand(std::uint32_t seed);

/// From min to max inclusive, drawn from VRand; min when max < min.
int VRandRange(int min, int max);

/// The engine generator (Park and Miller's), 1 to 2^31 - 2.
int VRandInt();
void VSeedRandInt(std::uint32_t seed);

/// Between min and max, drawn from VRandInt. Rounding may give max itself.
float VRandFloat(float min, float max);

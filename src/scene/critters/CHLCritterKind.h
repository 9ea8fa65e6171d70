#pragma once

#include <memory>

class CHLCritter;

/// The kinds of creature that a critter group names: low flyers (0, 5), swimmers (1 to 3) and winged flyers (4, 6;
/// the last also rests on the ground).
enum CHLCritterKind : int {
    CRITTER_FLUTTER = 0,
    CRITTER_SWIM_A = 1,
    CRITTER_SWIM_B = 2,
    CRITTER_SWIM_C = 3,
    CRITTER_FLAP = 4,
    CRITTER_DRIFT = 5,
    CRITTER_FLAP_REST = 6,
    CRITTER_KIND_COUNT
};

/// A creature of that kind, not yet reset; null for a number that is no kind.
std::unique_ptr<CHLCritter> CreateCritter(int iKind);

#pragma once

#include "support/foundation/Bytes.h"

#include <string>

class TempProgramFolder;

/// A key-sequence table.
/// - The normal 4-key table sorts as: 0 (1, 2), 1 (2, 1), 2 (1, 2, 4), 3 (1, 3, 2), 4 (1, 4, 4). Its actions are "rest"
///   at 120 BPM, but for 2, "slide" at 90, 3, "bend" at 60, and 4, "slide" at 100.
/// - The normal 8-key table has a record without keys, then (8) with an action of 0 BPM.
/// - Each of the other four has the keys (4, 4), the action "bend" with id 7 ("slide" for a second dancer), and two
///   prepare actions.
Bytes SmallSequenceTable();

/// The arm of ArmModel as a composite model with the actions "rest", "bend", "slide" and the idle one.
void WriteArmDancer(const TempProgramFolder& folder, std::string_view path, const std::string& rootBone = "Bip01");

/// The least that the game starts on: that table, that dancer, key bar models without effects, a click, and a player
/// script. The script answers GetKeyAct with the global `nextAct` (at first the keys 1, 3, 2 for two bars), and its
/// function `TakeCalls()` tells which results and questions it has had.
void WriteSmallGame(const TempProgramFolder& folder);

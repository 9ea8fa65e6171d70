#pragma once

/// Writes the action library, the key-sequence library and the game's table of both into the program folder.
bool WriteLibraries();

#pragma once

#include <string_view>

/// Writes a line to the engine's physics log. Without such a log, as in the editor, the line is dropped.
void VPhysXLog(std::string_view line);

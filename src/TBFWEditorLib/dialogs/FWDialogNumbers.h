#pragma once

#include <string_view>

// Numbers typed into the dialogs' edit boxes. Leading blanks and a sign are taken; what follows the number is
// ignored, and a text that does not begin with one reads as 0. The locale plays no part.

/// Saturates at the ends of int.
int FWReadInt(std::u16string_view text);
/// As "%f" reads it, but always a finite number: "nan", "inf" and a number beyond float's range are no number to
/// store, and read as 0 as any other text that is none.
float FWReadFloat(std::u16string_view text);

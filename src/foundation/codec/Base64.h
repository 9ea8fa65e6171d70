#pragma once

#include <cstdint>

/// The characters that `length` bytes encode to, without the terminator.
constexpr int Base64EncodedLength(int length)
{
    return length > 0 ? (length + 2) / 3 * 4 : 0;
}

/// Writes `Base64EncodedLength(length)` characters and a NUL, and gives the number of characters.
int Base64Encode(const std::uint8_t* pData, int length, char* pText);

/// Decodes up to the first padding into at most `length / 4 * 3` bytes, and gives their number, or -1 when the
/// length is no multiple of 4. A character outside the alphabet sets every bit that it feeds.
int Base64Decode(const char* pText, int length, std::uint8_t* pData);

#pragma once

#include <cstdint>

// The window messages that the user interface passes to its dialogs, with their two parameters. A mouse message's
// LPARAM holds the point in window pixels: x in the signed low word, y in the signed high word.

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

inline constexpr unsigned kVUIKeyDown = 256;
inline constexpr unsigned kVUIKeyUp = 257;
/// A typed character, in WPARAM.
inline constexpr unsigned kVUIChar = 258;
inline constexpr unsigned kVUITimer = 275;
inline constexpr unsigned kVUIMouseMove = 512;
inline constexpr unsigned kVUILButtonDown = 513;
inline constexpr unsigned kVUILButtonUp = 514;
inline constexpr unsigned kVUILButtonDblClk = 515;
inline constexpr unsigned kVUIRButtonDown = 516;
inline constexpr unsigned kVUIRButtonUp = 517;

inline constexpr WPARAM kVUIKeyBack = 8;
inline constexpr WPARAM kVUIKeyReturn = 13;
inline constexpr WPARAM kVUIKeyEscape = 27;

constexpr LPARAM VUIMakePoint(int x, int y)
{
    return static_cast<LPARAM>(static_cast<std::uint16_t>(x)
                               | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
}

constexpr int VUIPointX(LPARAM lParam)
{
    return static_cast<std::int16_t>(lParam & 0xFFFF);
}

constexpr int VUIPointY(LPARAM lParam)
{
    return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
}

constexpr bool VUIIsMouseMessage(unsigned message)
{
    return message >= kVUIMouseMove && message <= kVUIRButtonUp;
}

constexpr bool VUIIsKeyMessage(unsigned message)
{
    return message >= kVUIKeyDown && message <= kVUIChar;
}

#pragma once

#include <cstdarg>
#include <cstddef>
#include <span>
#include <string>

// printf and scanf that never follow the locale: the decimal point is always a point.
namespace os {

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatV(const char* format, std::va_list arguments);

/// Formats into a buffer, cutting between characters when it is too small. Returns the length written.
[[gnu::format(printf, 2, 3)]] std::size_t FormatTo(std::span<char> buffer, const char* format, ...);

/// The argument for "%S", which takes UTF-16 text here, under the type that the compiler's format check expects.
inline const wchar_t* WideArgument(const char16_t* text)
{
    return reinterpret_cast<const wchar_t*>(text);
}

/// In a wide format "%s" takes UTF-16 text, and "%S" or "%hs" GBK text.
std::u16string FormatWideV(const char16_t* format, std::va_list arguments);

/// As sscanf: the number of values stored, or -1 when the text ends before the first.
[[gnu::format(scanf, 2, 3)]] int Scan(const char* text, const char* format, ...);

} // namespace os

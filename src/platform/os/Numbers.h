#pragma once

#include <optional>
#include <string_view>

// Decimal numbers in text, whatever the locale. `Number` is float, double or an integer type of 32 or 64 bits.
namespace os {

/// Reads the number at the start of the text, behind any white space, and moves the text past it. When there is
/// none the text stays as it is. A value out of range becomes the nearest that the type holds, except that a
/// negative one wraps in an unsigned type: files hold colours both ways.
template <class Number>
std::optional<Number> TakeNumber(std::string_view& text);

/// The number, when the text holds nothing else but white space and the type can hold it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text);

// As atoi and atof: the number that the text starts with, or 0.
int ToInt(std::string_view text);
float ToFloat(std::string_view text);
double ToDouble(std::string_view text);

} // namespace os

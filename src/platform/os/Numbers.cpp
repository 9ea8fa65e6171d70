/*
 * Turns text into numbers through std::from_chars, which ignores the locale. Read strips white
 * space and a plus sign, and ReadDigits returns the value, the place where it ended and whether
 * the type could hold it. TakeNumber ignores that last flag and accepts the replaced value, while
 * ParseNumber refuses it, along with any text left over.
 */
#include "platform/os/Numbers.h"

#include "platform/os/Gbk.h"
#include "platform/os/ScopedCLocale.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdlib>
#include <limits>

namespace os {
namespace {

template <class Number>
struct Reading {
    Number value;
    const char* end;
    bool isInRange;
};

template <std::integral Number>
std::optional<Reading<Number>> ReadDigits(std::string_view text)
{
    using Limits = std::numeric_limits<Number>;

    if constexpr (std::is_unsigned_v<Number>) {
        if (text.starts_with('-')) {
            // Read as signed and then wrapped: "-1" as unsigned gives 4294967295 and counts as out
            // of range, so TakeNumber returns it and ParseNumber does not. "-0" is in range.
            const auto negative = ReadDigits<std::make_signed_t<Number>>(text);
            if (!negative)
                return std::nullopt;
            return Reading<Number>{static_cast<Number>(negative->value), negative->end, negative->value == 0};
        }
    }

    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return Reading<Number>{text.starts_with('-') ? Limits::min() : Limits::max(), end, false};
    return Reading<Number>{value, end, true};
}

template <std::floating_point Number>
std::optional<Reading<Number>> ReadDigits(std::string_view text)
{
    // "inf" and "nan" are words, not numbers.
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    // The first character after the sign must be a digit or a point, so "-.5" goes on and "-inf"
    // stops here.
    if (digits.find_first_of(".0123456789") != 0)
        return std::nullopt;

    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    if (error == std::errc())
        return Reading<Number>{value, end, true};

    // from_chars does not tell too large from too small.
    const ScopedCLocale locale;
    // The copy gives strtold the terminating zero that a view lacks. For float, "1e50" is clamped
    // to the largest float and marked out of range; "1e-50" passes the clamp unchanged, becomes 0
    // in the cast and counts as in range.
    const long double exact = std::strtold(std::string(text.data(), end).c_str(), nullptr);
    const long double largest = std::numeric_limits<Number>::max();
    const long double nearest = std::clamp(exact, -largest, largest);
    return Reading<Number>{static_cast<Number>(nearest), end, nearest == exact};
}

template <class Number>
std::optional<Reading<Number>> Read(std::string_view text)
{
    text = TrimLeft(text);
    // from_chars takes no plus sign. One is dropped here, but "+-5" keeps its own and is therefore
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return ReadDigits<Number>(text);
}

} // namespace

template <class Number>
std::optional<Number> TakeNumber(std::string_view& text)
{
    const auto reading = Read<Number>(text);
    if (!reading)
        return std::nullopt;
    // The end points into the caller's text, so the white space and plus sign go too: " +12,7"
    // becomes ",7".
    text.remove_prefix(static_cast<std::size_t>(reading->end - text.data()));
    return reading->value;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    text = TrimRight(text);
    const auto reading = Read<Number>(text);
    if (!reading || !reading->isInRange || reading->end != text.data() + text.size())
        return std::nullopt;
    return reading->value;
}

// The template bodies are in this file, so another number type needs a line here before it links.
#define INSTANTIATE_FOR(Number)                                                                                        \
    template std::optional<Number> TakeNumber<Number>(std::string_view&);                                              \
    template std::optional<Number> ParseNumber<Number>(std::string_view)

INSTANTIATE_FOR(int);
INSTANTIATE_FOR(unsigned);
INSTANTIATE_FOR(long);
INSTANTIATE_FOR(unsigned long);
INSTANTIATE_FOR(long long);
INSTANTIATE_FOR(unsigned long long);
INSTANTIATE_FOR(float);
INSTANTIATE_FOR(double);

int ToInt(std::string_view text)
{
    return TakeNumber<int>(text).value_or(0);
}

float ToFloat(std::string_view text)
{
    return TakeNumber<float>(text).value_or(0.0f);
}

double ToDouble(std::string_view text)
{
    return TakeNumber<double>(text).value_or(0.0);
}

} // namespace os

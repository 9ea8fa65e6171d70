#include "TBFWEditorLib/dialogs/FWDialogNumbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

namespace {

constexpr bool IsBlank(char16_t character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

/// The ASCII run that may hold the number, after the blanks and without a leading '+'; other characters end it.
std::string NumberPart(std::u16string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    if (start < text.size() && text[start] == u'+')
        ++start;
    std::string part;
    for (std::size_t i = start; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i)
        part += static_cast<char>(text[i]);
    return part;
}

} // namespace

int FWReadInt(std::u16string_view text)
{
    const std::string part = NumberPart(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error == std::errc::result_out_of_range)
        return part.starts_with('-') ? INT_MIN : INT_MAX;
    if (error != std::errc())
        return 0;
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

float FWReadFloat(std::u16string_view text)
{
    const std::string part = NumberPart(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Too small a number reads as 0 as well, as "%f" gives it.
    if (error != std::errc() || !std::isfinite(value))
        return 0.0f;
    return value;
}

#include "foundation/record/TextLine.h"

#include "foundation/log/VAssert.h"
#include "foundation/record/ValueAccess.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"
#include "platform/os/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>

namespace record_detail {
namespace {

using Kind = RecordValue::Kind;

constexpr int kHexadecimal = 16;

bool IsBlank(char character)
{
    return static_cast<unsigned char>(character) <= ' ';
}

std::size_t ConversionsOf(const RecordValue& value)
{
    return value.IsString() ? 1 : value.count;
}

/// Walks a pattern and its values side by side, and hands each piece to `literal(character)` or to
/// `convert(letter, value, index)`, until one of them is false. A pattern that does not fit its values is a fault
/// of the program, whatever the file holds.
template <class Literal, class Convert>
bool WalkPattern(std::string_view pattern, std::span<const RecordValue> values, Literal literal, Convert convert)
{
    const auto copyLiterals = [&] {
        while (!pattern.empty() && (pattern.front() != '%' || pattern.starts_with("%%"))) {
            if (!literal(pattern.front()))
                return false;
            pattern.remove_prefix(pattern.front() == '%' ? 2 : 1);
        }
        return true;
    };
    for (const RecordValue& value : values) {
        const std::string_view letters = value.IsString() ? "sr" : "duxf";
        for (std::size_t i = 0; i < ConversionsOf(value); ++i) {
            if (!copyLiterals())
                return false;
            V_ASSERT(pattern.size() >= 2 && letters.find(pattern[1]) != std::string_view::npos);
            if (!convert(pattern[1], value, i))
                return false;
            pattern.remove_prefix(2);
        }
    }
    const bool bRestMatches = copyLiterals();
    V_ASSERT(!bRestMatches || pattern.empty());
    return bRestMatches || !values.empty();
}

std::optional<std::int64_t> TakeHexadecimal(std::string_view& line)
{
    line = os::TrimLeft(line);
    if (os::StartsWithNoCase(line, "0x"))
        line.remove_prefix(2);
    std::uint64_t number = 0;
    const auto [pEnd, error] = std::from_chars(line.data(), line.data() + line.size(), number, kHexadecimal);
    if (error != std::errc())
        return std::nullopt;
    line.remove_prefix(static_cast<std::size_t>(pEnd - line.data()));
    return static_cast<std::int64_t>(number);
}

std::optional<AnyNumber> TakeNumber(std::string_view& line, char letter, RecordValue::Type type)
{
    if (letter == 'x')
        return TakeHexadecimal(line);
    if (letter != 'f')
        return os::TakeNumber<std::int64_t>(line);
    if (type.size == sizeof(double))
        return os::TakeNumber<double>(line);
    // Parsed as a float, since rounding twice can miss the nearest one.
    return std::optional<double>(os::TakeNumber<float>(line));
}

std::string_view TakeString(std::string_view& line, char letter)
{
    if (letter == 's')
        line = os::TrimLeft(line);
    const std::string_view text(line.begin(), letter == 's' ? std::ranges::find_if(line, IsBlank) : line.end());
    line.remove_prefix(text.size());
    return text;
}

std::string PrintNumber(AnyNumber number, char letter, RecordValue::Type type)
{
    if (letter == 'f')
        return os::Format("%f", ToReal(number));
    const std::int64_t integer = ToInteger(number);
    const bool bWide = type.size > sizeof(std::int32_t);
    if (letter == 'd')
        return std::to_string(bWide ? integer : static_cast<std::int32_t>(integer));
    const std::uint64_t bits = bWide ? static_cast<std::uint64_t>(integer) : static_cast<std::uint32_t>(integer);
    return letter == 'x' ? os::Format("%" PRIx64, bits) : std::to_string(bits);
}

} // namespace

bool ScanPattern(std::string_view line, std::string_view pattern, std::span<const RecordValue> values)
{
    const auto match = [&line](char character) {
        if (IsBlank(character))
            line = os::TrimLeft(line);
        else if (line.starts_with(character))
            line.remove_prefix(1);
        else
            return false;
        return true;
    };
    const auto scan = [&line](char letter, const RecordValue& value, std::size_t index) {
        if (value.IsString()) {
            SetString(value, TakeString(line, letter));
            return true;
        }
        const std::optional<AnyNumber> number = TakeNumber(line, letter, value.memory);
        if (number)
            SetNumber(value, index, *number);
        return number.has_value();
    };
    return WalkPattern(pattern, values, match, scan);
}

std::string PrintPattern(std::string_view pattern, std::span<const RecordValue> values)
{
    std::string line;
    const auto copy = [&line](char character) {
        line += character;
        return true;
    };
    const auto print = [&line](char letter, const RecordValue& value, std::size_t index) {
        if (value.IsString())
            line += GetString(value);
        else
            line += PrintNumber(GetNumber(value, index), letter, value.memory);
        return true;
    };
    WalkPattern(pattern, values, copy, print);
    return line;
}

std::string KeyPattern(std::string_view key, std::span<const RecordValue> values)
{
    std::string pattern(key);
    if (!key.empty())
        pattern += ": ";
    std::string_view separator;
    for (const RecordValue& value : values) {
        const std::string_view conversion = value.IsString() ? "%s" : value.memory.kind == Kind::Real ? "%f" : "%d";
        for (std::size_t i = 0; i < ConversionsOf(value); ++i) {
            pattern.append(separator).append(conversion);
            separator = ", ";
        }
    }
    return pattern;
}

} // namespace record_detail

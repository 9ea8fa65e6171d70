#pragma once

#include "foundation/record/RecordValue.h"

#include <initializer_list>
#include <string_view>

// One pattern both parses and prints a line, as scanf's and printf's would, but type-safe and in any locale.
//
//   %d  an integer, enum or flag; 32 unsigned bits print as signed     %u  the same, printed unsigned
//   %x  the same in hexadecimal                                        %f  a real, printed with six decimals
//   %s  a string that ends at the first blank                          %r  a string that takes the rest of the line
//   %%  a percent sign
//
// Each conversion takes one number, so a vector takes three. When parsing, a blank in the pattern stands for any
// white space or none, what follows the last conversion is ignored, and the values before a mismatch are kept.

namespace record_detail {

bool ScanPattern(std::string_view line, std::string_view pattern, std::span<const RecordValue> values);
std::string PrintPattern(std::string_view pattern, std::span<const RecordValue> values);
/// The pattern of the line "key: a, b, c", or of "a, b, c" for an empty key.
std::string KeyPattern(std::string_view key, std::span<const RecordValue> values);

} // namespace record_detail

/// True when every value was found.
template <class... Values>
bool ScanLine(std::string_view line, std::string_view pattern, Values&&... values)
{
    const std::initializer_list<RecordValue> list = {record_detail::Describe(static_cast<Values&&>(values))...};
    return record_detail::ScanPattern(line, pattern, list);
}

template <class... Values>
std::string PrintLine(std::string_view pattern, const Values&... values)
{
    const std::initializer_list<RecordValue> list = {record_detail::Describe(values)...};
    return record_detail::PrintPattern(pattern, list);
}

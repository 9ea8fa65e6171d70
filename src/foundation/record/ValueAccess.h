#pragma once

#include "foundation/record/RecordValue.h"

#include <variant>

// What the binary and the text form share: getting at the numbers and strings behind a `RecordValue`.
namespace record_detail {

using AnyNumber = std::variant<std::int64_t, double>;

AnyNumber LoadNumber(RecordValue::Type type, const void* pSource);
/// An integer keeps its low bytes, and whatever is not zero is true.
void StoreNumber(RecordValue::Type type, void* pTarget, AnyNumber number);
std::int64_t ToInteger(AnyNumber number);
double ToReal(AnyNumber number);

// The setters leave a constant alone.
AnyNumber GetNumber(const RecordValue& value, std::size_t index);
void SetNumber(const RecordValue& value, std::size_t index, AnyNumber number);
std::string_view GetString(const RecordValue& value);
/// Cuts the text, between characters, to what the value can hold.
void SetString(const RecordValue& value, std::string_view text);

} // namespace record_detail

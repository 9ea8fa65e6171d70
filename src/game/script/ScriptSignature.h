#pragma once

#include "LuaWrapper/values/CScriptValue.h"

#include <algorithm>
#include <string_view>

/// Whether the values are exactly those of the signature, which has a letter for each: n for a number, s for a string,
/// b for a boolean.
inline bool MatchesSignature(const vector<CScriptValue>& values, std::string_view signature)
{
    using Type = CScriptValue::Type;
    return std::equal(
        values.begin(), values.end(), signature.begin(), signature.end(), [](const CScriptValue& value, char letter) {
            return value.GetType() == (letter == 'n' ? Type::Number : letter == 's' ? Type::String : Type::Boolean);
        });
}

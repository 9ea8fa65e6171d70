/*
 * Each function serves reading and writing alike, sizing the string before the record fills it or
 * takes its bytes.
 */
#include "LuaWrapper/debugger/WideFields.h"

#include "foundation/record/Record.h"

namespace {

void Characters(Record& record, std::u16string& text, std::size_t length)
{
    text.resize(length);
    record.Bytes(text.data(), length * sizeof(char16_t));
}

} // namespace

void FixedWideField(Record& record, std::u16string& text, std::size_t length)
{
    // Resizing a copy leaves the caller's text whole when writing.
    std::u16string field = text;
    Characters(record, field, length);
    // Reading stops at the first zero: "ab" in a field of 4 comes back as 2 characters.
    if (record.IsReading())
        text = field.c_str();
}

void CountedWideField(Record& record, std::u16string& text)
{
    const std::size_t bytes = record.Count({}, text.size() * sizeof(char16_t));
    if (record.Check(bytes % sizeof(char16_t) == 0))
        Characters(record, text, bytes / sizeof(char16_t));
}

void TrailingWideField(Record& record, std::u16string& text)
{
    // When reading, 7 bytes left give 3 characters, and the odd byte stays unread.
    Characters(record, text, record.IsReading() ? record.BytesLeft() / sizeof(char16_t) : text.size());
}

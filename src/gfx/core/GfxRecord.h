#pragma once

#include "foundation/record/Record.h"

/// Transfers the count of a list in an effect file. One that is negative or does not parse means none, unless the file
/// ends with that broken line: then it was cut short.
inline std::size_t GfxCountField(Record& record, std::string_view key, std::size_t size, std::size_t itemBytes = 1)
{
    int count = record.IsWriting() ? static_cast<int>(size) : 0;
    const bool bParsed = record.Field(key, count);
    if (record.IsWriting())
        return size;
    const bool bHasItems = record.Check(bParsed || !record.AtEnd(), "cut short") && count > 0;
    return bHasItems && record.CheckCount(count, itemBytes) ? static_cast<std::size_t>(count) : 0;
}

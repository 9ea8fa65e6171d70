#pragma once

#include "foundation/record/Record.h"

/// A count and that many values, for an array of fixed size. A reader drops those that find no room.
template <class T, std::size_t N>
void FixedListFields(Record& record, std::string_view countKey, std::string_view key, std::array<T, N>& values)
{
    const std::size_t count = record.CountOrNone(countKey, N);
    for (std::size_t i = 0; i < count && record.Ok(); ++i) {
        T dropped{};
        record.Field(key, i < N ? values[i] : dropped);
    }
}

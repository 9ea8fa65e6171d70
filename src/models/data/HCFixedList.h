#pragma once

#include "foundation/record/Record.h"

#include <array>
#include <vector>

/// A count and then the items, as `Record::List` has them, except that a negative count means none: the files of
/// composite models are written so, as effect files are.
template <class T, class... Function>
bool ListOrNone(Record& record, std::string_view countKey, std::vector<T>& items, Function&&... fields)
{
    const std::size_t count = record.CountOrNone(countKey, items.size());
    return record.Items(items, static_cast<std::int64_t>(count), static_cast<Function&&>(fields)...);
}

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

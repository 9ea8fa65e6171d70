#pragma once

#include "foundation/record/Record.h"

#include <algorithm>
#include <array>
#include <vector>

/// A count in which a negative number means none: the files of composite models are written so, as effect files are.
/// A text file that ends early reads its missing lines as lines that do not match, so there a count is cut to the
/// items that the rest of the file could hold: more would only be made of lines that are not there.
inline std::size_t ItemCount(Record& record, std::string_view key, std::size_t count = 0)
{
    if (record.IsWriting() || record.IsBinary())
        return record.CountOrNone(key, count);
    std::int32_t found = 0;
    record.Field(key, found);
    return std::min(static_cast<std::size_t>(std::max(found, 0)), record.BytesLeft());
}

/// A count and then the items, as `Record::List` has them, but with the count of `ItemCount`.
template <class T, class... Function>
bool ListOrNone(Record& record, std::string_view countKey, std::vector<T>& items, Function&&... fields)
{
    const std::size_t count = ItemCount(record, countKey, items.size());
    return record.Items(items, static_cast<std::int64_t>(count), static_cast<Function&&>(fields)...);
}

/// A count and that many values, for an array of fixed size. A reader drops those that find no room.
template <class T, std::size_t N>
void FixedListFields(Record& record, std::string_view countKey, std::string_view key, std::array<T, N>& values)
{
    const std::size_t count = ItemCount(record, countKey, N);
    for (std::size_t i = 0; i < count && record.Ok(); ++i) {
        T dropped{};
        record.Field(key, i < N ? values[i] : dropped);
    }
}

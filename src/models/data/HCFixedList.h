#pragma once

#include "models/data/HCItems.h"

#include <array>
#include <vector>

/// A count and then the items, each through `fields(item)`, or through its own `Fields` when no function is given. A
/// reader replaces the vector's content, holds only what the file holds (see `HCItems`), and empties the vector when
/// the record fails.
template <class T, class... Function>
bool ListOrNone(Record& record, std::string_view countKey, std::vector<T>& items, Function&&... fields)
{
    static_assert(sizeof...(Function) <= 1);
    const HCItems walk(record, countKey, items.size());
    if (record.IsReading())
        items.clear();
    for (const std::size_t i : walk) {
        T& item = record.IsReading() ? items.emplace_back() : items[i];
        if constexpr (sizeof...(Function) == 0)
            item.Fields(record);
        else
            (fields(item), ...);
    }
    if (record.IsReading() && !record.Ok())
        items.clear();
    return record.Ok();
}

/// A count and that many values, for an array of fixed size. A reader drops those that find no room.
template <class T, std::size_t N>
void FixedListFields(Record& record, std::string_view countKey, std::string_view key, std::array<T, N>& values)
{
    for (const std::size_t i : HCItems(record, countKey, N)) {
        T dropped{};
        record.Field(key, i < N ? values[i] : dropped);
    }
}

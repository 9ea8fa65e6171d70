#pragma once

#include "foundation/record/Record.h"

#include <cstdint>
#include <iterator>

/// The items that a count in a ".hcm" file announces, walked as far as the file holds them:
///
///     for ([[maybe_unused]] std::size_t i : HCItems(record, "RankCount"))
///         ReadOneRank(record);
///
/// A negative count means none: the files are written so, as effect files are. A text file reads the lines past its
/// end as empty ones, so that whatever it lacks keeps its default; an item made of nothing but those would hold
/// nothing, and a count may promise two billion of them. So in a text file the walk ends with its lines, whatever the
/// count says: what an item has before the end is kept, and no item begins after it. A binary file must hold every
/// item that it counts, and its record fails where it does not. A writer walks all of its items.
class HCItems {
public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = std::size_t;

        std::size_t operator*() const { return m_index; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return !m_pItems->Holds(m_index); }

    private:
        friend class HCItems;
        explicit Iterator(const HCItems& items) : m_pItems(&items) {}

        const HCItems* m_pItems;
        std::size_t m_index = 0;
    };

    /// Reads the count from its line, or writes `count` there.
    HCItems(Record& record, std::string_view key, std::size_t count = 0);
    /// A count that the caller has read, or knows without a line.
    HCItems(Record& record, std::int64_t count);
    /// A list that the file does not have.
    static HCItems None(Record& record) { return {record, std::int64_t{0}}; }

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// Whether the item of this index is one to read or write.
    bool Holds(std::size_t index) const;

private:
    Record& m_record;
    std::size_t m_count = 0;
    /// A reader of text, whose items end with the file's lines.
    bool m_bEndsWithLines;
};

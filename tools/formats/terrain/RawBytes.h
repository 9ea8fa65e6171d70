#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <string>
#include <vector>

inline std::int32_t Count(const auto& items)
{
    return static_cast<std::int32_t>(items.size());
}

inline std::array<char, 4> Tag(const char (&text)[5])
{
    return {text[0], text[1], text[2], text[3]};
}

/// The bytes of a file that holds tables of offsets into itself.
class RawBytes : public std::vector<std::uint8_t> {
public:
    /// The next word of a table that is filled in later.
    struct Slot {
        std::size_t position;
    };

    template <class... Values>
    explicit RawBytes(const Values&... values)
    {
        (PutOne(values), ...);
    }

    /// Numbers and vectors as they lie in memory, strings behind their length, other ranges item by item.
    template <class... Values>
    RawBytes& Put(const Values&... values)
    {
        (PutOne(values), ...);
        return *this;
    }

    Slot Reserve(std::size_t words)
    {
        const Slot first{size()};
        resize(size() + words * sizeof(std::int32_t));
        return first;
    }

    RawBytes& Fill(Slot& slot, std::int32_t value)
    {
        std::memcpy(data() + slot.position, &value, sizeof value);
        slot.position += sizeof value;
        return *this;
    }

    RawBytes& PointHere(Slot& slot) { return Fill(slot, Count(*this)); }

private:
    template <class T>
    void PutOne(const T& value)
    {
        if constexpr (std::is_same_v<T, std::string>)
            PutOne(Count(value));
        if constexpr (std::ranges::range<T>) {
            for (const auto& item : value)
                PutOne(item);
        } else {
            resize(size() + sizeof value);
            std::memcpy(data() + size() - sizeof value, &value, sizeof value);
        }
    }
};

#pragma once

#include "platform/os/Descriptor.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace os {

/// Appends a text to the name of every shared object opened from now on, so that tests can run side by side.
void SetSharedNameSuffix(std::string_view suffix);

/// A named block that the processes of one user share. It lasts while any of them has it open: the first to open it
/// finds it new, also when a crash has left an old one behind.
class SharedMemory {
public:
    SharedMemory() = default;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;
    ~SharedMemory() { Close(); }

    /// Creates the block or joins it. A new one starts with `initial`, then zeros. Refuses a block that is too small,
    /// that belongs to another user, or that other users can reach.
    bool Open(std::string_view name, std::size_t size, std::span<const std::uint8_t> initial = {});
    bool Map();
    void Close();

    /// Whether Open made the block.
    bool IsCreator() const { return m_bCreator; }

    /// Empty until Map.
    std::span<std::uint8_t> Bytes() const { return m_view; }

    /// Whether a living process has the block open.
    static bool IsInUse(std::string_view name);

private:
    Descriptor m_object;
    std::string m_strSystemName;
    std::size_t m_nSize = 0;
    std::span<std::uint8_t> m_view;
    bool m_bCreator = false;
};

} // namespace os

/*
 * Copies bytes into a buffer through its own lock.
 */
#include "platform/gpu/Buffer.h"

#include <algorithm>

namespace gpu {

bool Buffer::Write(std::span<const std::byte> bytes, std::size_t offset)
{
    // A size of 0 would make Lock open everything after the offset.
    if (bytes.empty())
        return true;

    const std::span<std::byte> locked = Lock(offset, bytes.size());
    if (locked.empty())
        return false;
    std::ranges::copy(bytes, locked.begin());
    return Unlock();
}

} // namespace gpu

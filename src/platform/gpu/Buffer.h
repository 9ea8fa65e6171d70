#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace gpu {

/// A static buffer is written seldom, a dynamic one every frame. It is only a hint.
enum class BufferUsage { Static, Dynamic };

enum class IndexFormat { Bits16, Bits32 };

/// Vertices or indices. The bytes live in memory, start as zero and go to the card when a draw needs them, so any
/// thread may create, fill and drop a buffer. It survives resets, and may outlive its device.
class Buffer : public std::enable_shared_from_this<Buffer> {
public:
    virtual ~Buffer() = default;

    virtual std::size_t GetSize() const = 0;

    /// Opens `size` bytes, or with 0 all that follow `offset`, for reading and writing. Bytes that are not written
    /// stay, and draws already issued keep the old ones. Empty when the range is not inside the buffer.
    virtual std::span<std::byte> Lock(std::size_t offset = 0, std::size_t size = 0) = 0;

    /// False when it is not locked.
    virtual bool Unlock() = 0;

    /// Locks, copies and unlocks.
    bool Write(std::span<const std::byte> bytes, std::size_t offset = 0);
};

using BufferPtr = std::shared_ptr<Buffer>;

} // namespace gpu

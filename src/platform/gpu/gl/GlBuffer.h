#pragma once

#include "platform/gpu/Buffer.h"
#include "platform/gpu/gl/ResourceHub.h"

#include <optional>
#include <thread>

namespace gpu {

/// A vertex or index buffer: its bytes are kept in memory, where locks change them, and reach the card's copy only
/// when it is drawn with.
class GlBuffer final : public Buffer {
public:
    /// Without `indexFormat` it holds vertices.
    GlBuffer(std::shared_ptr<ResourceHub> hub, std::size_t size, BufferUsage usage,
             std::optional<IndexFormat> indexFormat);
    ~GlBuffer() override;

    std::size_t GetSize() const override { return m_aBytes.size(); }
    std::span<std::byte> Lock(std::size_t offset, std::size_t size) override;
    bool Unlock() override;

    bool BelongsTo(const ResourceHub& hub) const { return m_pHub.get() == &hub; }
    std::optional<IndexFormat> GetIndexFormat() const { return m_indexFormat; }

    /// A span of bytes, from `begin` up to `end`.
    struct Range {
        std::size_t begin = 0, end = 0;
    };

    /// Brings the card's copy of the bytes that a draw reads up to date, and gives its name. A stream that is
    /// rewritten whole and drawn in part sends only that part; the rest waits for a draw that reads it.
    unsigned Prepare(Range read)
    {
        if (m_bStale)
            Upload(read);
        return m_name;
    }
    unsigned Prepare() { return Prepare({0, GetSize()}); }

    /// The vertices, from the lowest to one past the highest, that `count` 16- or 32-bit indices from `first` name;
    /// all of them while another thread writes the indices.
    Range IndexedVertices(std::size_t first, std::size_t count);

private:
    void NoteChange(Range range);
    void Upload(Range read);
    void BindForTransfer() const;
    void CreateStorage();

    // These need m_mutex.
    /// Whether another thread holds a lock, and so may be halfway through writing the bytes.
    bool IsLockedElsewhere() const;
    void SendChanges(Range read);

    const std::shared_ptr<ResourceHub> m_pHub;
    const BufferUsage m_usage;
    const std::optional<IndexFormat> m_indexFormat;
    std::vector<std::byte> m_aBytes;
    unsigned m_name = 0;
    std::atomic<bool> m_bStale = true;

    std::mutex m_mutex; ///< guards what follows
    std::vector<Range> m_aLocks;
    std::thread::id m_locker;
    std::vector<Range> m_aChanges; ///< apart from each other, and not yet on the card
};

} // namespace gpu

#pragma once

#include "platform/physics/NxUserAllocator.h"
#include "platform/physics/objects/NxObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace physics {

/// Bulk data that shapes and cloths of any scene share. It cannot be released while one of them uses it.
class NxResource : public NxObject {
public:
    /// Counts one reference for as long as it lives.
    class Use {
    public:
        explicit Use(NxResource* resource) : m_pResource(resource)
        {
            if (resource)
                ++resource->m_nReferences;
        }

    private:
        struct Drop {
            void operator()(NxResource* resource) const { --resource->m_nReferences; }
        };
        std::unique_ptr<NxResource, Drop> m_pResource;
    };

    /// Its bytes are empty when the allocator has no room for them.
    NxResource(NxObjectKind kind, NxUserAllocator& allocator, std::size_t size) : NxObject(kind), m_Allocator(allocator)
    {
        if (void* memory = allocator.malloc(size, NxMemoryType::Persistent))
            m_aBytes = {static_cast<std::uint8_t*>(memory), size};
    }

    ~NxResource() override { m_Allocator.free(m_aBytes.data()); }

    std::uint32_t getReferenceCount() const { return m_nReferences; }
    std::span<std::uint8_t> getBytes() const { return m_aBytes; }

private:
    NxUserAllocator& m_Allocator;
    std::span<std::uint8_t> m_aBytes;
    std::atomic<std::uint32_t> m_nReferences = 0;
};

} // namespace physics

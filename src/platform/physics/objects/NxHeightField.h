#pragma once

#include "platform/physics/desc/NxShapeDesc.h"
#include "platform/physics/objects/NxResource.h"

#include <memory>

namespace physics {

/// A grid of heights, with its own copy of the samples.
class NxHeightField final : public NxResource {
public:
    static constexpr NxObjectKind kKind = NxObjectKind::HeightField;

    NxHeightField(NxUserAllocator& allocator, const NxHeightFieldDesc& desc)
        : NxResource(kKind, allocator, desc.samples.size_bytes()), m_Desc(desc)
    {
        const std::span<NxHeightFieldSample> cells = getCells();
        std::uninitialized_copy_n(desc.samples.begin(), cells.size(), cells.begin());
        m_Desc.samples = cells;
    }

    const NxHeightFieldDesc& getDesc() const { return m_Desc; }
    std::uint32_t getNbRows() const { return m_Desc.rows; }
    std::uint32_t getNbColumns() const { return m_Desc.columns; }

    /// Row by row; they may be changed in place.
    std::span<NxHeightFieldSample> getCells() const
    {
        return {reinterpret_cast<NxHeightFieldSample*>(getBytes().data()),
                getBytes().size() / sizeof(NxHeightFieldSample)};
    }

private:
    NxHeightFieldDesc m_Desc;
};

} // namespace physics

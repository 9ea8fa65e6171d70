#pragma once

#include "platform/physics/desc/NxClothDesc.h"
#include "platform/physics/objects/NxShape.h"

#include <vector>

namespace physics {

/// A cloth. Having no geometry, it takes every attachment to hold all its vertices.
class NxCloth final : public NxDescribedObject<NxObjectKind::Cloth, NxClothDesc>,
                      public NxFilterable,
                      public NxSleeper,
                      public NxForceFieldReceiver {
public:
    struct Attachment {
        const NxShape* shape = nullptr; ///< null stands for whatever the cloth touches
        std::uint32_t flags = 0;
    };

    explicit NxCloth(const NxClothDesc& desc);

    /// A point at the cloth's pose.
    NxBounds3 getWorldBounds() const { return {m_Desc.globalPose.t, m_Desc.globalPose.t}; }
    /// The vertex capacity of its receive buffers.
    std::uint32_t getNumberOfParticles() const { return static_cast<std::uint32_t>(m_Desc.meshData.positions.size()); }

    void attachToShape(const NxShape* shape, std::uint32_t flags);
    void attachToCollidingShapes(std::uint32_t flags) { attachToShape(nullptr, flags); }
    /// The attachments end when the last vertex is freed.
    void freeVertex(std::uint32_t vertex);

    bool isVertexAttached(std::uint32_t vertex) const { return vertex < m_aAttached.size() && m_aAttached[vertex]; }
    std::span<const Attachment> getAttachments() const { return m_aAttachments; }

private:
    NxResource::Use m_MeshUse;
    std::vector<Attachment> m_aAttachments;
    std::vector<bool> m_aAttached;
    std::uint32_t m_nAttached = 0;
};

} // namespace physics

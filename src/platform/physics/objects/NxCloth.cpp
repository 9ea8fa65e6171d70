/*
 * Tracks which vertices a cloth's attachments still hold, keeping m_nAttached equal to the number
 * of true entries in m_aAttached.
 */
#include "platform/physics/objects/NxCloth.h"

namespace physics {

NxCloth::NxCloth(const NxClothDesc& desc) : NxDescribedObject(desc), m_MeshUse(desc.clothMesh)
{
    setForceFieldMaterial(desc.parameters.forceFieldMaterial);
}

void NxCloth::attachToShape(const NxShape* shape, std::uint32_t flags)
{
    m_aAttachments.push_back({shape, flags});
    // A new attachment holds every vertex again, including those freed before.
    m_nAttached = getNumberOfParticles();
    m_aAttached.assign(m_nAttached, true);
}

void NxCloth::freeVertex(std::uint32_t vertex)
{
    // Keeps an out-of-range or already freed vertex from lowering the count.
    if (!isVertexAttached(vertex))
        return;
    m_aAttached[vertex] = false;
    if (--m_nAttached == 0)
        m_aAttachments.clear();
}

} // namespace physics

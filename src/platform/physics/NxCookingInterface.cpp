/*
 * Copies the rest of one stream to another byte for byte, and records the scale only once both the
 * read and the store have succeeded.
 */
#include "platform/physics/NxCookingInterface.h"

#include "platform/physics/NxStream.h"

namespace physics {

bool NxCookingInterface::scaleCookedConvexMesh(NxStream& source, float scale, NxStream& destination)
{
    if (!m_bOpen)
        return false;
    std::vector<std::uint8_t> cooked(source.bytesLeft());
    source.readBuffer(cooked.data(), cooked.size());
    if (source.failed() || destination.storeBuffer(cooked.data(), cooked.size()).failed())
        return false;
    m_aAppliedScales.push_back(scale);
    return true;
}

} // namespace physics

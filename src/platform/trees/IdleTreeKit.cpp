/*
 * Stores the latest camera for the getters and computes nothing from it.
 */
#include "platform/trees/IdleTreeKit.h"

namespace trees {

void IdleKit::SetCamera(const Vector& position, const Vector& direction)
{
    m_position = position;
    m_direction = direction;
}

} // namespace trees

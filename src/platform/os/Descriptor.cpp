/*
 * Empties the object before closing its number, so repeated calls do nothing.
 */
#include "platform/os/Descriptor.h"

#include <unistd.h>

namespace os {

void Descriptor::Close()
{
    if (IsOpen())
        close(std::exchange(m_iNumber, kNone));
}

} // namespace os

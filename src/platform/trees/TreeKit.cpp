/*
 * Gives every caller the same IdleKit, built on the first call.
 */
#include "platform/trees/TreeKit.h"

#include "platform/trees/IdleTreeKit.h"

namespace trees {

Kit& GetKit()
{
    static IdleKit kit;
    return kit;
}

} // namespace trees

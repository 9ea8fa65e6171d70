/*
 * Packs a critter group into bytes in a fixed order of fields, with the model path last.
 */
#include "formats/scene/critters/CritterWriter.h"

#include "formats/terrain/RawBytes.h"

namespace {

constexpr std::uint32_t kFirstVersionWithRoute = 5;

} // namespace

std::vector<std::uint8_t> EncodeCritterGroup(const CritterGroupDesc& desc, std::uint32_t sceneVersion)
{
    RawBytes out(desc.iKind, desc.vCenter, desc.fRadius, desc.iCount, desc.iBehaviour);
    // Up to version 4 the model path follows the behaviour directly; these eight bytes would
    // displace it.
    if (sceneVersion >= kFirstVersionWithRoute)
        out.Put(desc.iRouteID, desc.fReserved);
    out.Put(desc.strModel);
    return out;
}

/*
 * Writes a fixed head and then two lists, each behind its own count, so that an empty list still
 * leaves a zero.
 */
#include "formats/scene/world/GlobalWriter.h"

#include "formats/terrain/RawBytes.h"

std::vector<std::uint8_t> EncodeGlobal(const GlobalDesc& desc)
{
    RawBytes out(desc.dwMagic, desc.uVersion, Count(desc.aPlaces));
    for (const GlobalDesc::Place& place : desc.aPlaces)
        out.Put(place.vPos, place.vDir, place.vUp);
    out.Put(Count(desc.aEffects));
    // The names stand without a terminator.
    for (const std::string& name : desc.aEffects)
        out.Put(name);
    return out;
}

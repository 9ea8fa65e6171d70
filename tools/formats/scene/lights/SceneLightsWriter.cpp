/*
 * Packs a version, a light count and one record per light into bytes, deriving each light's box
 * from its position and reach.
 */
#include "formats/scene/lights/SceneLightsWriter.h"

#include "formats/terrain/RawBytes.h"

std::vector<std::uint8_t> EncodeSceneLights(const std::vector<SceneLightDesc>& lights, std::uint32_t version)
{
    RawBytes out(version, static_cast<std::uint32_t>(lights.size()));
    for (const SceneLightDesc& light : lights) {
        // The box: centre, half sizes, smallest and largest corner.
        out.Put(light.vPos, light.fRange, light.vAtten, light.colAmbient, light.colDiffuse);
        // Position (10, 0, 0) with reach (5, 5, 5) gives corners (5, -5, -5) and (15, 5, 5). The
        // range has no part in this box.
        out.Put(light.vPos, light.vReach, light.vPos - light.vReach, light.vPos + light.vReach);
        out.Put(light.dwFlags);
    }
    return out;
}

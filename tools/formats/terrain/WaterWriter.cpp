/*
 * Serialises a water area into bytes, field by field in a fixed order, with the version numbers
 * deciding which optional fields are present.
 */
#include "formats/terrain/WaterWriter.h"

#include "formats/terrain/RawBytes.h"

namespace {

constexpr std::uint32_t kSecondVersion = 0x10001000;
constexpr std::uint32_t kThirdVersion = 0x10002000;
constexpr std::uint32_t kFourthVersion = 0x10003000;

void PutWave(RawBytes& out, const WaterAreaDesc::Wave& wave)
{
    // The wave's own version, not the area's, decides whether the colours follow. Each colour is
    // repeated three times per point, so 4 points give 12 entries.
    out.Put(wave.uVersion, Count(wave.aPoints), wave.fWidth, Count(wave.aPoints), wave.aPoints);
    if (wave.uVersion >= kThirdVersion)
        out.Put(std::vector(3 * wave.aPoints.size(), wave.dayColor));
    if (wave.uVersion >= kFourthVersion)
        out.Put(std::vector(3 * wave.aPoints.size(), wave.nightColor));
}

} // namespace

std::vector<std::uint8_t> EncodeWaterArea(const WaterAreaDesc& desc)
{
    RawBytes out(desc.uVersion, desc.iID);
    if (desc.uVersion >= kSecondVersion)
        out.Put(kColorWhite);
    out.Put(desc.fHeight);
    if (desc.uVersion >= kThirdVersion)
        out.Put(0.0f);
    // The row count is derived: 6 cells at width 3 make 2 rows. iWidth must not be zero and should
    // divide the cell count evenly.
    out.Put(desc.iWidth, Count(desc.aCells) / desc.iWidth, desc.fCellSize, desc.vCentre);
    if (desc.uVersion >= kFourthVersion)
        out.Put(desc.bAlwaysSimple);
    out.Put(desc.aCells);

    if (desc.uVersion >= kSecondVersion) {
        out.Put(Count(desc.aWaves));
        for (const WaterAreaDesc::Wave& wave : desc.aWaves)
            PutWave(out, wave);
    }
    return out;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Bones named "DSB_<any>_<band>_<scale>" swell with the music: band 0, 1 or 2 picks low, middle or high
/// frequencies, and the scale how far the bone swells.
namespace music_bones {

struct Setting {
    int iFreq = 0; ///< as named; bands beyond 2 count as 2
    float fScale = 0;
};

/// Nothing for a bone whose name does not begin so.
std::optional<Setting> Parse(std::string_view name);

/// The frequency in Hz that the setting listens to.
float BandFrequency(int iFreq);

/// The bone's scale at that time, for the spectrum's magnitude at the band.
float Factor(int iFreq, float fScale, float fSpectrum, std::uint32_t dwTimeMs);

} // namespace music_bones

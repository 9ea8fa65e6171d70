/*
 * Converts packed colours to hue, saturation and value and back. The hue is a fraction of a turn,
 * worked on as six sectors of 60 degrees; alpha bypasses that arithmetic.
 */
#include "foundation/math/V3DColor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHueSectors = 6.0f;
constexpr float kDegreesPerSector = 60.0f;
constexpr float kDegreesPerTurn = 360.0f;

/// The hue in sectors from red, -1 to 5, of a colour that is not grey.
float HueSector(const V3DCOLORVALUE& c, float highest, float spread)
{
    if (c.r == highest)
        return (c.g - c.b) / spread;
    if (c.g == highest)
        return (c.b - c.r) / spread + 2.0f;
    return (c.r - c.g) / spread + 4.0f;
}

} // namespace

V3DCOLOR V3DHSVToRGB(const V3DCOLORVALUE& hsv)
{
    const auto [hue, saturation, value, alpha] = hsv;
    // Drops whole turns: hues of 1.25 and -0.75 both become 0.25, which is 1.5 sectors, so sector
    // 1 and halfway into it.
    const float turned = (hue - std::floor(hue)) * kHueSectors;
    const float sector = std::floor(turned);
    const float intoSector = turned - sector;

    // The half makes the truncated `high` round to the nearest: a value of 0.5 gives 128.
    const float level = value * kColorChannelMax + 0.5f;
    const int high = V3DClampChannel(level);
    const int low = V3DClampChannel(level * (1.0f - saturation));
    const int falling = V3DClampChannel(level * (1.0f - saturation * intoSector));
    const int rising = V3DClampChannel(level * (1.0f - saturation * (1.0f - intoSector)));
    const int a = V3DClampChannel(alpha * kColorChannelMax);

    // A tiny negative hue can round up to a full turn, sector 6, which the default treats like
    // sector 0.
    switch (V3DClampChannel(sector)) {
    case 1: return V3DPackARGB(a, falling, high, low);
    case 2: return V3DPackARGB(a, low, high, rising);
    case 3: return V3DPackARGB(a, low, falling, high);
    case 4: return V3DPackARGB(a, rising, low, high);
    case 5: return V3DPackARGB(a, high, low, falling);
    default: return V3DPackARGB(a, high, rising, low);
    }
}

V3DCOLORVALUE V3DRGBToHSV(V3DCOLOR color)
{
    const V3DCOLORVALUE c(color);
    const float highest = std::max({c.r, c.g, c.b});
    const float spread = highest - std::min({c.r, c.g, c.b});
    // Grey, black included, has no hue, and would divide by zero below.
    if (spread == 0.0f)
        return {0.0f, 0.0f, highest, c.a};

    float degrees = HueSector(c, highest, spread) * kDegreesPerSector;
    // Red with more blue than green lands below zero: (1, 0, 0.5) gives -30 degrees, so 330.
    if (degrees < 0.0f)
        degrees += kDegreesPerTurn;
    return {degrees * (1.0f / kDegreesPerTurn), spread / highest, highest, c.a};
}

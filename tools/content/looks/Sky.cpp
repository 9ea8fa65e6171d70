#include "content/looks/Sky.h"

#include "content/ContentSet.h"
#include "formats/engine/BmpWriter.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VScalar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int kSide = 256;
/// The colours of one sky, from the top down, and of its clouds.
struct Palette {
    V3DCOLORVALUE zenith;
    V3DCOLORVALUE horizon;
    V3DCOLORVALUE cloud;
    float cloudCover;
    float stars; ///< how many of the texels shine
};

constexpr Palette kClear = {V3DCOLORVALUE(0xFF3F7FD8u), V3DCOLORVALUE(0xFFD4E8F6u), V3DCOLORVALUE(0xFFFFFFFFu), 0.7f,
                            0};
constexpr Palette kNight = {V3DCOLORVALUE(0xFF050A24u), V3DCOLORVALUE(0xFF2A2458u), V3DCOLORVALUE(0xFF3A3C66u), 0.5f,
                            0.012f};

/// From 0 to 1. It repeats after one unit both ways: waves of whole frequencies, each bent by the ones before.
float Clouds(float x, float y)
{
    constexpr float kWaves[][2] = {{1, 1}, {2, -1}, {-1, 3}, {4, 3}, {5, -6}, {-9, 7}, {13, 11}, {17, -19}};
    float sum = 0;
    for (const auto& [across, down] : kWaves)
        sum += std::sin(kTwoPi * (across * x + down * y) + across + 2 * sum) / std::hypot(across, down);
    const float cover = std::clamp(sum - 0.2f, 0.0f, 1.0f);
    return cover * cover * (3 - 2 * cover);
}

/// A star here or none, the same on every run.
float Star(float u, float v, float share)
{
    const auto cell =
        static_cast<std::uint32_t>(u * 1024) * 73856093u ^ static_cast<std::uint32_t>(v * 1024) * 19349663u;
    const std::uint32_t hash = (cell ^ (cell >> 13)) * 0x5BD1E995u;
    const float draw = static_cast<float>((hash >> 8) & 0xFFFF) / 0xFFFF;
    return draw < share ? 0.4f + 0.6f * draw / share : 0;
}

V3DCOLORVALUE WithStars(const V3DCOLORVALUE& color, float star)
{
    return V3DLerp(color, V3DCOLORVALUE(1, 1, 1, 1), star);
}

template <class ColorAt>
image::Picture Paint(ColorAt colorAt)
{
    image::Picture picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            picture.At(x, y) = colorAt(x / (kSide - 1.0f), y / (kSide - 1.0f)).ToRGBA();
    }
    return picture;
}

/// Half of the circle, as two strips that meet at the horizon in the middle: the lower one is the first quarter and
/// upside down. Both run from right to left.
image::Picture Surround(const Palette& sky, int half)
{
    return Paint([&sky, half](float u, float v) {
        constexpr float kStripHeight = 0.45f;
        const float quarters = static_cast<float>(2 * half) + (v < 0.5f ? 2 : 1) - u;
        const float height = std::min(std::abs(v - 0.5f) / kStripHeight, 1.0f);
        const float cover = Clouds(quarters / 2, height * 1.5f) * std::sin(kPi * height);
        const float star = Star(u, v, sky.stars * height);
        return WithStars(
            V3DLerp(V3DLerp(sky.horizon, sky.zenith, std::sqrt(height)), sky.cloud, sky.cloudCover * cover),
            star * (1 - cover));
    });
}

image::Picture Roof(const Palette& sky)
{
    return Paint([&sky](float u, float v) {
        const float cover = Clouds(u, v);
        const V3DCOLORVALUE color = V3DLerp(sky.zenith, sky.cloud, 0.6f * sky.cloudCover / 0.7f * cover);
        return WithStars(color, Star(u, v, sky.stars) * (1 - cover));
    });
}

void AddSet(ContentSet& content, const std::string& folder, const Palette& sky)
{
    content.Add("Textures/Sky/" + folder + "/roof.bmp", EncodeBmp(Roof(sky)));
    content.Add("Textures/Sky/" + folder + "/01.bmp", EncodeBmp(Surround(sky, 0)));
    content.Add("Textures/Sky/" + folder + "/02.bmp", EncodeBmp(Surround(sky, 1)));
}

} // namespace

void AddSky(ContentSet& content)
{
    AddSet(content, "clear", kClear);
    AddSet(content, "night", kNight);
    content.Add("Textures/Sky/trans.tga", EncodeTga(Paint([](float u, float) { return V3DCOLORVALUE(1, 1, 1, u); })));
}

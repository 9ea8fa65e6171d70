#include "content/looks/Sky.h"

#include "content/ContentSet.h"
#include "formats/engine/BmpWriter.h"
#include "formats/engine/TgaWriter.h"
#include "foundation/math/V3DColor.h"
#include "foundation/math/VScalar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 256;
constexpr V3DCOLORVALUE kZenith(0xFF3F7FD8u);
constexpr V3DCOLORVALUE kHorizon(0xFFD4E8F6u);
constexpr V3DCOLORVALUE kCloud(0xFFFFFFFFu);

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
image::Picture Surround(int half)
{
    return Paint([half](float u, float v) {
        constexpr float kStripHeight = 0.45f;
        const float quarters = static_cast<float>(2 * half) + (v < 0.5f ? 2 : 1) - u;
        const float height = std::min(std::abs(v - 0.5f) / kStripHeight, 1.0f);
        const float cover = Clouds(quarters / 2, height * 1.5f) * std::sin(kPi * height);
        return V3DLerp(V3DLerp(kHorizon, kZenith, std::sqrt(height)), kCloud, 0.7f * cover);
    });
}

} // namespace

void AddSky(ContentSet& content)
{
    content.Add("Textures/Sky/clear/roof.bmp",
                EncodeBmp(Paint([](float u, float v) { return V3DLerp(kZenith, kCloud, 0.6f * Clouds(u, v)); })));
    content.Add("Textures/Sky/clear/01.bmp", EncodeBmp(Surround(0)));
    content.Add("Textures/Sky/clear/02.bmp", EncodeBmp(Surround(1)));
    content.Add("Textures/Sky/trans.tga", EncodeTga(Paint([](float u, float) { return V3DCOLORVALUE(1, 1, 1, u); })));
}

#pragma once

#include <cstdint>

/// A packed colour: 0xAARRGGBB.
using V3DCOLOR = std::uint32_t;

inline constexpr V3DCOLOR kColorWhite = 0xFFFFFFFF;
inline constexpr V3DCOLOR kColorBlack = 0xFF000000;
inline constexpr V3DCOLOR kColorAlphaMask = 0xFF000000;
inline constexpr V3DCOLOR kColorRGBMask = 0x00FFFFFF;
inline constexpr int kColorChannelMax = 255;

/// Packs the low 8 bits of each channel.
constexpr V3DCOLOR V3DPackARGB(int a, int r, int g, int b)
{
    const auto low = [](int channel) { return static_cast<V3DCOLOR>(channel) & 0xFF; };
    return low(a) << 24 | low(r) << 16 | low(g) << 8 | low(b);
}

constexpr int V3DColorAlpha(V3DCOLOR color)
{
    return static_cast<int>(color >> 24);
}

constexpr int V3DColorRed(V3DCOLOR color)
{
    return static_cast<int>(color >> 16 & 0xFF);
}

constexpr int V3DColorGreen(V3DCOLOR color)
{
    return static_cast<int>(color >> 8 & 0xFF);
}

constexpr int V3DColorBlue(V3DCOLOR color)
{
    return static_cast<int>(color & 0xFF);
}

constexpr V3DCOLOR V3DColorWithAlpha(V3DCOLOR color, int alpha)
{
    return (color & kColorRGBMask) | V3DPackARGB(alpha, 0, 0, 0);
}

/// Truncates a level to a channel byte, held within 0..255. Not-a-number gives 0.
constexpr int V3DClampChannel(float level)
{
    return level >= kColorChannelMax ? kColorChannelMax : level > 0.0f ? static_cast<int>(level) : 0;
}

/// Packs channels of 0..1. They are clamped and truncated, so 0.5 gives 127.
constexpr V3DCOLOR V3DColorRGBA(float r, float g, float b, float a)
{
    const auto toByte = [](float channel) { return V3DClampChannel(channel * kColorChannelMax); };
    return V3DPackARGB(toByte(a), toByte(r), toByte(g), toByte(b));
}

/// A colour in floats, 0..1 for each channel. Arithmetic treats alpha like the others and does not clamp.
struct V3DCOLORVALUE {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr float kByteToUnit = 0.003921569f;

    constexpr V3DCOLORVALUE() = default;
    constexpr V3DCOLORVALUE(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit V3DCOLORVALUE(V3DCOLOR color)
        : r(ToUnit(V3DColorRed(color))), g(ToUnit(V3DColorGreen(color))), b(ToUnit(V3DColorBlue(color))),
          a(ToUnit(V3DColorAlpha(color)))
    {
    }
    /// A lone float would silently be read as a packed colour.
    explicit V3DCOLORVALUE(float) = delete;

    constexpr void Set(float red, float green, float blue, float alpha) { *this = {red, green, blue, alpha}; }
    constexpr V3DCOLOR ToRGBA() const { return V3DColorRGBA(r, g, b, a); }

    constexpr V3DCOLORVALUE& operator+=(const V3DCOLORVALUE& c) { return *this = {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr V3DCOLORVALUE& operator-=(const V3DCOLORVALUE& c) { return *this = {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr V3DCOLORVALUE& operator*=(const V3DCOLORVALUE& c) { return *this = {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr V3DCOLORVALUE& operator*=(float s) { return *this = {r * s, g * s, b * s, a * s}; }

    friend constexpr V3DCOLORVALUE operator+(V3DCOLORVALUE left, const V3DCOLORVALUE& right) { return left += right; }
    friend constexpr V3DCOLORVALUE operator-(V3DCOLORVALUE left, const V3DCOLORVALUE& right) { return left -= right; }
    friend constexpr V3DCOLORVALUE operator*(V3DCOLORVALUE left, const V3DCOLORVALUE& right) { return left *= right; }
    friend constexpr V3DCOLORVALUE operator*(V3DCOLORVALUE color, float s) { return color *= s; }
    friend constexpr V3DCOLORVALUE operator*(float s, V3DCOLORVALUE color) { return color *= s; }
    friend constexpr bool operator==(const V3DCOLORVALUE&, const V3DCOLORVALUE&) = default;

private:
    static constexpr float ToUnit(int channel) { return static_cast<float>(channel) * kByteToUnit; }
};

constexpr V3DCOLORVALUE V3DColorValueFromRGBA(V3DCOLOR color)
{
    return V3DCOLORVALUE(color);
}

/// Packs a colour whose r, g and b hold hue, saturation and value, each 0..1.
V3DCOLOR V3DHSVToRGB(const V3DCOLORVALUE& hsv);

/// Hue (below 1), saturation and value in r, g and b; alpha in a.
V3DCOLORVALUE V3DRGBToHSV(V3DCOLOR color);

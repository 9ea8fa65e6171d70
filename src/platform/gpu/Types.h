#pragma once

#include "platform/image/PixelFormat.h"

#include <array>
#include <cstdint>

namespace gpu {

using image::PixelFormat;

/// 0xAARRGGBB.
using PackedColor = std::uint32_t;

using Vector4 = std::array<float, 4>;

/// For row vectors, stored row by row.
using Matrix = std::array<float, 16>;

inline constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Unpack(PackedColor color)
{
    const auto channel = [=](int shift) { return static_cast<float>(color >> shift & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

struct Size {
    int width = 0, height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

/// Pixels from the top-left corner; `right` and `bottom` lie just outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool LiesIn(int width, int height) const { return left >= 0 && top >= 0 && right <= width && bottom <= height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

enum class LightType : std::uint32_t { Point = 1, Spot = 2, Directional = 3 };

/// A light in world space. Files hold its 26 words in this order.
struct Light {
    LightType type = LightType::Directional;
    Color diffuse{1.0f, 1.0f, 1.0f, 0.0f};
    Color specular;
    Color ambient;
    Vector3 position;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    float theta = 0.0f; ///< the whole angle of a spot's bright inner cone, in radians
    float phi = 0.0f;   ///< and of its outer cone
};

struct Material {
    Color diffuse;
    Color ambient;
    Color specular;
    Color emissive;
    float power = 0.0f;

    friend bool operator==(const Material&, const Material&) = default;
};

enum class Primitive : std::uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

/// The bits of `Device::Clear`. There is no stencil plane, so its bit changes nothing.
inline constexpr std::uint32_t kClearTarget = 1;
inline constexpr std::uint32_t kClearDepth = 2;
inline constexpr std::uint32_t kClearStencil = 4;

inline constexpr int kMaxStages = 8;
inline constexpr int kMaxStreams = 8;
inline constexpr int kMaxActiveLights = 8;
inline constexpr int kMaxBlendMatrices = 256;
inline constexpr int kVertexConstantCount = 256;
inline constexpr int kPixelConstantCount = 8;
inline constexpr int kMaxTextureSize = 8192;
inline constexpr float kMaxPointSize = 256.0f;

} // namespace gpu

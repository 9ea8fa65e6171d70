#pragma once

#include "platform/gpu/Types.h"

#include <compare>
#include <vector>

namespace gpu {

struct ShaderLevel {
    int major = 0, minor = 0;

    friend auto operator<=>(const ShaderLevel&, const ShaderLevel&) = default;
};

/// What a device can do.
struct Caps {
    bool hardwareVertexProcessing = true;
    bool tableFog = true;
    ShaderLevel vertexShaderVersion{1, 1};
    ShaderLevel pixelShaderVersion{1, 4};
    int maxVertexShaderConstants = kVertexConstantCount;
    int maxTextureBlendStages = kMaxStages;
    int maxSimultaneousTextures = kMaxStages;
    int maxActiveLights = kMaxActiveLights;
    int maxUserClipPlanes = 1;
    int maxVertexBlendMatrixIndex = kMaxBlendMatrices - 1;
    std::uint32_t maxVertexIndex = 0xFFFFFFFF;

    friend bool operator==(const Caps&, const Caps&) = default;
};

struct DisplayMode {
    int width = 0, height = 0;
    int refreshRate = 0;
    PixelFormat format = PixelFormat::X8R8G8B8;

    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

/// What a texture is made for.
enum class Usage { Texture, RenderTarget, DepthStencil };

/// The graphics card and the screen behind a window. A test changes the fields to stand for a lesser machine.
struct Adapter {
    Caps caps;
    std::uint32_t vendorId = 0;
    std::uint32_t deviceId = 0;
    DisplayMode desktop{1920, 1080, 60};
    std::vector<PixelFormat> refusedFormats; ///< beyond those that no device has

    /// The usual screen sizes up to the desktop's, each in 16 and in 32 bits.
    std::vector<DisplayMode> ListModes() const;

    bool SupportsFormat(Usage usage, PixelFormat format) const;
    bool SupportsBackBuffer(PixelFormat display, PixelFormat backBuffer) const;
    bool SupportsDepthWithTarget(PixelFormat target, PixelFormat depth) const;

    friend bool operator==(const Adapter&, const Adapter&) = default;
};

} // namespace gpu

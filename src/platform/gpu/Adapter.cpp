/*
 * Answers which display modes and pixel formats the adapter offers, from fixed tables narrowed by
 * the adapter's own fields. The checks of format pairs go through the check of a single format, so
 * a refused format drops out of them as well. The list of modes does not look at the refused
 * formats.
 */
#include "platform/gpu/Adapter.h"

#include <algorithm>

namespace gpu {
namespace {

using enum PixelFormat;

constexpr Size kUsualSizes[] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720}, {1280, 1024},
                                {1600, 1200}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
constexpr PixelFormat kModeFormats[] = {R5G6B5, X8R8G8B8};
constexpr PixelFormat kDisplayFormats[] = {X8R8G8B8, R5G6B5, X1R5G5B5};
constexpr PixelFormat kTargetFormats[] = {A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4};
constexpr PixelFormat kDepthFormats[] = {D16, D24X8, D24S8};

bool IsAmong(const auto& formats, PixelFormat format)
{
    return std::ranges::find(formats, format) != std::ranges::end(formats);
}

} // namespace

std::vector<DisplayMode> Adapter::ListModes() const
{
    std::vector<DisplayMode> modes;
    for (const PixelFormat format : kModeFormats) {
        for (const Size& size : kUsualSizes) {
            // Both sides must fit: a desktop of 1920 x 1080 leaves out 1600 x 1200 but keeps 1280
            // x 1024. The desktop's own size is passed over because it is added after the loop,
            // once and last, which makes six modes for each format here.
            const bool fits = size.width <= desktop.width && size.height <= desktop.height;
            if (fits && size != Size{desktop.width, desktop.height})
                modes.push_back({size.width, size.height, desktop.refreshRate, format});
        }
        modes.push_back({desktop.width, desktop.height, desktop.refreshRate, format});
    }
    return modes;
}

bool Adapter::SupportsFormat(Usage usage, PixelFormat format) const
{
    if (IsAmong(refusedFormats, format))
        return false;
    if (usage == Usage::Texture)
        return image::IsTextureFormat(format);
    return usage == Usage::RenderTarget ? IsAmong(kTargetFormats, format) : IsAmong(kDepthFormats, format);
}

bool Adapter::SupportsBackBuffer(PixelFormat display, PixelFormat backBuffer) const
{
    // The display has the shorter table: A8R8G8B8 can be a back buffer but not a display format.
    return IsAmong(kDisplayFormats, display) && SupportsFormat(Usage::RenderTarget, display)
           && SupportsFormat(Usage::RenderTarget, backBuffer);
}

bool Adapter::SupportsDepthWithTarget(PixelFormat target, PixelFormat depth) const
{
    return SupportsFormat(Usage::RenderTarget, target) && SupportsFormat(Usage::DepthStencil, depth);
}

} // namespace gpu

#include "support/platform/Picture.h"

#include "platform/image/Convert.h"
#include "platform/image/ImageFile.h"
#include "support/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000;

using Channels = std::array<int, 4>;

/// Red, green, blue, alpha.
Channels Split(std::uint32_t color)
{
    const auto channel = [=](int shift) { return static_cast<int>(color >> shift & 0xFF); };
    return {channel(16), channel(8), channel(0), channel(24)};
}

bool AreNear(const Channels& a, const Channels& b, int count, int tolerance)
{
    return std::equal(a.begin(), a.begin() + count, b.begin(),
                      [=](int x, int y) { return std::abs(x - y) <= tolerance; });
}

struct ColorMatcher {
    using is_gtest_matcher = void;

    bool MatchAndExplain(std::uint32_t color, std::ostream* out) const
    {
        if (out)
            *out << "which is " << testing::PrintToString(Split(color));
        return AreNear(Split(color), wanted, channelCount, tolerance);
    }

    void DescribeTo(std::ostream* out) const
    {
        *out << "is within " << tolerance << " of "
             << testing::PrintToString(std::vector(wanted.begin(), wanted.begin() + channelCount));
    }

    void DescribeNegationTo(std::ostream* out) const { DescribeTo(&(*out << "never ")); }

    Channels wanted;
    int channelCount;
    int tolerance;
};

} // namespace

image::Picture ReadPicture(const gpu::Surface& surface)
{
    const gpu::SurfaceDesc desc = surface.GetDesc();
    const std::optional<gpu::LockedRect> locked = surface.Lock({}, gpu::Access::ReadOnly);
    if (!locked)
        throw std::runtime_error("the surface cannot be read");

    image::Picture picture =
        image::Decode({locked->Row<std::uint8_t>(0), desc.byteSize}, desc.format, desc.width, desc.height);
    surface.Unlock();
    return picture;
}

image::Picture ReadPicture(gpu::Device& device)
{
    return ReadPicture(device.GetBackBuffer());
}

testing::Matcher<std::uint32_t> IsColor(int red, int green, int blue, std::optional<int> alpha, int tolerance)
{
    return ColorMatcher{{red, green, blue, alpha.value_or(0)}, alpha ? 4 : 3, tolerance};
}

testing::Matcher<std::uint32_t> IsColor(std::uint32_t color, int tolerance)
{
    return ColorMatcher{Split(color), 3, tolerance};
}

int CountPixels(const image::Picture& picture, const testing::Matcher<std::uint32_t>& wanted)
{
    return static_cast<int>(
        std::ranges::count_if(picture.texels, [&](std::uint32_t color) { return wanted.Matches(color); }));
}

gpu::Rect BoundsOfPixels(const image::Picture& picture, const testing::Matcher<std::uint32_t>& wanted)
{
    gpu::Rect bounds{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (wanted.Matches(picture.At(x, y)))
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1), y + 1};
        }
    }
    return bounds.IsEmpty() ? gpu::Rect{} : bounds;
}

image::Picture PartOf(const image::Picture& picture, const gpu::Rect& rect)
{
    image::Picture part(rect.Width(), rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
        for (int x = 0; x < rect.Width(); ++x)
            part.At(x, y) = picture.At(rect.left + x, rect.top + y);
    }
    return part;
}

int CountDifferences(const image::Picture& a, const image::Picture& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<int>(std::max(a.texels.size(), b.texels.size()));

    int count = 0;
    for (std::size_t i = 0; i < a.texels.size(); ++i)
        count += !AreNear(Split(a.texels[i]), Split(b.texels[i]), 3, tolerance);
    return count;
}

void SavePng(image::Picture picture, const std::string& name)
{
    for (std::uint32_t& texel : picture.texels)
        texel |= kAlphaMask;

    const std::filesystem::path folder = std::filesystem::path(BinaryFolder()) / "pictures";
    std::filesystem::create_directories(folder);
    const std::vector<std::uint8_t> png = image::EncodePng(picture);
    std::ofstream(folder / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
}

void gpu::PrintTo(const Rect& rect, std::ostream* out)
{
    *out << '(' << rect.left << ", " << rect.top << ") to (" << rect.right << ", " << rect.bottom << ')';
}

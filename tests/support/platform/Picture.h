#pragma once

#include "platform/gpu/Device.h"
#include "platform/image/Picture.h"

#include <gmock/gmock.h>
#include <string>

/// What a surface holds, in any colour format. Read a pixel with `At(x, y)`.
image::Picture ReadPicture(const gpu::Surface& surface);

/// The back buffer.
image::Picture ReadPicture(gpu::Device& device);

/// How far a drawn channel may be from its exact value, of 255.
inline constexpr int kColorTolerance = 2;

/// Matches a packed colour. Without `alpha`, any will do.
testing::Matcher<std::uint32_t> IsColor(int red, int green, int blue, std::optional<int> alpha = {},
                                        int tolerance = kColorTolerance);

/// Matches the red, green and blue of a packed colour.
testing::Matcher<std::uint32_t> IsColor(std::uint32_t color, int tolerance = kColorTolerance);

int CountPixels(const image::Picture& picture, const testing::Matcher<std::uint32_t>& wanted);

/// The least rectangle around the pixels that match; all zero when none does.
gpu::Rect BoundsOfPixels(const image::Picture& picture, const testing::Matcher<std::uint32_t>& wanted);

/// The part of the picture inside the rectangle, which must lie in it.
image::Picture PartOf(const image::Picture& picture, const gpu::Rect& rect);

/// The pixels whose red, green or blue differ by more than `tolerance`; all of them when the sizes differ.
int CountDifferences(const image::Picture& a, const image::Picture& b, int tolerance = kColorTolerance);

/// Saves it, opaque, as pictures/<name>.png beside the test programs, for a person to look at.
void SavePng(image::Picture picture, const std::string& name);

namespace gpu {
void PrintTo(const Rect& rect, std::ostream* out);
}

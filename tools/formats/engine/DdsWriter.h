#pragma once

#include "platform/image/Picture.h"
#include "platform/image/PixelFormat.h"

#include <span>

/// The bytes of a DDS file with these levels, the largest first and each half the one before. The format is a texture
/// format.
std::vector<std::uint8_t> EncodeDds(std::span<const image::Picture> levels, image::PixelFormat format);

/// The same with levels that are made from the picture; 0 of them are a full chain.
std::vector<std::uint8_t> EncodeDds(const image::Picture& picture, image::PixelFormat format, int levelCount = 1);

#pragma once

#include "platform/image/Picture.h"

/// The bytes of a BMP file at 24 bits.
std::vector<std::uint8_t> EncodeBmp(const image::Picture& picture);

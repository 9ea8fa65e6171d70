#pragma once

#include "platform/image/Picture.h"

/// The bytes of an uncompressed TGA file, at 32 bits or, without alpha, at 24.
std::vector<std::uint8_t> EncodeTga(const image::Picture& picture, bool bAlpha = true);

#pragma once

#include "formats/skin/SkinWriter.h"

/// The dancer's skin: two bunches of hair, a top with puffed sleeves, a pleated skirt over leggings, and boots.
/// It names her two textures.
SkinDesc MakeFigure(const std::string& fabricTexture, const std::string& faceTexture);

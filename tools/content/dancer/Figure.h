#pragma once

#include "formats/skin/SkinWriter.h"

/// The dancer's skin: a girl with two bunches of hair, in a short top, a pleated skirt, stockings and boots.
/// It names her two textures.
SkinDesc MakeFigure(const std::string& fabricTexture, const std::string& faceTexture);

#pragma once

#include "formats/engine/FrameWriter.h"

/// A blade of grass as a frame of one mesh: a strip of `segments` quads that stands from y = 0 to y = height,
/// `width` wide along x, facing -z. The texture runs from v = 1 at the root to v = 0 at the tip. It has
/// 2 x (segments + 1) vertices and 2 x segments triangles.
FrameData GrassBladeFrame(float width, float height, int segments, const std::string& texture = {});

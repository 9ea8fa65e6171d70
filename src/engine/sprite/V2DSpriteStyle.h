#pragma once

#include "platform/gpu/States.h"

/// How the quads of a sprite are blended and filtered.
struct V2DSpriteStyle {
    gpu::Blend srcBlend = gpu::Blend::SrcAlpha;
    gpu::Blend destBlend = gpu::Blend::InvSrcAlpha;
    bool bLinearFilter = true;
};

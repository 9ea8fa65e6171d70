/*
 * Overwrites only the selected fields, so the others keep their values.
 */
#include "engine/device/V3DDEVFMT.h"

void V3DApplyDisplayMode(V3DDEVFMT& format, const V3DDEVFMT& wanted, std::uint32_t flags)
{
    if (flags & V3DSDM_WIDTH)
        format.nWidth = wanted.nWidth;
    if (flags & V3DSDM_HEIGHT)
        format.nHeight = wanted.nHeight;
    // This tests the mode before the windowed flag below is applied.
    if ((flags & V3DSDM_FORMAT) && !format.bWindowed)
        format.fmtTarget = wanted.fmtTarget;
    if (flags & V3DSDM_WINDOWED)
        format.bWindowed = wanted.bWindowed;
    if (flags & V3DSDM_VSYNC)
        format.bVSync = wanted.bVSync;
}

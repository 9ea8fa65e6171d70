#pragma once

#include "platform/gpu/Types.h"

/// The size and formats of the back buffer, or of a render target.
struct V3DDEVFMT {
    bool bWindowed = true;
    int nWidth = 800;
    int nHeight = 600;
    gpu::PixelFormat fmtAdapter = gpu::PixelFormat::Unknown; ///< the device fills it in
    gpu::PixelFormat fmtTarget = gpu::PixelFormat::Unknown;  ///< Unknown lets the device choose
    gpu::PixelFormat fmtDepth = gpu::PixelFormat::Unknown;   ///< the device fills it in
    bool bVSync = false;
    bool bSoundFlag = false; ///< for the sound engine: go on without the focus
};

/// How a device is created. Every device here may be used from several threads and leaves the FPU alone.
enum V3DDeviceFlag : std::uint32_t {
    V3DDEV_MULTITHREADED = 0x1,
    V3DDEV_SOFTWARE_VERTICES = 0x2,
    V3DDEV_ALPHA_TARGET = 0x4,
    V3DDEV_FPU_PRESERVE = 0x8,
};

/// The arguments of SetDisplayMode that count.
enum V3DDisplayModeFlag : std::uint32_t {
    V3DSDM_WIDTH = 0x1,
    V3DSDM_HEIGHT = 0x2,
    V3DSDM_FORMAT = 0x4, ///< only in full screen
    V3DSDM_WINDOWED = 0x8,
    V3DSDM_VSYNC = 0x10,
};

/// Copies into `format` what the flags select of `wanted`.
void V3DApplyDisplayMode(V3DDEVFMT& format, const V3DDEVFMT& wanted, std::uint32_t flags);

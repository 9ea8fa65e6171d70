#pragma once

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"

/// The engine's device, or null when there is nothing to draw with.
inline V3DDevice* V3DDrawingDeviceOf(const V3DEngine* pEngine)
{
    V3DDevice* pDevice = pEngine ? pEngine->GetV3DDevice() : nullptr;
    return pDevice && pDevice->GetD3DDevice() ? pDevice : nullptr;
}

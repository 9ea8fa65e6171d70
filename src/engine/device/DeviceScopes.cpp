/*
 * Converts the clip plane on entry, keeping the world form for the destructor to restore.
 */
#include "engine/device/DeviceScopes.h"

#include "foundation/math/V3DPlane.h"

ScopedClipSpacePlane::ScopedClipSpacePlane(V3DDevice& device, const V3DMATRIX4& viewProjection)
    : m_device(device), m_worldPlane(device.GetClipPlane())
{
    device.SetClipPlane(V3DTransformPlane(m_worldPlane, viewProjection));
}

/*
 * Projects a world point through the camera and viewport once, so that flat elements can then
 * place their corners around it in pixels.
 */
#include "gfx/elements/GfxScreenAnchor.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"

#include <algorithm>

std::optional<GfxScreenAnchor> GfxScreenAnchor::Project(const V3DViewport& viewport, const V3DVECTOR3& point,
                                                        float fScale, float fRotation, std::optional<float> fPull)
{
    const V3DCameraBase& camera = *viewport.GetCamera();
    const V3DMATRIX4 toScreen = camera.GetVPTM() * viewport.GetScreenTM();

    GfxScreenAnchor anchor;
    anchor.m_vScreen = point * toScreen;
    // Written as a negated test so that a NaN depth is refused too.
    if (!(anchor.m_vScreen.z > 0.0f && anchor.m_vScreen.z < 1.0f))
        return std::nullopt;

    // Measured on a second point, one unit along the camera's right.
    anchor.m_fPixelsPerUnit = (((point + camera.GetRight()) * toScreen).x - anchor.m_vScreen.x) * fScale;
    anchor.m_fSin = std::sin(fRotation);
    anchor.m_fCos = std::cos(fRotation);
    if (fPull)
        anchor.m_vScreen.z = std::clamp(((point - camera.GetDir() * (fScale * *fPull)) * toScreen).z, 0.0f, 1.0f);
    return anchor;
}

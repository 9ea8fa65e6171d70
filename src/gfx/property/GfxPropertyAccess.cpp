/*
 * Shows a stored value in another form by passing it through `Field` and converting it after a
 * set.
 */
#include "gfx/property/GfxPropertyAccess.h"

#include "foundation/math/VScalar.h"

bool GfxPropertyAccess::Scaled(int id, float& field, float factor)
{
    float shown = field * factor;
    // Works on a copy, so a get leaves `field` untouched. With factor 2, setting 5 stores 2.5; the
    // factor must not be 0.
    if (!Field(id, shown))
        return false;
    field = shown / factor;
    return true;
}

bool GfxPropertyAccess::Degrees(int id, float& radians)
{
    return Scaled(id, radians, V3DRadToDeg(1.0f));
}

bool GfxPropertyAccess::Direction(int id, V3DVECTOR3& direction)
{
    if (!Field(id, direction))
        return false;
    direction.Normalize();
    return true;
}

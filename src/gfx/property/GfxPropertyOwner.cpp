/*
 * Turns sets and gets into one call of the virtual `Properties`, with an access that carries the
 * id.
 */
#include "gfx/property/GfxPropertyOwner.h"

bool GfxPropertyOwner::SetProperty(int id, const GFX_PROPERTY& value)
{
    GfxPropertyAccess access(id, &value);
    Properties(access);
    return access.IsFound();
}

GFX_PROPERTY GfxPropertyOwner::GetProperty(int id) const
{
    GfxPropertyAccess access(id);
    // This access has no new value, so its `Field` calls read without assigning.
    const_cast<GfxPropertyOwner*>(this)->Properties(access);
    return access.GetValue();
}

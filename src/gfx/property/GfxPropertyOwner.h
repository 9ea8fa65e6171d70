#pragma once

#include "gfx/property/GfxPropertyAccess.h"

/// Something with properties, which it lists once, in `Properties`.
class GfxPropertyOwner {
public:
    /// False for an id that it does not have.
    virtual bool SetProperty(int id, const GFX_PROPERTY& value);
    /// Empty for an id that it does not have.
    virtual GFX_PROPERTY GetProperty(int id) const;

    /// Changes nothing during a get. Public, so that an owner can pass ids on to its parts.
    virtual void Properties(GfxPropertyAccess& access) = 0;

protected:
    ~GfxPropertyOwner() = default;
};

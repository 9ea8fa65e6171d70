#pragma once

#include "foundation/record/Record.h"
#include "gfx/property/GfxPropertyAccess.h"

/// A speed that grows evenly with the time in the key point.
struct GfxRate {
    float fVelocity = 0.0f;
    float fAcceleration = 0.0f;

    /// How far a tick that ends at `fTime` goes. Effects are tuned to its taking the speed at that end.
    float Advance(float fTime, float fSeconds) const
    {
        return fSeconds * (fVelocity + fAcceleration * fTime + 0.5f * fAcceleration * fSeconds);
    }

    void Fields(Record& record)
    {
        record.Field("Vel", fVelocity);
        record.Field("Acc", fAcceleration);
    }

    void Properties(GfxPropertyAccess& access, int firstId, float fShownFactor = 1.0f)
    {
        access.Scaled(firstId, fVelocity, fShownFactor);
        access.Scaled(firstId + 1, fAcceleration, fShownFactor);
    }
};

/*
 * Writes the noise at the current time in milliseconds to `fExtraScale`; it is assigned and not
 * added, so nothing builds up from tick to tick.
 */
#pragma once

#include "foundation/record/Record.h"
#include "gfx/controllers/V3DGFXCtrlNoiseBase.h"
#include "gfx/core/GfxMath.h"

/// Makes the size tremble, without touching the scale that other controllers work on.
class V3DGFXCtrlNoiseScale : public V3DGFXCtrlNoiseBase {
public:
    V3DGFXCtrlNoiseScale() : V3DGFXCtrlNoiseBase(GfxCtrlType::NoiseScale) {}

    void Fields(Record& record) override
    {
        constexpr std::uint32_t kFirstVersionWithoutSpareLine = 13;
        V3DGFXCtrlNoiseBase::Fields(record);
        // Text before version 13 has one more line, "0", after the noise settings, which must be
        // consumed for the reader to reach what follows.
        if (!record.BinaryOrSince(kFirstVersionWithoutSpareLine))
            record.WholeLine(std::string_view("0"));
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float) override { state.fExtraScale = ValueAt(state.fTime * kGfxMsPerSecond); }
};

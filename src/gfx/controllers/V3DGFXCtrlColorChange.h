/*
 * Adds a rate to the channels of the state's colour and packs it again. Channels are whole
 * numbers, so the fraction that a tick cannot apply is carried to the next one. The carries belong
 * to one run, and `Reset`, which `Clone` also goes through, clears them.
 */
#pragma once

#include "foundation/record/Record.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"
#include "gfx/core/GfxMath.h"

/// Changes each channel of the colour by so much a second.
class V3DGFXCtrlColorChange : public V3DGFXKeyPointCtrl {
public:
    V3DGFXCtrlColorChange() : V3DGFXKeyPointCtrl(GfxCtrlType::ColorChange) {}

    void Fields(Record& record) override { record.Field("ColorDelta", m_aDeltas); }

    void Properties(GfxPropertyAccess& access) override
    {
        for (int channel = 0; channel < std::ssize(m_aDeltas); ++channel)
            access.Field(kGfxCtrlPropFirst + channel, m_aDeltas[channel]);
        V3DGFXKeyPointCtrl::Properties(access);
    }

    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }
    void Reset() override { m_aCarries = {}; }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override
    {
        // The order must match `m_aDeltas`; only the packing puts alpha first.
        std::array levels{V3DColorRed(state.color), V3DColorGreen(state.color), V3DColorBlue(state.color),
                          V3DColorAlpha(state.color)};
        for (std::size_t channel = 0; channel < levels.size(); ++channel) {
            // With a delta of 100 and ticks of 0.016 s, the first change is 1.6: it adds 1 and
            // carries 0.6. The next is 2.2, adds 2 and carries 0.2.
            const float change = static_cast<float>(m_aDeltas[channel]) * fSeconds + m_aCarries[channel];
            const float level = static_cast<float>(levels[channel]) + std::trunc(change);
            levels[channel] = V3DClampChannel(level);
            // A level that had to be clamped drops its carry, so no remainder is kept against the
            // limit.
            m_aCarries[channel] = static_cast<float>(levels[channel]) == level ? change - std::trunc(change) : 0.0f;
        }
        const auto [red, green, blue, alpha] = levels;
        state.color = V3DPackARGB(alpha, red, green, blue);
    }

    std::array<int, 4> m_aDeltas{};    ///< red, green, blue, alpha
    std::array<float, 4> m_aCarries{}; ///< what was too little for a whole step
};

#pragma once

#include "foundation/random/VPerlinNoise1D.h"
#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

/// A source of noise for its owner to read; it changes no state itself. The noise is 0 until the first `Reset`, and
/// when the settings make none.
class V3DGFXCtrlNoiseBase : public V3DGFXKeyPointCtrl {
public:
    enum PropertyId : int { kBufLen = kGfxCtrlPropFirst, kAmplitude, kWaveLen, kPersistence, kOctaveNum };

    struct Settings {
        int iBufLen = 256;
        float fAmplitude = 2.0f;
        int iWaveLen = 1;
        float fPersistence = 0.25f;
        int iOctaveNum = 5;
    };

    explicit V3DGFXCtrlNoiseBase(GfxCtrlType type = GfxCtrlType::NoiseBase) : V3DGFXKeyPointCtrl(type) {}

    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }
    /// Makes a new noise from the settings, seeded by the clock.
    void Reset() override;

    /// A change counts from the next `Reset`.
    Settings& GetSettings() { return m_settings; }
    const Settings& GetSettings() const { return m_settings; }
    const VPerlinNoise1D& GetNoise() const { return m_noise; }
    /// The first channel.
    float ValueAt(float position) const { return m_noise.GetValue(position).x; }

private:
    void Apply(GFX_CUR_KEY_POINT&, float) override {}

    Settings m_settings;
    VPerlinNoise1D m_noise;
};

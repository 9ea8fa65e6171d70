#pragma once

#include "foundation/containers/VArray.h"
#include "foundation/math/V3DVector.h"
#include "foundation/random/VPerlinNoiseBase.h"

/// One-dimensional noise in three channels, summed over octaves from a smoothed ring of random samples.
/// It is zero everywhere until Init has succeeded.
class VPerlinNoise1D : public VPerlinNoiseBase {
public:
    static constexpr int kMaxChannels = 3;

    /// False for a sample count below 1, and for whatever InitParams refuses.
    bool Init(int sampleCount, float amplitude, int waveLength, float persistence, int octaves, std::uint32_t seed);
    void Release();

    /// All three channels at x.
    V3DVECTOR3 GetValue(float x) const;

    /// Writes the first channels at x, three at most.
    void GetValue(float x, float* values, int channels) const;

private:
    void FillChannel(int channel);
    V3DVECTOR3 Interpolate(float position) const;

    VArray<V3DVECTOR3> m_aSamples;
};

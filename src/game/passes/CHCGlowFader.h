#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

class V3DDevice;

/// Moves the glow's two levels, which add up to its strength, and its fade to black through time.
class CHCGlowFader {
public:
    /// A value on its even way to a target.
    class Channel {
    public:
        static constexpr float kFromCurrent = -1;

        void FadeTo(float fTarget, int iDurationMs, float fStart = kFromCurrent);
        void Tick(int iDeltaTime);
        float GetValue() const { return m_fValue; }

    private:
        float m_fValue = 0;
        float m_fTarget = 0;
        float m_fStep = 0;
        int m_iRemaining = 0;
    };

    void Tick(int iDeltaTime);

    /// Brings the picture back from black, or takes it there.
    void FadeColour(bool bOn);

    // The constants of the two pixel shaders. The weights are those of the outer, inner and middle taps.
    static void ApplyFirstPass(V3DDevice& device, const V3DVECTOR3& vWeights);
    void ApplySecondPass(V3DDevice& device, V3DCOLOR color, const V3DVECTOR3& vWeights) const;

    Channel m_levelA;
    Channel m_levelB;
    Channel m_colourFade;
};

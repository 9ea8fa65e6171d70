#pragma once

#include "gfx/controllers/V3DGFXKeyPointCtrl.h"

#include <span>
#include <vector>

/// Moves at an even speed along a smooth curve through three or more points, within the span of its key point.
class V3DGFXCtrlCurveMove : public V3DGFXKeyPointCtrl {
public:
    struct Sample {
        V3DVECTOR3 vPos;
        float fDist = 0.0f; ///< its share of the curve's length
    };

    V3DGFXCtrlCurveMove() : V3DGFXKeyPointCtrl(GfxCtrlType::CurveMove) {}

    /// With `bCalcDir` the state also faces along the curve.
    void SetPoints(std::vector<V3DVECTOR3> points, bool bCalcDir);

    void Fields(Record& record) override;
    // It has no properties, and minds none.
    bool SetProperty(int, const GFX_PROPERTY&) override { return true; }
    GFX_PROPERTY GetProperty(int) const override { return {}; }
    std::unique_ptr<V3DGFXKeyPointCtrl> Clone() const override { return FreshCopy(*this); }
    void Reset() override { m_nCurSample = 0; }
    void PreProcess(const V3DGFXKeyPoint& owner) override;

    std::span<const Sample> GetSamples() const { return m_aSamples; }
    /// One for each sample, or none.
    std::span<const V3DQUATERNION> GetDirections() const { return m_aDirections; }
    float GetLength() const { return m_fLength; }

private:
    void Apply(GFX_CUR_KEY_POINT& state, float fSeconds) override;
    void Build();
    void MeasureSamples();
    void OrientSamples();

    std::vector<V3DVECTOR3> m_aPoints;
    bool m_bCalcDir = false;
    std::vector<Sample> m_aSamples;
    std::vector<V3DQUATERNION> m_aDirections;
    float m_fLength = 0.0f;
    float m_fDuration = 0.0f; ///< seconds
    std::size_t m_nCurSample = 0;
};

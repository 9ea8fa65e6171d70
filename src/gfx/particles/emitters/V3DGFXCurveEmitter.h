#pragma once

#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/keypoints/V3DGFXKeyPoint.h"
#include "gfx/particles/V3DGFXEmitter.h"

/// Emits along the curve of its key point's curve controller, or in a tube around it: at random, or in even steps.
/// Without that controller it emits nothing.
class V3DGFXCurveEmitter : public V3DGFXEmitter {
public:
    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    void ListProperties(GfxPropertyList& list) const override;
    std::unique_ptr<V3DGFXEmitter> Clone() const override { return std::make_unique<V3DGFXCurveEmitter>(*this); }
    void Reset() override;
    void UpdateScale(float fScale) override { m_fScale = fScale; }

    V3DGFXKeyPoint& GetCurveKeyPoint() { return m_keyPoint; }

private:
    using Row = GfxRow<V3DGFXCurveEmitter, V3DGFXCurveEmitter>;
    static std::span<const Row> Rows();
    void KeyPointFields(Record& record) { m_keyPoint.Fields(record); }

    struct Place {
        V3DVECTOR3 vPos = {};
        V3DVECTOR3 vTangent = {}; ///< zero where the curve has none
    };

    bool CanEmit() const override { return m_keyPoint.FindCtrl(GfxCtrlType::CurveMove) != nullptr; }
    void PlaceParticle(GFX_PARTICLE& particle) override;
    std::span<const V3DGFXCtrlCurveMove::Sample> GetSamples() const;
    Place PlaceAt(float share) const;
    float NextCurveParam() const;

    V3DGFXKeyPoint m_keyPoint;
    float m_fRadius = 0;
    bool m_bAvgGen = false;
    int m_iAvgGenSeg = 0;
    bool m_bAvgGenSeq = true; ///< the steps come in order
    float m_fScale = 1;
    float m_fShare = 0; ///< of the curve, at the next step
};

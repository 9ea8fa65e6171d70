#pragma once

#include "skin/skeleton/V3DBoneController.h"

/// Scales a bone along its own axes, and fades from one scale to the next.
class V3DBoneScaleController : public V3DBoneController {
public:
    // The properties by which the stage makes a bone follow the music.
    static constexpr char kFreqProperty[] = "freq";
    static constexpr char kScaleProperty[] = "scale";

    using V3DBoneController::V3DBoneController;

    /// Fades from the scale reached so far; at once with a time of 0.
    bool SetScale(const V3DVECTOR3& vScale, int iTransTime);
    const V3DVECTOR3& GetScale() const { return m_vCurrent; }

    bool Update(int iDeltaTime, V3DBone* pBone, V3DMATRIX4* pMat) override;

private:
    V3DVECTOR3 m_vStart{1.0f};
    V3DVECTOR3 m_vTarget{1.0f};
    V3DVECTOR3 m_vCurrent{1.0f};
    int m_iTransTime = 0;
    int m_iElapsed = 0;
};

#pragma once

#include "TBFWEditorLib/base/FWModifier.h"

/// Sends each shot off in a random direction and lets it fall. Drag slows the flight and bounds the fall.
class FWModifierParabola : public FWModifier {
public:
    static constexpr int kKind = 0;
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Stores the drag, then the speed. Loading draws a new direction.
    void Serialize(FWArchive& ar) override;

    std::unique_ptr<FWModifier> Clone() const override;
    int GetKind() const override { return kKind; }
    void SetDefault() override;
    /// Draws a new direction.
    void NextShot() override;
    bool Tick(std::uint32_t elapsedMs) override;
    bool Clear() override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    float GetDrag() const { return m_fDrag; }
    void SetDrag(float fDrag) { m_fDrag = fDrag; }
    const V3DVECTOR3& GetDirection() const { return m_vDirection; }
    float GetCurrentSpeed() const { return m_fCurrentSpeed; }
    float GetFallSpeed() const { return m_fFallSpeed; }

private:
    float m_fSpeed = 20.0f; ///< units a second
    float m_fDrag = 1.0f;
    V3DVECTOR3 m_vDirection{1.0f, 0.0f, 0.0f};
    float m_fCurrentSpeed = 20.0f; ///< along the direction
    float m_fFallSpeed = 0.0f;
};

#pragma once

#include "TBFWEditorLib/base/FWModifier.h"

/// Sends the shots of one firework out in a ring: every direction is square to the ring's axis, which never lies
/// flat. The shots slow down by the drag.
class FWModifierRing : public FWModifier {
public:
    static constexpr int kKind = 1;
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Stores the speed, then the drag. Loading draws a new axis and direction.
    void Serialize(FWArchive& ar) override;

    std::unique_ptr<FWModifier> Clone() const override;
    int GetKind() const override { return kKind; }
    void SetDefault() override;
    /// Draws a new axis.
    void NewFirework() override;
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
    const V3DVECTOR3& GetAxis() const { return m_vAxis; }
    float GetCurrentSpeed() const { return m_fCurrentSpeed; }

private:
    float m_fSpeed = 20.0f; ///< units a second
    float m_fDrag = 1.0f;
    V3DVECTOR3 m_vDirection{1.0f, 0.0f, 0.0f};
    V3DVECTOR3 m_vAxis{0.0f, 0.0f, 1.0f};
    float m_fCurrentSpeed = 20.0f;
};

#pragma once

#include "TBFWEditorLib/base/FWModifier.h"

/// The base of the modifiers that send each shot off along a direction at a speed that the drag takes away. Its
/// two settings, the initial speed and the drag, are those that a dialog edits.
class FWFlightModifier : public FWModifier {
public:
    static constexpr float kDefaultSpeed = 20.0f;
    static constexpr float kDefaultDrag = 1.0f;

    /// The default settings, then a new firework and a new shot.
    void SetDefault() override;
    /// The shot is back at its initial speed.
    bool Clear() override;
    void FillParams(FWPropertyRows& rows) const override;
    void TakeParams(const FWPropertyRows& rows) override;

    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    float GetDrag() const { return m_fDrag; }
    void SetDrag(float fDrag) { m_fDrag = fDrag; }
    const V3DVECTOR3& GetDirection() const { return m_vDirection; }
    float GetCurrentSpeed() const { return m_fCurrentSpeed; }

protected:
    FWFlightModifier() = default;

    /// What a copy takes over: the step, the settings and the direction, but not the time or the speed reached.
    void CopyFlight(const FWFlightModifier& other);

    /// Each component drawn from the engine generator between −1 and 1.
    static V3DVECTOR3 RandomVector();

    float m_fSpeed = kDefaultSpeed; ///< units a second
    float m_fDrag = kDefaultDrag;
    V3DVECTOR3 m_vDirection{1.0f, 0.0f, 0.0f};
    float m_fCurrentSpeed = kDefaultSpeed; ///< along the direction
};

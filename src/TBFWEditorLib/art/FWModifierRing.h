#pragma once

#include "TBFWEditorLib/art/FWFlightModifier.h"

/// Sends the shots of one firework out in a ring: every direction is square to the ring's axis, which never lies
/// flat. The shots slow down by the drag.
class FWModifierRing : public FWFlightModifier {
public:
    static constexpr int kKind = 1;
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWModifierRing();

    int GetKind() const override { return kKind; }
    /// Draws a new axis.
    void NewFirework() override;
    /// Draws a new direction.
    void NextShot() override;
    bool Tick(std::uint32_t elapsedMs) override;

    const V3DVECTOR3& GetAxis() const { return m_vAxis; }

protected:
    /// The axis too.
    void CopyFlight(const FWFlightModifier& other) override;

private:
    V3DVECTOR3 m_vAxis{0.0f, 0.0f, 1.0f};
};

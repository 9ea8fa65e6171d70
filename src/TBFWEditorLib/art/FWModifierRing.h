#pragma once

#include "TBFWEditorLib/art/FWFlightModifier.h"

/// Sends the shots of one firework out in a ring: every direction is square to the ring's axis, which never lies
/// flat. The shots slow down by the drag.
class FWModifierRing : public FWFlightModifier {
public:
    static constexpr int kKind = 1;
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Stores the speed, then the drag. Loading draws a new axis and direction.
    void Serialize(FWArchive& ar) override;

    std::unique_ptr<FWModifier> Clone() const override;
    int GetKind() const override { return kKind; }
    /// Draws a new axis.
    void NewFirework() override;
    /// Draws a new direction.
    void NextShot() override;
    bool Tick(std::uint32_t elapsedMs) override;

    const V3DVECTOR3& GetAxis() const { return m_vAxis; }

private:
    V3DVECTOR3 m_vAxis{0.0f, 0.0f, 1.0f};
};

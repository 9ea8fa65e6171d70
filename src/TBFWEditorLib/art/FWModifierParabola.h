#pragma once

#include "TBFWEditorLib/art/FWFlightModifier.h"

/// Sends each shot off in a random direction and lets it fall. Drag slows the flight and bounds the fall.
class FWModifierParabola : public FWFlightModifier {
public:
    static constexpr int kKind = 0;
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    FWModifierParabola();

    int GetKind() const override { return kKind; }
    /// Draws a new direction.
    void NextShot() override;
    bool Tick(std::uint32_t elapsedMs) override;
    /// The fall stops too.
    bool Clear() override;

    float GetFallSpeed() const { return m_fFallSpeed; }

private:
    float m_fFallSpeed = 0.0f;
};

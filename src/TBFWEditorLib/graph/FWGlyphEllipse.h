#pragma once

#include "TBFWEditorLib/graph/FWGlyphRectBase.h"

#include <array>

/// The ellipse inscribed in the rectangle, which may be turned about its centre. It is traced by 500 points, each
/// quarter a mirror of the first.
class FWGlyphEllipse : public FWGlyphRectBase {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr int kPointCount = 500;

    FWGlyphEllipse() = default;

    std::unique_ptr<CharOutline> CreateOutline() const override;
    bool HitTest(const FWPoint& point) const override;
    /// The points follow the rectangle and the angle.
    void UpdateShape() override;

    /// Turned while the ellipse is.
    const std::array<FWPoint, kPointCount>& GetPoints() const { return IsRotated() ? m_aTurned : m_aPoints; }

private:
    void TracePoints();
    void TurnPoints();

    std::array<FWPoint, kPointCount> m_aPoints{};
    std::array<FWPoint, kPointCount> m_aTurned{};
};

#pragma once

#include "TBFWEditorLib/states/FWStateCreate.h"

class FWGlyphFirework;

/// Places a firework point with one click, its square kept whole on the board.
class FWStateCreateFirework : public FWStateCreate {
public:
    static const FWRuntimeClass kRuntimeClass;
    const FWRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    /// Half the side of a new point's square.
    static constexpr int kReach = 10;

    FWStateCreateFirework(FWView& view, std::unique_ptr<FWGlyphFirework> pPoint);

    void OnLButtonClick(std::uint32_t flags, int x, int y) override;
};

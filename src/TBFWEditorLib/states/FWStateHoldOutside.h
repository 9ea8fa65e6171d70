#pragma once

#include "TBFWEditorLib/states/FWState.h"

/// Holds a press that began outside the board, so that the board keeps the mouse until the release.
class FWStateHoldOutside : public FWState {
public:
    explicit FWStateHoldOutside(FWView& view);

    void OnLButtonUp(std::uint32_t flags, int x, int y) override;
    void Leave() override;
};

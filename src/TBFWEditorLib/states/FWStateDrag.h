#pragma once

#include "TBFWEditorLib/states/FWState.h"

/// The base of the states that live for one held press: it holds the board's mouse capture from its start, and the
/// release of the button ends it with a new select state.
class FWStateDrag : public FWState {
public:
    void Leave() override;

protected:
    explicit FWStateDrag(FWView& view);

    /// Gives up the capture and installs the select state, which replaces this one.
    void Finish();
};

#include "TBFWEditorLib/art/FWArtNoChange.h"

constinit const FWRuntimeClass FWArtNoChange::kRuntimeClass{"FWArtNoChange", &FWNewObject<FWArtNoChange>,
                                                            &FWArt::kRuntimeClass};

std::unique_ptr<FWArt> FWArtNoChange::Clone() const
{
    return std::make_unique<FWArtNoChange>(*this);
}

void FWArtNoChange::Apply(CharOutline& /*outline*/) const {}

#include "TBFWEditorLib/art/FWArtNoChange.h"

constinit const FWRuntimeClass FWArtNoChange::kRuntimeClass{"FWArtNoChange", &FWNewObject<FWArtNoChange>,
                                                            &FWArt::kRuntimeClass};

void FWArtNoChange::Apply(CharOutline& /*outline*/) const {}

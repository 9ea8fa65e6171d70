#include "TBFWEditorLib/fireworks/FWFireworkLanch.h"

constinit const FWRuntimeClass FWFireworkLanch::kRuntimeClass{"FWFireworkLanch", &FWNewObject<FWFireworkLanch>,
                                                              &FWFireworkLeaf::kRuntimeClass};

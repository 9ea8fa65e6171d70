#include "TBFWEditorLib/art/FWArt.h"

constinit const FWRuntimeClass FWArt::kRuntimeClass{"FWArt", nullptr, &FWObject::kRuntimeClass};

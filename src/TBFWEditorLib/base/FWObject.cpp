/*
 * Defines the root record, whose null base ends every chain, and an empty body.
 */
#include "TBFWEditorLib/base/FWObject.h"

constinit const FWRuntimeClass FWObject::kRuntimeClass{"FWObject", &FWNewObject<FWObject>, nullptr};

void FWObject::Serialize(FWArchive&) {}

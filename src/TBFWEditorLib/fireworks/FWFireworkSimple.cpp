/*
 * Defines the runtime class that names FWFireworkSimple, creates it and links it to
 * FWFireworkLeaf.
 */
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"

constinit const FWRuntimeClass FWFireworkSimple::kRuntimeClass{"FWFireworkSimple", &FWNewObject<FWFireworkSimple>,
                                                               &FWFireworkLeaf::kRuntimeClass};

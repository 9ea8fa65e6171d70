/*
 * Gives the launch dialog a runtime class with a factory and base.
 */
#include "TBFWEditorLib/dialogs/FWDialogLanch.h"

constinit const FWRuntimeClass FWDialogLanch::kRuntimeClass{"FWDialogLanch", &FWNewObject<FWDialogLanch>,
                                                            &FWDialogPropBase::kRuntimeClass};

/*
 * Registers the simple dialog's runtime class; its behaviour comes from FWDialogPropBase.
 */
#include "TBFWEditorLib/dialogs/FWDialogSimple.h"

constinit const FWRuntimeClass FWDialogSimple::kRuntimeClass{"FWDialogSimple", &FWNewObject<FWDialogSimple>,
                                                             &FWDialogPropBase::kRuntimeClass};

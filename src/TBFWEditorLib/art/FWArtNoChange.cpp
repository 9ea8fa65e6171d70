/*
 * The style that changes nothing: it registers its runtime class and a setting table without rows,
 * and its Apply leaves the outline untouched.
 */
#include "TBFWEditorLib/art/FWArtNoChange.h"

constinit const FWRuntimeClass FWArtNoChange::kRuntimeClass{"FWArtNoChange", &FWNewObject<FWArtNoChange>,
                                                            &FWArt::kRuntimeClass};
constinit const FWSettingTable<FWArtNoSettings> FWArtNoChange::kSettings;

void FWArtNoChange::Apply(CharOutline& /*outline*/) const {}

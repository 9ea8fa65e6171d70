/*
 * Brings the library's singletons up in one chain and takes them down in one function, which
 * serves both a failed start and the normal end. The log opens first.
 */
#include "TBFWEditorLib/library/FWEditor.h"

#include "TBFWEditorLib/art/FWArtCreator.h"
#include "TBFWEditorLib/assembly/FWAssemblyCache.h"
#include "TBFWEditorLib/base/FWFontList.h"
#include "TBFWEditorLib/base/FWLog.h"
#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "foundation/random/VRandom.h"

namespace {

constexpr char kLogName[] = "FWEditor.log";
constexpr char kLogTitle[] = "FWEditor Log";
constexpr bool kAppend = false; // every start begins the log anew

bool StartSingletons(V3DDevice* pDevice)
{
    // The chain stops at the first failure, so no later singleton is started after an earlier one
    // has failed.
    return FWGetLog()->Open(kLogName, kLogTitle, kAppend) && FWGetAssemblyCache()->Init(pDevice)
           && FWGetModifierCreator()->Init() && FWGetFontList()->Init() && FWGetArtCreator()->Init();
}

} // namespace

bool FWEditorInit(V3DDevice* pDevice)
{
    if (!StartSingletons(pDevice)) {
        FWEditorRelease();
        return false;
    }
    VInitRandom();
    return true;
}

void FWEditorRelease()
{
    FWReleaseArtCreator();
    FWReleaseAssemblyCache();
    FWReleaseModifierCreator();
    FWReleaseFontList();
    FWReleaseLog();
}

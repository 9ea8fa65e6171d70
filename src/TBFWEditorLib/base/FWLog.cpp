/*
 * Closes the log when its shared object is destroyed, as FWReleaseLog does.
 */
#include "TBFWEditorLib/base/FWLog.h"

#include "TBFWEditorLib/base/FWSingleton.h"

FWLogFile::~FWLogFile()
{
    Close();
}

FWLogFile* FWGetLog()
{
    return FWSingleton<FWLogFile>::Get();
}

void FWReleaseLog()
{
    FWSingleton<FWLogFile>::Release();
}

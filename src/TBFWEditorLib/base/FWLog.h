#pragma once

#include "foundation/log/VLogFile.h"

/// The library's log, "FWEditor.log". It is closed, with its closing line, when it goes.
class FWLogFile : public VLogFile {
public:
    ~FWLogFile() override;
};

FWLogFile* FWGetLog();
void FWReleaseLog();

#pragma once

#include "support/foundation/TempProgramFolder.h"

#include <string>

/// The disk folder in which the build left the starter content. Tests only read it.
const char* StarterFolder();

/// Fills an existing disk folder as a new program folder is filled.
void CopyStarterContent(const std::string& diskFolder);

/// Opens the packages of the program folder in use, as the editor does when it starts. False when one of them does
/// not open; the others are open all the same.
bool OpenStarterPackages();

/// A new program folder of the starter content with its packages open, for code that runs without a test fixture.
class StarterProgramFolder : public TempProgramFolder {
public:
    StarterProgramFolder();
    ~StarterProgramFolder();

    StarterProgramFolder(const StarterProgramFolder&) = delete;
    StarterProgramFolder& operator=(const StarterProgramFolder&) = delete;
};

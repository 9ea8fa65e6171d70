#pragma once

#include <string>

/// The disk folder in which the build left the starter content. Tests only read it.
const char* StarterFolder();

/// Fills an existing disk folder as a new program folder is filled.
void CopyStarterContent(const std::string& diskFolder);

#pragma once

#include "foundation/text/VString.h"

#include <string_view>

class VLogFile;

/// The file layer's error log; null before `VFInit` and after `VFFinalize`.
extern VLogFile* g_pVFErrLog;

/// Takes the program folder as the base directory and opens the log. Open packages are left alone.
bool VFInit();
void VFFinalize();

void VFSetBaseDir(std::string_view dir);
/// The folder that relative names start from, without a trailing backslash. Runs `VFInit` when none is set.
VString VFGetBaseDir();

/// Whether an open package or the disk has the file.
bool VFIsFileExist(std::string_view path);

/// Creates a folder and the missing folders above it. False when the folder does not exist afterwards.
bool VCreateDirectoryPath(std::string_view path);

/// Writes a line to the file layer's log, if there is one.
[[gnu::format(printf, 1, 2)]] void VFLog(const char* szFormat, ...);

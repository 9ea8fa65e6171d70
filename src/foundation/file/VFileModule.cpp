/*
 * Keeps the base directory and the error log of the file layer behind one lock. `VFInit` resets
 * both, so a directory set with `VFSetBaseDir` before it is lost. The functions call each other
 * with the lock held, so the lock has to be recursive.
 */
#include "foundation/file/VFileModule.h"

#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VFilePath.h"
#include "foundation/log/VLogFile.h"
#include "foundation/thread/VScopedLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"

VLogFile* g_pVFErrLog = nullptr;

namespace {

/// Locked, because the first file of a run may be opened by several threads at once.
struct ModuleState {
    // Runs before `pLog` is destroyed, so the global pointer does not outlive the log.
    ~ModuleState() { g_pVFErrLog = nullptr; }

    VCriticalSection lock;
    VString strBaseDir;
    std::unique_ptr<VLogFile> pLog;
};

ModuleState g_module;

} // namespace

// Defined behind the module's state, so that packages can still log while they are closed at exit.
VFilePackMan g_VFilePackMan;

bool VFInit()
{
    const VScopedLock lock(g_module.lock);
    VFFinalize();
    g_module.strBaseDir = os::kProgramFolder;
    g_module.pLog = std::make_unique<VLogFile>();
    g_pVFErrLog = g_module.pLog.get();
    // When the log cannot be opened the result is false, but the base directory is set all the
    // same.
    return g_pVFErrLog->Open("VF.log", "Velmarin File Module Error Log");
}

void VFFinalize()
{
    const VScopedLock lock(g_module.lock);
    if (g_module.pLog)
        g_module.pLog->Close();
    g_pVFErrLog = nullptr;
    g_module.pLog.reset();
    g_module.strBaseDir.Empty();
}

void VFSetBaseDir(std::string_view dir)
{
    // Removes one trailing backslash: "C:\game\" becomes "C:\game".
    if (!dir.empty() && os::FindLastOf(dir, "\\") == dir.size() - 1)
        dir.remove_suffix(1);
    const VScopedLock lock(g_module.lock);
    g_module.strBaseDir = dir;
}

VString VFGetBaseDir()
{
    const VScopedLock lock(g_module.lock);
    // An empty directory stands for "not initialised", so `VFSetBaseDir` with an empty name leads
    // to a fresh `VFInit`, log included.
    if (g_module.strBaseDir.IsEmpty())
        VFInit();
    return g_module.strBaseDir;
}

bool VFIsFileExist(std::string_view path)
{
    const VString relative = VFGetRelativePath(path);
    const VFilePackage* pPackage = g_VFilePackMan.GetFilePck(relative);
    // Only the first package that covers the path is asked; when it lacks the file, the disk
    // decides.
    return (pPackage && pPackage->IsFileExist(relative)) || os::Exists(VFGetFullPath(path));
}

bool VCreateDirectoryPath(std::string_view path)
{
    return os::CreateFolders(path);
}

void VFLog(const char* szFormat, ...)
{
    // Held while writing, so that `VFFinalize` cannot destroy the log in the meantime.
    const VScopedLock lock(g_module.lock);
    if (!g_pVFErrLog)
        return;
    std::va_list arguments;
    va_start(arguments, szFormat);
    g_pVFErrLog->LogV(szFormat, arguments);
    va_end(arguments);
}

/*
 * Copies the starter content to disk and opens its packages, either step by step for fixtures or
 * as one object that also starts and ends the file layer.
 */
#include "support/content/StarterFolder.h"

#include "foundation/file/VFileModule.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VResourcePackages.h"

#include <filesystem>

const char* StarterFolder()
{
    return TAKTORIN_STARTER_FOLDER;
}

void CopyStarterContent(const std::string& diskFolder)
{
    std::filesystem::copy(StarterFolder(), diskFolder, std::filesystem::copy_options::recursive);
}

bool OpenStarterPackages()
{
    bool bAllOpen = true;
    for (const VResourcePackage& package : kResourcePackages) {
        const VString file = VString::Formatted("%s.pck", package.szName);
        // The call stands before `&& bAllOpen`, so a failed package does not keep the later ones
        // from being opened.
        bAllOpen = g_VFilePackMan.OpenFilePackage(file, false, package.bScrambled) && bAllOpen;
    }
    return bAllOpen;
}

StarterProgramFolder::StarterProgramFolder()
{
    VFInit();
    VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId());
    CopyStarterContent(OnDisk());
    OpenStarterPackages();
}

StarterProgramFolder::~StarterProgramFolder()
{
    // Packages are closed while the file layer is still up.
    g_VFilePackMan.CloseAllPackages();
    VFFinalize();
}

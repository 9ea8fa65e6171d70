#include "support/content/StarterFolder.h"

#include <filesystem>

const char* StarterFolder()
{
    return TAKTORIN_STARTER_FOLDER;
}

void CopyStarterContent(const std::string& diskFolder)
{
    std::filesystem::copy(StarterFolder(), diskFolder, std::filesystem::copy_options::recursive);
}

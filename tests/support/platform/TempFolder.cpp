#include "support/platform/TempFolder.h"

#include <cstdlib>
#include <filesystem>

TempFolder::TempFolder()
    : m_strDiskPath(std::filesystem::canonical(std::filesystem::temp_directory_path()) / "taktorin-XXXXXX")
{
    if (!mkdtemp(m_strDiskPath.data()))
        throw std::system_error(errno, std::generic_category(), m_strDiskPath);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_strDiskPath, ignored);
}

std::string TempFolder::OnDisk(std::string_view name) const
{
    return name.empty() ? m_strDiskPath : m_strDiskPath + '/' + std::string(name);
}

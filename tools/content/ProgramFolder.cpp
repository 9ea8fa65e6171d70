#include "content/ProgramFolder.h"

#include "content/ContentSet.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"

#include <algorithm>

namespace {

struct Package {
    std::string_view folder;
    bool scrambled;

    bool Holds(std::string_view path) const { return os::EqualsNoCase(os::Split(path, "\\").front(), folder); }
};

constexpr Package kPackages[] = {
    {"configs", false}, {"gfx", true}, {"models", false}, {"sfx", false}, {"shaders", true}, {"script", false},
};

bool WritePackage(const Package& package, const ContentSet& content)
{
    VFilePackage file;
    if (!file.Open(std::string(package.folder) + ".pck", VFilePackage::Mode::Create, package.scrambled))
        return false;
    for (const auto& [path, bytes] : content.Files()) {
        if (package.Holds(path) && !file.AddFile(path, bytes))
            return false;
    }
    return file.Close();
}

bool IsPackaged(std::string_view path)
{
    return std::ranges::any_of(kPackages, [&](const Package& package) { return package.Holds(path); });
}

} // namespace

bool WriteLooseFile(std::string_view path, std::span<const std::uint8_t> bytes)
{
    const std::size_t folderEnd = os::FindLastOf(path, os::kPathSeparators);
    return (folderEnd == path.npos || os::CreateFolders(path.substr(0, folderEnd)))
           && os::WriteWholeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool WriteContent(const ContentSet& content)
{
    for (const auto& [path, bytes] : content.Files()) {
        if (!IsPackaged(path) && !WriteLooseFile(path, bytes))
            return false;
    }
    return VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId())
           && std::ranges::all_of(kPackages, [&](const Package& package) { return WritePackage(package, content); });
}

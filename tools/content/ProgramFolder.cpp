/*
 * Splits a content set between packages and loose files by the first folder of each path. Files
 * that match no package, or that are marked loose, are written straight to disk; the rest go into
 * the package named like their folder. The first failure ends the work and leaves what was already
 * written.
 */
#include "content/ProgramFolder.h"

#include "content/ContentSet.h"
#include "foundation/file/VFilePackMan.h"
#include "foundation/file/VFilePackage.h"
#include "foundation/file/VResourcePackages.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"

#include <algorithm>

namespace {

// "Models\a\b.x" belongs to a package named "models", as case is ignored. A path with no backslash
// is compared whole.
bool Holds(const VResourcePackage& package, std::string_view path)
{
    return os::EqualsNoCase(os::Split(path, "\\").front(), package.szName);
}

bool WritePackage(const VResourcePackage& package, const ContentSet& content)
{
    VFilePackage file;
    // A package that matches no file is still created.
    if (!file.Open(std::string(package.szName) + ".pck", VFilePackage::Mode::Create, package.bScrambled))
        return false;
    for (const auto& [path, bytes] : content.Files()) {
        if (Holds(package, path) && !content.IsLoose(path) && !file.AddFile(path, bytes))
            return false;
    }
    return file.Close();
}

bool IsPackaged(std::string_view path)
{
    return std::ranges::any_of(kResourcePackages,
                               [&](const VResourcePackage& package) { return Holds(package, path); });
}

} // namespace

bool WriteLooseFile(std::string_view path, std::span<const std::uint8_t> bytes)
{
    // "MyMusics\Musics\Sample.ogg" needs "MyMusics\Musics" made first; a bare file name needs no
    // folder.
    const std::size_t folderEnd = os::FindLastOf(path, os::kPathSeparators);
    return (folderEnd == path.npos || os::CreateFolders(path.substr(0, folderEnd)))
           && os::WriteWholeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool WriteContent(const ContentSet& content)
{
    for (const auto& [path, bytes] : content.Files()) {
        if ((!IsPackaged(path) || content.IsLoose(path)) && !WriteLooseFile(path, bytes))
            return false;
    }
    // The key is set before the first package is opened, and if that fails no package is written.
    return VFilePackMan::SetPackageKey(VFilePackMan::GetConfiguredKeyId())
           && std::ranges::all_of(kResourcePackages,
                                  [&](const VResourcePackage& package) { return WritePackage(package, content); });
}

/*
 * Translates between the program's own paths and disk paths, and limits which folders the
 * program's paths can reach. Both kinds are first broken into steps from the disk's root, so that
 * folders are compared name by name. ResolvePath locates the steps, looks for an open folder
 * around them, and then matches the case of what lies below it. The one Resolver holds the open
 * folders, with the program folder first; SetProgramFolder replaces the whole list and
 * AdmitUserPath adds to it.
 */
#include "platform/os/Path.h"

#include "platform/os/DiskName.h"
#include "platform/os/FolderCache.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace os {
namespace {

namespace fs = std::filesystem;

/// The drive that stands for the disk's root folder.
constexpr std::string_view kDiskDrive = "Z:";
constexpr std::size_t kDriveLength = kDiskDrive.size();

/// The steps of a path, as disk names.
using Names = std::vector<std::string>;

bool IsSeparator(char character)
{
    return kPathSeparators.find(character) != kPathSeparators.npos;
}

Names SplitDiskPath(std::string_view diskPath)
{
    Names names;
    // A relative path starts at the working directory, an absolute one replaces it. Dots are
    // resolved by text, and the empty name after a trailing slash is skipped: "/home/mei/../x/"
    // gives "home", "x".
    for (const fs::path& name : (fs::path(WorkingDirectory()) / diskPath).lexically_normal().relative_path()) {
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string JoinAll(std::string diskFolder, std::span<const std::string> names)
{
    for (const std::string& name : names)
        diskFolder = JoinOnDisk(diskFolder, name);
    return diskFolder;
}

/// Follows a path from a folder. ".." is taken by the text alone, so that it cannot climb out of a linked folder.
std::optional<Names> Follow(Names names, std::string_view path)
{
    // Empty steps are dropped, which is why "\Res" means the same as "Res" below the program
    // folder. The result may lie outside the starting folder, so Resolve has to check it
    // afterwards.
    for (const std::string_view step : Split(path, kPathSeparators)) {
        if (step == "..") {
            if (names.empty())
                return std::nullopt;
            names.pop_back();
        } else if (!step.empty() && step != ".") {
            std::optional<std::string> name = NameToDisk(step);
            if (!name)
                return std::nullopt;
            names.push_back(std::move(*name));
        }
    }
    return names;
}

template <class Equal = std::equal_to<>>
bool LiesIn(const Names& names, const Names& folder, Equal equal = {})
{
    // The size check keeps std::equal from reading past the shorter list. Whole names are
    // compared, so "/home/mei2" does not lie in "/home/mei".
    return names.size() >= folder.size() && std::equal(folder.begin(), folder.end(), names.begin(), equal);
}

bool EqualDiskNamesNoCase(const std::string& left, const std::string& right)
{
    return std::ranges::equal(left, right, [](char a, char b) { return ToLower(a) == ToLower(b); });
}

bool ExistsOnDisk(const std::string& diskPath)
{
    return access(diskPath.c_str(), F_OK) == 0;
}

/// Knows the folders that the program may reach, and finds names below them.
class Resolver {
public:
    static Resolver& Get()
    {
        // Never destroyed: static objects close their files at exit.
        static Resolver& resolver = *new Resolver;
        return resolver;
    }

    void SetProgramFolder(Names folder)
    {
        const std::lock_guard lock(m_mutex);
        // Replacing the list drops the chosen folders. It keeps at least one entry, which
        // ProgramFolder relies on.
        m_aOpenFolders = {std::move(folder)};
    }

    Names ProgramFolder() const
    {
        const std::lock_guard lock(m_mutex);
        return m_aOpenFolders.front();
    }

    void Admit(Names folder)
    {
        const std::lock_guard lock(m_mutex);
        if (std::ranges::find(m_aOpenFolders, folder) == m_aOpenFolders.end())
            m_aOpenFolders.push_back(std::move(folder));
    }

    std::optional<std::string> Resolve(std::string_view path)
    {
        // With the program folder at /opt/game, "res\a.dat" becomes the steps opt, game, res,
        // a.dat. The first two are the open folder and keep its spelling; only "res" and "a.dat"
        // are matched against the disk.
        const std::optional<Names> names = Locate(path);
        const std::optional<Names> folder = names ? OpenFolderAround(*names) : std::nullopt;
        if (!folder)
            return std::nullopt;
        return MatchCase(JoinAll("/", *folder), std::span(*names).subspan(folder->size()));
    }

    std::uint64_t ScanCount() const { return m_cache.ScanCount(); }

private:
    /// The steps from the disk's root.
    std::optional<Names> Locate(std::string_view path) const
    {
        constexpr std::size_t kAliasLength = std::string_view(kProgramFolder).size();

        if (path.empty())
            return std::nullopt;
        if (!IsAbsolutePath(path))
            return Follow(ProgramFolder(), path);
        if (StartsWithNoCase(path, kDiskDrive))
            return Follow({}, path.substr(kDriveLength));

        // One character more than the alias is compared, so that "C:\Taktorin2" is not taken for
        // the program folder. "c:/taktorin/Res" is accepted.
        const std::string start = Replace(path.substr(0, kAliasLength + 1), '/', '\\');
        if (StartsWithNoCase(start, kProgramFolder) && (start.size() == kAliasLength || start.back() == '\\'))
            return Follow(ProgramFolder(), path.substr(kAliasLength));
        return std::nullopt;
    }

    /// Two chosen folders may differ in case alone, so an exact match comes first.
    std::optional<Names> OpenFolderAround(const Names& names) const
    {
        const std::lock_guard lock(m_mutex);
        for (const Names& folder : m_aOpenFolders) {
            if (LiesIn(names, folder))
                return folder;
        }
        for (const Names& folder : m_aOpenFolders) {
            if (LiesIn(names, folder, EqualDiskNamesNoCase))
                return folder;
        }
        return std::nullopt;
    }

    std::string MatchCase(std::string diskPath, std::span<const std::string> names)
    {
        // When the whole path exists as spelled, no folder has to be searched.
        if (std::string asGiven = JoinAll(diskPath, names); ExistsOnDisk(asGiven))
            return asGiven;
        // Each step is settled before the next, as the next is looked up in the folder found so
        // far. A name without a match stays as given, so a new file can still be created:
        // "res\new.dat" becomes "Res/new.dat" if Res exists.
        for (const std::string& name : names) {
            const bool isExact = ExistsOnDisk(JoinOnDisk(diskPath, name));
            diskPath = JoinOnDisk(diskPath, isExact ? name : m_cache.Find(diskPath, name).value_or(name));
        }
        return diskPath;
    }

    // Guards the list of open folders, not the cache. Methods return copies, so callers hold no
    // reference into the list.
    mutable std::mutex m_mutex;
    std::vector<Names> m_aOpenFolders{SplitDiskPath(".")}; ///< the program folder, then the chosen ones
    FolderCache m_cache;
};

} // namespace

void SetProgramFolder(std::string_view diskPath)
{
    Resolver::Get().SetProgramFolder(SplitDiskPath(diskPath));
}

std::string ProgramFolderOnDisk()
{
    return JoinAll("/", Resolver::Get().ProgramFolder());
}

std::string ExecutablePath()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

std::string ExecutableDirectory()
{
    return fs::path(ExecutablePath()).parent_path();
}

std::string WorkingDirectory()
{
    std::error_code error;
    return fs::current_path(error);
}

std::string AdmitUserPath(std::string_view diskPath)
{
    if (diskPath.empty())
        return {};
    Names folder = SplitDiskPath(diskPath);
    std::error_code error;
    // A name that is not an existing folder counts as a file, even one still to be saved, and its
    // parent is opened instead: "/home/mei/song.rwm" opens /home/mei.
    if (!folder.empty() && !fs::is_directory(JoinAll("/", folder), error))
        folder.pop_back();
    Resolver::Get().Admit(std::move(folder));
    return PathFromDisk(diskPath);
}

std::string PathFromDisk(std::string_view diskPath)
{
    if (diskPath.empty())
        return {};
    const Names names = SplitDiskPath(diskPath);
    const Names programFolder = Resolver::Get().ProgramFolder();
    // This comparison is exact in case, unlike the second pass of the resolver.
    const bool isInside = LiesIn(names, programFolder);

    std::string path(isInside ? kProgramFolder : kDiskDrive);
    for (const std::string& name : std::span(names).subspan(isInside ? programFolder.size() : 0))
        path.append("\\").append(NameFromDisk(name));
    // The disk's root has no names to append. Without the backslash, "Z:" would not count as
    // absolute and would be read as a name below the program folder.
    return path == kDiskDrive ? path + '\\' : path;
}

std::optional<std::string> ResolvePath(std::string_view path)
{
    return Resolver::Get().Resolve(path);
}

bool IsAbsolutePath(std::string_view path)
{
    // Only a letter differs between its lower and upper case. The size check also makes the third
    // character readable.
    const bool startsWithDrive = path.size() > kDriveLength && ToLower(path[0]) != ToUpper(path[0]) && path[1] == ':';
    return (startsWithDrive && IsSeparator(path[kDriveLength])) || path.starts_with("\\\\");
}

std::uint64_t FolderScanCount()
{
    return Resolver::Get().ScanCount();
}

} // namespace os

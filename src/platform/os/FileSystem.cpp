/*
 * Carries out file and folder operations on the program's paths, which ResolvePath first turns
 * into places on disk; a path without one fails. Listings translate the disk's names and sort
 * them. CopyFile writes and syncs a temporary beside the target and has ReplaceFile rename it into
 * place, so a failed write leaves the old target whole. The names of temporaries carry the number
 * of their process, by which later calls recognise and remove abandoned ones.
 */
#include "platform/os/FileSystem.h"

#include "platform/os/DiskName.h"
#include "platform/os/File.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

namespace fs = std::filesystem;

/// Links can make a folder hold itself.
constexpr int kDeepestListing = 32;

std::optional<FileStatus> StatusOnDisk(const std::string& diskPath)
{
    struct stat status;
    // stat follows links: a link to a folder counts as a folder, and one that leads nowhere has no
    // status.
    if (stat(diskPath.c_str(), &status) != 0)
        return std::nullopt;
    const bool isFolder = S_ISDIR(status.st_mode);
    // Read-only goes by the owner's write bit alone, whoever is asking: 0444 is read-only, 0644 is
    // not.
    return FileStatus{.isFolder = isFolder,
                      .isReadOnly = (status.st_mode & S_IWUSR) == 0,
                      .size = isFolder ? 0 : static_cast<std::uint64_t>(status.st_size),
                      .modifiedTime = status.st_mtime};
}

bool ListsBefore(const FolderEntry& left, const FolderEntry& right)
{
    if (left.isFolder != right.isFolder)
        return left.isFolder;
    const int order = CompareNoCase(left.name, right.name);
    // Names that differ only in case tie in the first comparison; the exact one then settles their
    // order, whatever order the disk gave them in.
    return order != 0 ? order < 0 : left.name < right.name;
}

// The root stays the same while the prefix grows, so results are relative to the root: with the
// prefix "maps\", a file a.txt is recorded as "maps\a.txt".
void CollectFiles(const std::string& root, const std::string& prefix, int depth, std::vector<std::string>& files)
{
    // An unreadable folder counts as empty, and the rest is still listed.
    for (const FolderEntry& entry : ListFolder(root + '\\' + prefix).value_or(std::vector<FolderEntry>())) {
        if (!entry.isFolder)
            files.push_back(prefix + entry.name);
        else if (depth < kDeepestListing)
            CollectFiles(root, prefix + entry.name + '\\', depth + 1, files);
    }
}

/// Runs an operation of the standard library on a path's place on disk, and tells whether it reported no error.
template <class Operation>
bool OnDisk(std::string_view path, Operation operation)
{
    const std::optional<std::string> diskPath = ResolvePath(path);
    std::error_code error;
    if (diskPath)
        operation(*diskPath, error);
    // A path that did not resolve leaves the error clear, so both have to be tested.
    return diskPath && !error;
}

/// Makes a rename last through a power cut. The file is in place either way, so a failure is not reported.
void SyncFolder(const fs::path& diskFolder)
{
    const int descriptor = open(diskFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // A rename changes the folder's entries, which syncing the file itself does not cover.
    fsync(descriptor);
    close(descriptor);
}

// The sync has to come before the rename in ReplaceFile. Otherwise a power cut could leave the
// target's name on a file whose bytes never reached the device.
bool WriteAndSync(std::string_view path, std::string_view bytes)
{
    File file;
    return file.Open(path, FileMode::Create) && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Sync()
           && file.Close();
}

constexpr std::string_view kTemporaryPrefix = "~save";
constexpr std::string_view kTemporarySuffix = ".tmp";

/// The digits of a decimal number, which the text begins with, and what follows them.
std::optional<std::pair<long long, std::string_view>> LeadingNumber(std::string_view text)
{
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars accepts a minus sign, which is refused here, and reports an overflow as an error.
    // Empty text fails on the error before front() is reached.
    if (error != std::errc() || end == text.data() || text.front() == '-')
        return std::nullopt;
    return std::pair(number, text.substr(static_cast<std::size_t>(end - text.data())));
}

/// The process that made a temporary of TemporaryPathBeside, by its name: "~save<process>-<number>.tmp".
std::optional<pid_t> TemporaryOwner(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return std::nullopt;
    // Prefix and suffix cannot overlap, so the length does not go below 0. "~save812-3.tmp" leaves
    // "812-3".
    name = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const auto process = LeadingNumber(name);
    // The number goes to kill, which takes 0 and negative numbers for groups of processes, and it
    // has to fit pid_t.
    if (!process || process->first <= 0 || process->first > std::numeric_limits<pid_t>::max()
        || !process->second.starts_with('-'))
        return std::nullopt;
    const auto counter = LeadingNumber(process->second.substr(1));
    // Nothing may follow the second number: "~save812-3b.tmp" is somebody else's file and must not
    // be removed.
    if (!counter || !counter->second.empty())
        return std::nullopt;
    return static_cast<pid_t>(process->first);
}

bool IsRunning(pid_t process)
{
    // Signal 0 is not delivered and only tests for the process. An error other than ESRCH, such as
    // a lack of permission, still means that it exists.
    return kill(process, 0) == 0 || errno != ESRCH;
}

} // namespace

std::optional<FileStatus> GetStatus(std::string_view path)
{
    const std::optional<std::string> diskPath = ResolvePath(path);
    return diskPath ? StatusOnDisk(*diskPath) : std::nullopt;
}

bool Exists(std::string_view path)
{
    return GetStatus(path).has_value();
}

bool IsFile(std::string_view path)
{
    const std::optional<FileStatus> status = GetStatus(path);
    return status && !status->isFolder;
}

bool IsFolder(std::string_view path)
{
    const std::optional<FileStatus> status = GetStatus(path);
    return status && status->isFolder;
}

std::optional<std::vector<FolderEntry>> ListFolder(std::string_view path)
{
    const std::optional<std::string> diskFolder = ResolvePath(path);
    const auto diskNames = diskFolder ? ReadDiskNames(*diskFolder) : std::nullopt;
    if (!diskNames)
        return std::nullopt;

    std::vector<FolderEntry> entries;
    for (const std::string& diskName : *diskNames) {
        // An entry that has vanished since the names were read has no status, and is left out.
        if (const std::optional<FileStatus> status = StatusOnDisk(JoinOnDisk(*diskFolder, diskName)))
            entries.push_back({*status, NameFromDisk(diskName)});
    }
    std::ranges::sort(entries, ListsBefore);
    return entries;
}

std::vector<std::string> ListFilesBelow(std::string_view path)
{
    std::vector<std::string> files;
    if (IsFolder(path))
        CollectFiles(std::string(path), {}, 0, files);
    return files;
}

bool CreateFolder(std::string_view path)
{
    // An existing folder sets no error, so it counts as success. The parent has to exist, unlike
    // for CreateFolders.
    return OnDisk(path, [](const fs::path& folder, std::error_code& error) { fs::create_directory(folder, error); });
}

bool CreateFolders(std::string_view path)
{
    return OnDisk(path, [](const fs::path& folder, std::error_code& error) { fs::create_directories(folder, error); });
}

bool RemoveFile(std::string_view path)
{
    const std::optional<std::string> diskPath = ResolvePath(path);
    // unlink takes away a link itself and not the file behind it.
    return diskPath && unlink(diskPath->c_str()) == 0;
}

bool RemoveFolder(std::string_view path)
{
    const std::optional<std::string> diskPath = ResolvePath(path);
    // rmdir refuses a folder that still holds anything.
    return diskPath && rmdir(diskPath->c_str()) == 0;
}

bool SetReadOnly(std::string_view path, bool readOnly)
{
    return OnDisk(path, [=](const fs::path& file, std::error_code& error) {
        constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        // Not symmetrical: removing clears the write bits of everyone, adding restores only the
        // owner's. 0664 becomes 0444 and then 0644.
        if (readOnly)
            fs::permissions(file, kAnyWrite, fs::perm_options::remove, error);
        else
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    });
}

namespace {

/// The folder part of a path, with its last separator.
std::string FolderOf(std::string_view path)
{
    // "maps\a.txt" gives "maps\"; a bare name gives an empty string, to which a name can be
    // appended all the same.
    const std::size_t separator = FindLastOf(path, kPathSeparators);
    return std::string(separator == path.npos ? std::string_view() : path.substr(0, separator + 1));
}

} // namespace

std::string TemporaryPathBeside(std::string_view path)
{
    // Atomic, so that threads get different names, while the process number separates programs.
    // The first call in process 812 for "maps\a.txt" gives "maps\~save812-0.tmp", a form that
    // TemporaryOwner has to be able to parse.
    static std::atomic<unsigned> counter = 0;

    // The file's own name stays out of it, since it may already be as long as a name can be.
    return FolderOf(path)
           + Format("%.*s%d-%u%.*s", static_cast<int>(kTemporaryPrefix.size()), kTemporaryPrefix.data(), getpid(),
                    counter++, static_cast<int>(kTemporarySuffix.size()), kTemporarySuffix.data());
}

void RemoveAbandonedTemporariesBeside(std::string_view path)
{
    const std::string folder = FolderOf(path);
    // A bare name has no folder part, and the current folder is listed instead.
    for (const FolderEntry& entry : ListFolder(folder.empty() ? "." : folder).value_or(std::vector<FolderEntry>())) {
        const std::optional<pid_t> owner = entry.isFolder ? std::nullopt : TemporaryOwner(entry.name);
        // Temporaries of running processes stay, this one's included, since another thread may
        // still be writing them.
        if (owner && !IsRunning(*owner))
            RemoveFile(folder + entry.name);
    }
}

bool ReplaceFile(std::string_view source, std::string_view target)
{
    const std::optional<std::string> from = ResolvePath(source);
    const std::optional<std::string> named = ResolvePath(target);
    if (!from || !named)
        return false;

    // A link stays a link: the file behind it is replaced.
    std::error_code error;
    // Follows links, and accepts a target that does not exist yet.
    const fs::path to = fs::weakly_canonical(*named, error);
    if (const fs::file_status old = fs::status(to, error); fs::exists(old)) {
        // rename asks only for write access to the folder, so without this test it would replace a
        // read-only file.
        if (!fs::is_regular_file(old) || (old.permissions() & fs::perms::owner_write) == fs::perms::none)
            return false;
        // The renamed file brings its own permissions along, so it takes on the old file's
        // beforehand.
        fs::permissions(*from, old.permissions(), error);
    }
    if (std::rename(from->c_str(), to.c_str()) != 0)
        return false;
    SyncFolder(to.parent_path());
    return true;
}

bool CopyFile(std::string_view source, std::string_view target)
{
    // Read in full before anything is written: an unreadable source leaves the target's folder
    // untouched. The copy needs memory for the whole file.
    const std::optional<std::string> bytes = ReadWholeFile(source);
    if (!bytes)
        return false;
    RemoveAbandonedTemporariesBeside(target);
    const std::string temporary = TemporaryPathBeside(target);
    if (WriteAndSync(temporary, *bytes) && ReplaceFile(temporary, target))
        return true;
    // After a successful rename the temporary's name is gone, so only a failure has something to
    // remove.
    RemoveFile(temporary);
    return false;
}

std::optional<std::string> ReadWholeFile(std::string_view path)
{
    File file;
    if (!file.Open(path, FileMode::Read))
        return std::nullopt;
    std::string bytes(file.Length(), '\0');
    // A file that has shrunk since its length was taken gives nothing rather than a part. An empty
    // file gives an empty string.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

bool WriteWholeFile(std::string_view path, std::string_view bytes)
{
    File file;
    // Close belongs to the result, because buffered bytes may fail only when it writes them out.
    // Unlike WriteAndSync, this does not wait for the device.
    return file.Open(path, FileMode::Create) && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

} // namespace os

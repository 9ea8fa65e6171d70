/*
 * Finds a name in a disk folder whatever its case, from a listing kept per folder. Find takes the
 * folder's inode and modification time as a stamp and uses the kept listing as it is while the
 * stamp matches and is settled; otherwise it may scan the folder anew. One mutex guards the
 * listings, and it is held during a scan too.
 */
#include "platform/os/FolderCache.h"

#include "platform/os/DiskName.h"
#include "platform/os/Gbk.h"

#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

using namespace std::chrono_literals;

/// Several ticks of the kernel's file time.
constexpr std::chrono::nanoseconds kSettlingTime = 50ms;

/// Disk names are UTF-8, where no byte of a longer character looks like a letter.
std::string Folded(std::string diskName)
{
    for (char& byte : diskName)
        byte = ToLower(byte);
    return diskName;
}

} // namespace

std::optional<std::string> FolderCache::Find(const std::string& diskFolder, const std::string& diskName)
{
    // Read before the scan, so a change made while scanning leaves the listing with the older
    // stamp.
    const std::optional<Stamp> stamp = ReadStamp(diskFolder);
    if (!stamp)
        return std::nullopt;
    const std::string folded = Folded(diskName);

    const std::lock_guard lock(m_mutex);
    Listing& listing = m_listings[diskFolder];
    const auto lookUp = [&]() -> std::optional<std::string> {
        const auto entry = listing.nameOfFolded.find(folded);
        return entry != listing.nameOfFolded.end() ? std::optional(entry->second) : std::nullopt;
    };

    std::optional<std::string> name = lookUp();
    const bool isCurrent = listing.isSettled && listing.stamp == *stamp;
    // A hit in an outdated listing still counts if that file exists; only a miss or a vanished
    // name costs a scan.
    if (isCurrent || (name && access(JoinOnDisk(diskFolder, *name).c_str(), F_OK) == 0))
        return name;
    listing = Scan(diskFolder, *stamp);
    return lookUp();
}

std::optional<FolderCache::Stamp> FolderCache::ReadStamp(const std::string& diskFolder)
{
    struct stat status;
    if (stat(diskFolder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    const auto modified =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return Stamp{status.st_ino, modified.count()};
}

FolderCache::Listing FolderCache::Scan(const std::string& diskFolder, const Stamp& stamp)
{
    ++m_nScans;
    const auto age =
        std::chrono::system_clock::now().time_since_epoch() - std::chrono::nanoseconds(stamp.modifiedNanoseconds);
    // A stamp 20 ms old is unsettled, so a miss under it scans again; one 80 ms old is settled.
    Listing listing{stamp, std::chrono::abs(age) > kSettlingTime, {}};

    std::vector<std::string> names = ReadDiskNames(diskFolder).value_or(std::vector<std::string>());
    // emplace keeps the first of equal keys, so after sorting "A.txt" wins over "a.txt".
    std::ranges::sort(names);
    for (const std::string& name : names)
        listing.nameOfFolded.emplace(Folded(name), name);
    return listing;
}

} // namespace os

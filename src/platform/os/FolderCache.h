#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace os {

/// Finds a name in a folder on disk whatever its case. A folder is read again only when it may have changed, by
/// whichever process.
class FolderCache {
public:
    /// The name as the disk spells it. Of names that differ only in case, the first in byte order.
    std::optional<std::string> Find(const std::string& diskFolder, const std::string& diskName);

    std::uint64_t ScanCount() const { return m_nScans; }

private:
    struct Stamp {
        std::uint64_t inode = 0;
        std::int64_t modifiedNanoseconds = 0;

        bool operator==(const Stamp&) const = default;
    };

    struct Listing {
        Stamp stamp;

        /// File times are coarse: a folder that had only just changed may have changed again under the same stamp.
        bool isSettled = false;

        std::unordered_map<std::string, std::string> nameOfFolded;
    };

    static std::optional<Stamp> ReadStamp(const std::string& diskFolder);
    Listing Scan(const std::string& diskFolder, const Stamp& stamp);

    std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
    std::atomic<std::uint64_t> m_nScans = 0;
};

} // namespace os

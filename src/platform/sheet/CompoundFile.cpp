/*
 * Checks the sector chains of a compound file held in memory, then copies out the bytes of its
 * workbook stream. IsSound must run first: it sets the sector size and count and reads the link
 * table, through which the small table and the directory are then found. WorkbookStream follows
 * the same tables and relies on the checks. Sectors and directory entries are kept as views into
 * the caller's bytes, which must outlive the CompoundFile; the returned stream is a copy.
 */
#include "platform/sheet/CompoundFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace sheet {
namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kSectorShiftAt = 30;
constexpr std::size_t kSmallSectorShiftAt = 32;
constexpr std::size_t kTableSectorsAt = 44;
constexpr std::size_t kDirectoryStartAt = 48;
constexpr std::size_t kLeastStreamSizeAt = 56;
constexpr std::size_t kSmallTableStartAt = 60;
constexpr std::size_t kTableListStartAt = 68;
constexpr std::size_t kTableListSectorsAt = 72;
constexpr std::size_t kHeaderTableListAt = 76;
constexpr std::size_t kHeaderTableListLength = 109;
constexpr std::uint32_t kSmallSectorShift = 6;
// Walk stops at this link alone. It takes every other value for a sector number, which must then
// pass the range check.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameLengthAt = 64;
constexpr std::size_t kTypeAt = 66;
constexpr std::size_t kFirstSectorAt = 116;
constexpr std::size_t kSizeAt = 120;
constexpr std::uint32_t kMostNameLength = 64; ///< in bytes, with the closing null
enum class EntryType : std::uint8_t { Stream = 2, Root = 5 };

/// A table that links each sector, or small sector, to the next one of its chain.
class LinkTable {
public:
    // A link's index is the number of its sector, so the table's sectors must be added in order.
    // With 512-byte sectors each adds 128 links, and link 130 is the third of the second one.
    void Add(std::string_view sector)
    {
        for (std::size_t offset = 0; offset + 4 <= sector.size(); offset += 4)
            m_aLinks.push_back(NumberAt(sector, offset));
    }

    /// Calls `visit` with each sector of a chain, and gives their number; nothing, part way, when the chain leaves the
    /// first `sectorCount` sectors or has more.
    template <class Visit>
    std::optional<std::size_t> Walk(std::uint32_t first, std::size_t sectorCount, Visit visit) const
    {
        std::size_t length = 0;
        for (std::uint32_t sector = first; sector != kEndOfChain; sector = m_aLinks[sector]) {
            // The range checks come before the visit and before the link is followed, so both get
            // a valid number. The length check ends a chain that loops: with 3 sectors, 0 to 1 to
            // 0 is given up at the fourth step.
            if (sector >= sectorCount || sector >= m_aLinks.size() || ++length > sectorCount)
                return std::nullopt;
            visit(sector);
        }
        return length;
    }

    std::optional<std::size_t> ChainLength(std::uint32_t first, std::size_t sectorCount) const
    {
        return Walk(first, sectorCount, [](std::uint32_t) {});
    }

private:
    std::vector<std::uint32_t> m_aLinks;
};

class CompoundFile {
public:
    explicit CompoundFile(std::string_view file) : m_file(file) {}

    bool IsSound()
    {
        const std::uint32_t shift = NumberAt(m_file, kSectorShiftAt, 2);
        // The shift is checked before it is used to shift: 9 gives sectors of 512 bytes, 12 gives
        // 4096.
        if (!m_file.starts_with(kSignature) || (shift != 9 && shift != 12)
            || NumberAt(m_file, kSmallSectorShiftAt, 2) != kSmallSectorShift
            || m_file.size() < (std::size_t{1} << shift))
            return false;
        m_sectorSize = std::size_t{1} << shift;
        // The size check above keeps this from wrapping below zero. A last sector that is cut off
        // does not count: 5200 bytes at 512 give 10 - 1 = 9 sectors, numbered 0 to 8.
        m_sectorCount = m_file.size() / m_sectorSize - 1; // the header stands in the place of one
        return ReadTable() && ReadSmallTable() && ReadDirectory() && AreStreamsWhole();
    }

    /// The stream of records of a sound file: "Workbook", or "Book" in older files.
    std::optional<std::string> WorkbookStream() const
    {
        // A file with streams of both names gives the one that stands first in the directory.
        const auto found = std::ranges::find_if(m_aEntries, [](std::string_view entry) {
            return static_cast<EntryType>(NumberAt(entry, kTypeAt, 1)) == EntryType::Stream
                   && (HasName(entry, u"Workbook") || HasName(entry, u"Book"));
        });
        if (found == m_aEntries.end())
            return std::nullopt;
        const std::uint32_t size = NumberAt(*found, kSizeAt);
        const std::uint32_t first = NumberAt(*found, kFirstSectorAt);
        std::string stream;
        // The header's least size decides which table a stream's first sector belongs to.
        // AreStreamsWhole must divide the streams the same way, or the chain followed here is not
        // the one it checked.
        if (size >= NumberAt(m_file, kLeastStreamSizeAt)) {
            if (!m_table.Walk(first, m_sectorCount, [&](std::uint32_t sector) { stream += Sector(sector); }))
                return std::nullopt;
        } else {
            // Small sector n lies at byte 64 * n of the root's stream, so that stream is gathered
            // whole before the small chain is walked. Its gathered size then bounds the chain,
            // which keeps substr from starting past the end.
            std::string smallSectors;
            constexpr std::size_t kSmallSectorSize = std::size_t{1} << kSmallSectorShift;
            const auto addSmall = [&](std::uint32_t sector) {
                stream += std::string_view(smallSectors).substr(sector * kSmallSectorSize, kSmallSectorSize);
            };
            if (!m_table.Walk(NumberAt(m_aEntries.front(), kFirstSectorAt), m_sectorCount,
                              [&](std::uint32_t sector) { smallSectors += Sector(sector); })
                || !m_smallTable.Walk(first, smallSectors.size() / kSmallSectorSize, addSmall))
                return std::nullopt;
        }
        // A chain holds whole sectors, so the rest of the last one is cut off: a stream of 5000
        // bytes comes as ten sectors of 512, or 5120 bytes.
        stream.resize(std::min<std::size_t>(stream.size(), size));
        return stream;
    }

private:
    /// Letter for letter, as the programs that write workbooks name their streams.
    static bool HasName(std::string_view entry, std::u16string_view name)
    {
        // The loop runs one step past the name to compare the closing null too; without it a
        // longer name that begins with "Workbook" would match.
        for (std::size_t i = 0; i <= name.size(); ++i) {
            if (NumberAt(entry, 2 * i, 2) != (i < name.size() ? name[i] : 0))
                return false;
        }
        return true;
    }

    std::string_view Sector(std::uint32_t sector) const
    {
        // The header fills the first place, so sector 0 starts at byte 512 or 4096. The sum is
        // made in size_t so that a large sector number does not wrap at 32 bits.
        return m_file.substr((sector + std::size_t{1}) * m_sectorSize, m_sectorSize);
    }

    // Rounds up: 513 bytes need (513 + 511) / 512 = 2 sectors.
    std::size_t SectorsFor(std::uint64_t size, std::size_t sectorSize) const
    {
        return static_cast<std::size_t>((size + sectorSize - 1) / sectorSize);
    }

    /// The header lists the table's first sectors, and a chain of sectors that each end with a link lists the rest.
    bool ReadTable()
    {
        std::vector<std::uint32_t> tableSectors;
        for (std::size_t i = 0; i < kHeaderTableListLength; ++i)
            tableSectors.push_back(NumberAt(m_file, kHeaderTableListAt + 4 * i));
        // The last link of a list sector leads to the next list sector, so one of 512 bytes names
        // 127 table sectors.
        const std::size_t perSector = m_sectorSize / 4 - 1;
        std::uint32_t sector = NumberAt(m_file, kTableListStartAt);
        for (std::uint32_t left = NumberAt(m_file, kTableListSectorsAt); left > 0; --left) {
            // Walk cannot serve here, as the table it needs is still being found. The bound on the
            // list's length stops a chain that loops under a huge count before it fills the
            // memory.
            if (sector >= m_sectorCount || tableSectors.size() > m_sectorCount + kHeaderTableListLength)
                return false;
            for (std::size_t i = 0; i < perSector; ++i)
                tableSectors.push_back(NumberAt(Sector(sector), 4 * i));
            sector = NumberAt(Sector(sector), 4 * perSector);
        }
        const std::uint32_t tableSectorCount = NumberAt(m_file, kTableSectorsAt);
        if (tableSectorCount > tableSectors.size())
            return false;
        // Drops the slots past the count, so whatever fills the unused ones does not reach the
        // range check below.
        tableSectors.resize(tableSectorCount);
        for (const std::uint32_t tableSector : tableSectors) {
            if (tableSector >= m_sectorCount)
                return false;
            m_table.Add(Sector(tableSector));
        }
        return true;
    }

    bool ReadSmallTable()
    {
        // The small table lies in ordinary sectors, so its chain is in the main table. A start of
        // kEndOfChain is a chain of length 0, which passes and leaves the small table empty.
        return m_table
            .Walk(NumberAt(m_file, kSmallTableStartAt), m_sectorCount,
                  [&](std::uint32_t sector) { m_smallTable.Add(Sector(sector)); })
            .has_value();
    }

    bool ReadDirectory()
    {
        // The visitor cannot stop the walk, so a name that is too long is noted here and refused
        // at the end.
        bool bNamesFit = true;
        const bool bWalked =
            m_table
                .Walk(NumberAt(m_file, kDirectoryStartAt), m_sectorCount,
                      [&](std::uint32_t sector) {
                          const std::string_view entries = Sector(sector);
                          for (std::size_t entry = 0; entry + kEntrySize <= entries.size(); entry += kEntrySize) {
                              bNamesFit &= NumberAt(entries, entry + kNameLengthAt, 2) <= kMostNameLength;
                              m_aEntries.push_back(entries.substr(entry, kEntrySize));
                          }
                      })
                .has_value();
        return bWalked && bNamesFit;
    }

    /// The first entry is the root, whose stream holds the small sectors of the streams that are shorter than the least
    /// size.
    bool AreStreamsWhole() const
    {
        if (m_aEntries.empty() || static_cast<EntryType>(NumberAt(m_aEntries.front(), kTypeAt, 1)) != EntryType::Root
            || !IsWhole(m_table, m_aEntries.front(), m_sectorCount, m_sectorSize))
            return false;
        const std::uint32_t leastSize = NumberAt(m_file, kLeastStreamSizeAt);
        // The small sectors fill the root's ordinary sectors to the end. A root of 1000 bytes
        // takes 2 sectors of 512, and 1024 >> 6 gives 16 small ones.
        const std::size_t smallSectorCount =
            SectorsFor(NumberAt(m_aEntries.front(), kSizeAt), m_sectorSize) * m_sectorSize >> kSmallSectorShift;
        for (const std::string_view entry : m_aEntries) {
            if (static_cast<EntryType>(NumberAt(entry, kTypeAt, 1)) != EntryType::Stream)
                continue;
            const bool bSmall = NumberAt(entry, kSizeAt) < leastSize;
            if (bSmall ? !IsWhole(m_smallTable, entry, smallSectorCount, std::size_t{1} << kSmallSectorShift)
                       : !IsWhole(m_table, entry, m_sectorCount, m_sectorSize))
                return false;
        }
        return true;
    }

    /// The upper half of a size is left out: a file of 512-byte sectors may have anything there, and no workbook is
    /// that large.
    bool IsWhole(const LinkTable& table, std::string_view entry, std::size_t sectorCount, std::size_t sectorSize) const
    {
        const std::uint32_t size = NumberAt(entry, kSizeAt);
        // An empty stream owns no sector, so its first sector is not looked at. A chain longer
        // than the size needs is accepted, a shorter one is not.
        const std::optional<std::size_t> length =
            size == 0 ? std::optional<std::size_t>(0) : table.ChainLength(NumberAt(entry, kFirstSectorAt), sectorCount);
        return length && *length >= SectorsFor(size, sectorSize);
    }

    std::string_view m_file;
    std::size_t m_sectorSize = 0;
    std::size_t m_sectorCount = 0;
    LinkTable m_table;
    LinkTable m_smallTable;
    std::vector<std::string_view> m_aEntries;
};

} // namespace

std::optional<std::string> ReadWorkbookStream(std::string_view file)
{
    CompoundFile compound(file);
    return compound.IsSound() ? compound.WorkbookStream() : std::nullopt;
}

} // namespace sheet

#include "platform/sheet/CompoundFile.h"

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
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameLengthAt = 64;
constexpr std::size_t kTypeAt = 66;
constexpr std::size_t kFirstSectorAt = 116;
constexpr std::size_t kSizeAt = 120;
constexpr std::uint32_t kMostNameLength = 64; ///< in bytes, with the closing null
enum class EntryType : std::uint8_t { Stream = 2, Root = 5 };

std::uint32_t NumberAt(std::string_view bytes, std::size_t offset, int width = 4)
{
    std::uint32_t number = 0;
    for (int i = 0; i < width && offset + i < bytes.size(); ++i)
        number |= std::uint32_t{static_cast<unsigned char>(bytes[offset + i])} << 8 * i;
    return number;
}

/// A table that links each sector, or small sector, to the next one of its chain.
class LinkTable {
public:
    void Add(std::string_view sector)
    {
        for (std::size_t offset = 0; offset + 4 <= sector.size(); offset += 4)
            m_aLinks.push_back(NumberAt(sector, offset));
    }

    /// The number of sectors of the chain; nothing when it leaves the first `sectorCount` sectors or has more.
    std::optional<std::size_t> ChainLength(std::uint32_t first, std::size_t sectorCount) const
    {
        std::size_t length = 0;
        for (std::uint32_t sector = first; sector != kEndOfChain; sector = m_aLinks[sector]) {
            if (sector >= sectorCount || sector >= m_aLinks.size() || ++length > sectorCount)
                return std::nullopt;
        }
        return length;
    }

    /// Calls `visit` with each sector of a chain that ChainLength has found whole.
    template <class Visit>
    void Walk(std::uint32_t first, Visit visit) const
    {
        for (std::uint32_t sector = first; sector != kEndOfChain; sector = m_aLinks[sector])
            visit(sector);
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
        if (!m_file.starts_with(kSignature) || (shift != 9 && shift != 12)
            || NumberAt(m_file, kSmallSectorShiftAt, 2) != kSmallSectorShift
            || m_file.size() < (std::size_t{1} << shift))
            return false;
        m_sectorSize = std::size_t{1} << shift;
        m_sectorCount = m_file.size() / m_sectorSize - 1; // the header stands in the place of one
        return ReadTable() && ReadSmallTable() && ReadDirectory() && AreStreamsWhole();
    }

private:
    std::string_view Sector(std::uint32_t sector) const
    {
        return m_file.substr((sector + std::size_t{1}) * m_sectorSize, m_sectorSize);
    }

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
        const std::size_t perSector = m_sectorSize / 4 - 1;
        std::uint32_t sector = NumberAt(m_file, kTableListStartAt);
        for (std::uint32_t left = NumberAt(m_file, kTableListSectorsAt); left > 0; --left) {
            if (sector >= m_sectorCount || tableSectors.size() > m_sectorCount + kHeaderTableListLength)
                return false;
            for (std::size_t i = 0; i < perSector; ++i)
                tableSectors.push_back(NumberAt(Sector(sector), 4 * i));
            sector = NumberAt(Sector(sector), 4 * perSector);
        }
        const std::uint32_t tableSectorCount = NumberAt(m_file, kTableSectorsAt);
        if (tableSectorCount > tableSectors.size())
            return false;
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
        const std::uint32_t first = NumberAt(m_file, kSmallTableStartAt);
        if (!m_table.ChainLength(first, m_sectorCount))
            return false;
        m_table.Walk(first, [&](std::uint32_t sector) { m_smallTable.Add(Sector(sector)); });
        return true;
    }

    bool ReadDirectory()
    {
        const std::uint32_t first = NumberAt(m_file, kDirectoryStartAt);
        if (!m_table.ChainLength(first, m_sectorCount))
            return false;
        bool bNamesFit = true;
        m_table.Walk(first, [&](std::uint32_t sector) {
            const std::string_view entries = Sector(sector);
            for (std::size_t entry = 0; entry + kEntrySize <= entries.size(); entry += kEntrySize) {
                bNamesFit &= NumberAt(entries, entry + kNameLengthAt, 2) <= kMostNameLength;
                m_aEntries.push_back(entries.substr(entry, kEntrySize));
            }
        });
        return bNamesFit;
    }

    /// The root's stream holds the small sectors of the streams that are shorter than the least size.
    bool AreStreamsWhole() const
    {
        const std::uint32_t leastSize = NumberAt(m_file, kLeastStreamSizeAt);
        std::size_t smallSectorCount = 0;
        for (const std::string_view entry : m_aEntries) {
            if (static_cast<EntryType>(NumberAt(entry, kTypeAt, 1)) == EntryType::Root) {
                smallSectorCount =
                    SectorsFor(NumberAt(entry, kSizeAt), m_sectorSize) * m_sectorSize >> kSmallSectorShift;
                if (!IsWhole(m_table, entry, m_sectorCount, m_sectorSize))
                    return false;
            }
        }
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

bool IsSoundCompoundFile(std::string_view file)
{
    return CompoundFile(file).IsSound();
}

} // namespace sheet

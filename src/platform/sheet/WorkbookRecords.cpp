#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/Workbook.h"

#include <algorithm>
#include <span>
#include <vector>

namespace sheet {
namespace {

enum class RecordType : std::uint16_t {
    Padding = 0, ///< after the last section only
    End = 0x0A,
    Continue = 0x3C,
    SheetEntry = 0x85,
    RichLabel = 0xD6,
    SharedTexts = 0xFC,
    Dimensions = 0x200,
    Label = 0x204,
    FormulaText = 0x207,
    Format = 0x41E,
    Begin = 0x809
};
constexpr std::size_t kRecordHeaderSize = 4;
constexpr std::uint32_t kBiff8 = 0x600;
constexpr std::size_t kSheetStartAt = 0;
constexpr std::size_t kSectionTypeAt = 2;
constexpr std::uint32_t kWorksheetSection = 0x10;
constexpr std::uint32_t kChartSection = 0x20;

// The flags of a text in a file of version 8, whose texts are Unicode.
constexpr std::uint8_t kWide = 0x01;
constexpr std::uint8_t kExtended = 0x04;
constexpr std::uint8_t kRich = 0x08;
constexpr std::size_t kRunSize = 4;

struct Record {
    RecordType type;
    std::size_t offset; ///< of its header in the stream
    std::string_view data;
};

/// Where a text lies in its record, and how wide its count of characters is.
struct TextPlace {
    RecordType type;
    std::size_t offset;
    int countWidth;
};

constexpr TextPlace kUnicodeTexts[] = {{RecordType::SheetEntry, 6, 1},
                                       {RecordType::Format, 2, 2},
                                       {RecordType::Label, 6, 2},
                                       {RecordType::RichLabel, 6, 2},
                                       {RecordType::FormulaText, 0, 2}};
constexpr TextPlace kByteTexts[] = {{RecordType::SheetEntry, 6, 1},
                                    {RecordType::Format, 2, 1},
                                    {RecordType::Label, 6, 2},
                                    {RecordType::RichLabel, 6, 2},
                                    {RecordType::FormulaText, 0, 2}};

std::optional<std::vector<Record>> SplitRecords(std::string_view stream)
{
    std::vector<Record> records;
    for (std::size_t offset = 0; offset + kRecordHeaderSize <= stream.size();) {
        const std::size_t size = NumberAt(stream, offset + 2, 2);
        if (offset + kRecordHeaderSize + size > stream.size())
            return std::nullopt;
        records.push_back({static_cast<RecordType>(NumberAt(stream, offset, 2)), offset,
                           stream.substr(offset + kRecordHeaderSize, size)});
        offset += kRecordHeaderSize + size;
    }
    return records;
}

/// The text's header, in Unicode a count of characters and flags that may be followed by the count of its runs and
/// the size of its extension; its characters; and its runs and extension.
bool IsWithin(std::string_view data, std::size_t offset, int countWidth, bool bUnicode)
{
    std::size_t size = countWidth + std::size_t{bUnicode};
    const std::size_t characters = NumberAt(data, offset, countWidth);
    const std::uint8_t flags = bUnicode ? static_cast<std::uint8_t>(NumberAt(data, offset + countWidth, 1)) : 0;
    if (flags & kRich)
        size += kRunSize * NumberAt(data, offset + size, 2) + 2;
    if (flags & kExtended)
        size += std::size_t{NumberAt(data, offset + size, 4)} + 4;
    size += characters * (flags & kWide ? 2 : 1);
    return offset <= data.size() && size <= data.size() - offset;
}

/// The shared texts come after two counts, and run on into the records that continue theirs. A text starts whole in
/// one record. Its characters may break at a record's end, and the next one starts with the flags of the rest; its
/// runs and extension may break anywhere.
class SharedTexts {
public:
    explicit SharedTexts(std::span<const Record> records)
    {
        m_aParts.push_back(records.front().data.substr(std::min<std::size_t>(8, records.front().data.size())));
        for (const Record& record : records.subspan(1)) {
            if (record.type != RecordType::Continue)
                break;
            m_aParts.push_back(record.data);
        }
    }

    bool AreWithin(std::uint32_t count)
    {
        for (std::uint32_t text = 0; text < count; ++text) {
            if (!(AtTextStart() && SkipText()))
                return false;
        }
        return true;
    }

private:
    std::size_t Left() const { return m_aParts[m_part].size() - m_offset; }

    bool NextPart()
    {
        m_offset = 0;
        return ++m_part < m_aParts.size();
    }

    bool AtTextStart() { return Left() > 0 || NextPart(); }

    bool SkipText()
    {
        std::size_t characters = 0;
        std::uint8_t flags = 0;
        std::size_t tail = 0;
        return SkipTextHeader(characters, flags, tail) && SkipCharacters(characters, flags) && SkipBytes(tail);
    }

    /// Gives the number of characters, the flags, and the bytes of formatting that follow the characters.
    bool SkipTextHeader(std::size_t& characters, std::uint8_t& flags, std::size_t& tail)
    {
        const std::string_view part = m_aParts[m_part];
        characters = NumberAt(part, m_offset, 2);
        flags = static_cast<std::uint8_t>(NumberAt(part, m_offset + 2, 1));
        tail = 0;
        std::size_t header = 3;
        if (flags & kRich) {
            tail += kRunSize * NumberAt(part, m_offset + header, 2);
            header += 2;
        }
        if (flags & kExtended) {
            tail += NumberAt(part, m_offset + header, 4);
            header += 4;
        }
        if (header > Left())
            return false;
        m_offset += header;
        return true;
    }

    bool SkipCharacters(std::size_t characters, std::uint8_t flags)
    {
        for (;;) {
            const std::size_t width = flags & kWide ? 2 : 1;
            const std::size_t fitting = std::min(characters, Left() / width);
            m_offset += fitting * width;
            characters -= fitting;
            if (characters == 0)
                return true;
            if (!NextPart() || m_aParts[m_part].empty())
                return false;
            flags = static_cast<std::uint8_t>(m_aParts[m_part][0]);
            m_offset = 1;
        }
    }

    bool SkipBytes(std::size_t count)
    {
        while (count > Left()) {
            count -= Left();
            if (!NextPart())
                return false;
        }
        m_offset += count;
        return true;
    }

    std::vector<std::string_view> m_aParts;
    std::size_t m_part = 0;
    std::size_t m_offset = 0;
};

/// Each section of records ends before the next begins; only a chart's lies within another, a sheet's. A section
/// has no padding and at most one table of shared texts, and a worksheet has one record of its size. FreeXL loses what
/// it has read of a sheet that another one follows before its end, that padding cuts short or that has no size or two,
/// and the table that a second one replaces.
bool AreSectionsWellFormed(std::span<const Record> records)
{
    int depth = 0;
    std::uint32_t sectionType = 0;
    int sizeRecords = 0;
    int textTables = 0;
    for (const Record& record : records) {
        switch (record.type) {
        case RecordType::Begin:
            if (depth > 0 && NumberAt(record.data, kSectionTypeAt, 2) != kChartSection)
                return false;
            if (depth++ == 0) {
                sectionType = NumberAt(record.data, kSectionTypeAt, 2);
                sizeRecords = textTables = 0;
            }
            break;
        case RecordType::End:
            if (--depth < 0 || (depth == 0 && sectionType == kWorksheetSection && sizeRecords != 1))
                return false;
            break;
        case RecordType::Dimensions: sizeRecords += depth == 1; break;
        case RecordType::SharedTexts:
            if (++textTables > 1)
                return false;
            break;
        case RecordType::Padding:
            if (depth > 0)
                return false;
            break;
        default: break;
        }
    }
    return depth == 0;
}

/// The last row and column of a sheet, each plus one, stand at 4 and 10 in version 8 and at 2 and 6 before.
bool IsOfBearableSize(const Record& size, bool bUnicode)
{
    const std::uint64_t rows = bUnicode ? NumberAt(size.data, 4) : NumberAt(size.data, 2, 2);
    const std::uint64_t columns = NumberAt(size.data, bUnicode ? 10 : 6, 2);
    return rows * columns <= kMostCells;
}

/// A sheet's entry tells where its records begin, which must be the start of one.
bool StartsASheet(std::span<const Record> records, const Record& entry)
{
    const std::size_t start = NumberAt(entry.data, kSheetStartAt);
    const auto found = std::ranges::lower_bound(records, start, {}, &Record::offset);
    return found != records.end() && found->offset == start && found->type == RecordType::Begin;
}

} // namespace

bool AreSoundRecords(std::string_view stream)
{
    const std::optional<std::vector<Record>> records = SplitRecords(stream);
    if (!records || records->empty() || records->front().type != RecordType::Begin)
        return false;
    if (!AreSectionsWellFormed(*records))
        return false;
    const bool bUnicode = NumberAt(records->front().data, 0, 2) == kBiff8;
    const std::span<const TextPlace> places = bUnicode ? std::span<const TextPlace>(kUnicodeTexts) : kByteTexts;

    for (std::size_t i = 0; i < records->size(); ++i) {
        const Record& record = (*records)[i];
        for (const TextPlace& place : places) {
            if (place.type == record.type && !IsWithin(record.data, place.offset, place.countWidth, bUnicode))
                return false;
        }
        if (record.type == RecordType::SheetEntry && !StartsASheet(*records, record))
            return false;
        if (record.type == RecordType::Dimensions && !IsOfBearableSize(record, bUnicode))
            return false;
        if (bUnicode && record.type == RecordType::SharedTexts
            && !SharedTexts(std::span(*records).subspan(i)).AreWithin(NumberAt(record.data, 4)))
            return false;
    }
    return true;
}

} // namespace sheet

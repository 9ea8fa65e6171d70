// A workbook is a stream of records (BIFF8) inside a small file system of sectors (a compound file).
#include "platform/os/Gbk.h"
#include "platform/sheet/Workbook.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace sheet {
namespace {

// Rows are numbered in 16 bits, 0 to 65535, so one more row could not be told from row 0.
constexpr std::size_t kMaxRows = 65536;
constexpr std::size_t kMaxColumns = 256;
constexpr std::size_t kMaxCellLength = 255;
constexpr std::size_t kMaxNameLength = 31;

enum class RecordType : std::uint16_t {
    End = 0x0A,
    CodePage = 0x42,
    SheetEntry = 0x85,
    Dimensions = 0x200,
    Number = 0x203,
    Label = 0x204,
    Begin = 0x809
};
enum class Section : std::uint16_t { Globals = 0x05, Worksheet = 0x10 };
constexpr std::uint16_t kBiff8 = 0x600;
constexpr std::uint16_t kUtf16CodePage = 1200;
constexpr std::uint8_t kWideCharacters = 1;

constexpr std::uint16_t kSectorShift = 9;
constexpr std::uint16_t kSmallSectorShift = 6;
constexpr std::size_t kSectorSize = 1 << kSectorShift;
constexpr std::size_t kLinksPerSector = kSectorSize / sizeof(std::uint32_t);
constexpr std::size_t kTableSectorsInHeader = 109;
// WrapInCompoundFile pads shorter streams up to this size, and the header states it as the limit
// for readers.
constexpr std::uint32_t kLeastStreamSize = 4096; ///< a shorter stream would need a table of small sectors
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kTableSector = 0xFFFFFFFD;

using U16 = std::uint16_t;
using U32 = std::uint32_t;

/// The numbers, each little-endian at the width of its type.
template <class... Numbers>
std::string Pack(Numbers... numbers)
{
    std::string bytes;
    // The type of each argument sets its width, so callers cast to U16 or U32 where the format
    // fixes one. Enums take the width of their underlying type: RecordType::Begin gives the two
    // bytes 09 08.
    const auto append = [&](std::uint64_t value, std::size_t width) {
        for (; width > 0; --width, value >>= 8)
            bytes += static_cast<char>(value);
    };
    (append(static_cast<std::uint64_t>(numbers), sizeof numbers), ...);
    return bytes;
}

std::string PackWide(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes += Pack(unit);
    return bytes;
}

// Fills up with null bytes and never cuts what is already longer.
std::string Padded(std::string bytes, std::size_t size)
{
    bytes.resize(std::max(size, bytes.size()));
    return bytes;
}

// The length field has 16 bits, so the content must stay below 65536 bytes. The longest here is a
// label of 255 characters: 6 + 3 + 510 = 519.
std::string MakeRecord(RecordType type, const std::string& content = {})
{
    return Pack(type, static_cast<U16>(content.size())) + content;
}

std::string Begin(Section section)
{
    return MakeRecord(RecordType::Begin, Pack(kBiff8, section, U32{}, U32{}, U32{}));
}

template <class Length>
std::string CountedText(std::string_view gbk, std::size_t maxLength)
{
    // The cut comes before the count, and both go by UTF-16 units, so the count matches the
    // characters that follow. Length is one byte for sheet names and two for labels.
    const std::u16string text = os::GbkToUtf16(gbk).substr(0, maxLength);
    return Pack(static_cast<Length>(text.size()), kWideCharacters) + PackWide(text);
}

std::optional<std::string> EncodeSheet(const Sheet& sheet)
{
    std::size_t columnCount = 0;
    std::string cells;
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        columnCount = std::max(columnCount, sheet.rows[row].size());
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            // The casts may wrap in a sheet that is too large, but the check after the loop then
            // drops everything built here.
            const std::string place = Pack(static_cast<U16>(row), static_cast<U16>(column), U16{});
            // A place in numbers wins over the text in rows. Places outside the rows are never
            // visited, and an empty text gets no record.
            if (const auto number = sheet.numbers.find({row, column}); number != sheet.numbers.end())
                cells += MakeRecord(RecordType::Number, place + Pack(std::bit_cast<std::uint64_t>(number->second)));
            else if (const std::string& text = sheet.rows[row][column]; !text.empty())
                cells += MakeRecord(RecordType::Label, place + CountedText<U16>(text, kMaxCellLength));
        }
    }
    // Short rows count as wide as the widest, as the reader will hold them. All 65536 rows are
    // possible with at most 16 columns, which makes exactly kMostCells.
    if (sheet.rows.size() > kMaxRows || columnCount > kMaxColumns || sheet.rows.size() * columnCount > kMostCells)
        return std::nullopt;

    // The row and column counts land at bytes 4 and 10, where IsOfBearableSize reads them.
    const std::string dimensions =
        Pack(U32{}, static_cast<U32>(sheet.rows.size()), U16{}, static_cast<U16>(columnCount), U16{});
    return Begin(Section::Worksheet) + MakeRecord(RecordType::Dimensions, dimensions) + cells
           + MakeRecord(RecordType::End);
}

/// `offsets` tell where each sheet lies behind the globals, which are `size` bytes long.
std::string EncodeGlobals(const Workbook& workbook, const std::vector<std::size_t>& offsets, std::size_t size)
{
    std::string globals = Begin(Section::Globals) + MakeRecord(RecordType::CodePage, Pack(kUtf16CodePage));
    for (std::size_t i = 0; i < workbook.size(); ++i) {
        // Sheet entries hold positions from the start of the stream, so the length of the globals
        // is added to each offset.
        globals +=
            MakeRecord(RecordType::SheetEntry, Pack(static_cast<U32>(size + offsets[i]), U16{})
                                                   + CountedText<std::uint8_t>(workbook[i].name, kMaxNameLength));
    }
    return globals + MakeRecord(RecordType::End);
}

enum class EntryType : std::uint8_t { Stream = 2, Root = 5 };

std::string DirectoryEntry(std::u16string_view name, EntryType type, U32 child, U32 firstSector, std::size_t size)
{
    constexpr std::size_t kNameBytes = 64;
    constexpr std::size_t kClassAndTimesBytes = 36;
    constexpr std::uint8_t kBlackNode = 1;
    // Counts the closing null: "Workbook" gives 9 * 2 = 18 bytes. With it a name has to fit in
    // kNameBytes, since Padded would let a longer one shift the fields behind it.
    const auto nameBytes = static_cast<U16>((name.size() + 1) * sizeof(char16_t));
    // The parts make 64 + 16 + 36 + 12 = 128 bytes, with the first sector at 116 and the size at
    // 120.
    return Padded(PackWide(name), kNameBytes) + Pack(nameBytes, type, kBlackNode, kNone, kNone, child)
           + Padded({}, kClassAndTimesBytes) + Pack(firstSector, std::uint64_t{size});
}

std::string CompoundHeader(U32 directorySector, U32 tableSectors)
{
    constexpr std::uint64_t kSignature = 0xE11AB1A1E011CFD0;
    constexpr U16 kMinorVersion = 0x3E, kMajorVersion = 3, kLittleEndian = 0xFFFE;
    // The order and widths place each field: the table's sector count at 44, the directory's
    // sector at 48. They end at byte 76, and the 109 slots below fill the sector: 76 + 4 * 109 =
    // 512. The two kEndOfChain values are the starts of the small table and of the further table
    // list, both empty.
    std::string header = Pack(kSignature, std::uint64_t{}, std::uint64_t{}, kMinorVersion, kMajorVersion, kLittleEndian,
                              kSectorShift, kSmallSectorShift, U16{}, U32{}, U32{}, tableSectors, directorySector,
                              U32{}, kLeastStreamSize, kEndOfChain, U32{}, kEndOfChain, U32{});
    for (U32 i = 0; i < kTableSectorsInHeader; ++i)
        header += Pack(i < tableSectors ? directorySector + 1 + i : kNone);
    return header;
}

/// The header; the stream; one sector of directory; the table that links each sector to the next.
std::optional<std::string> WrapInCompoundFile(const std::string& records)
{
    // A short stream is padded with nulls, which read back as empty records of type 0 after the
    // last section. The directory states the padded size, so readers look for it in ordinary
    // sectors.
    const std::size_t size = std::max<std::size_t>(records.size(), kLeastStreamSize);
    // The stream starts at sector 0, so the number of its sectors is also the number of the sector
    // behind it.
    const auto directorySector = static_cast<U32>((size + kSectorSize - 1) / kSectorSize);
    // The table must link its own sectors and the directory too, which leaves 127 links of each
    // sector for the rest. 126 stream sectors, the directory and one table sector fill 128 links
    // exactly; 127 stream sectors need a second one.
    const auto tableSectors = static_cast<U32>(directorySector / (kLinksPerSector - 1) + 1);
    // More table sectors would need a list outside the header. This caps the file at about 7 MB.
    if (tableSectors > kTableSectorsInHeader)
        return std::nullopt;

    std::string table;
    for (U32 sector = 0; sector < tableSectors * kLinksPerSector; ++sector) {
        if (sector <= directorySector)
            table += Pack(sector + 1 < directorySector ? sector + 1 : kEndOfChain);
        else
            table += Pack(sector <= directorySector + tableSectors ? kTableSector : kNone);
    }
    // The root's child is 1, the index of the workbook's entry. The root has no stream, as there
    // are no small sectors.
    const std::string directory = DirectoryEntry(u"Root Entry", EntryType::Root, 1, kEndOfChain, 0)
                                  + DirectoryEntry(u"Workbook", EntryType::Stream, kNone, 0, size);
    return CompoundHeader(directorySector, tableSectors) + Padded(records, directorySector * kSectorSize)
           + Padded(directory, kSectorSize) + table;
}

} // namespace

std::optional<std::string> EncodeWorkbook(const Workbook& workbook)
{
    std::string sheets;
    std::vector<std::size_t> offsets;
    for (const Sheet& sheet : workbook) {
        const std::optional<std::string> records = EncodeSheet(sheet);
        if (!records)
            return std::nullopt;
        offsets.push_back(sheets.size());
        sheets += *records;
    }
    // The entries hold positions that depend on the length of the globals, so they are encoded
    // twice. Positions have a fixed width, so the first pass with 0 has the final length: one
    // sheet with a two-letter name gives 20 + 6 + 16 + 4 = 46 bytes, and its records start at 46.
    const std::size_t globalsSize = EncodeGlobals(workbook, offsets, 0).size();
    return WrapInCompoundFile(EncodeGlobals(workbook, offsets, globalsSize) + sheets);
}

} // namespace sheet

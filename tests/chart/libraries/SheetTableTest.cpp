#include "chart/sheet/CSheetTable.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"
#include "support/foundation/TempProgramFolder.h"

#include <cstring>

namespace {

using sheet::Row;

TEST(SheetTable, SplitsTextLinesAndWritesThemBackAsTheyWere)
{
    const TempProgramFolder folder;
    const std::string text = "\"a;1\";\"b\";\"\"\r\nc;d\r\n\"lone\"\r\n";
    folder.Write("t.txt", text);
    CSheetTable table("t.txt", ";", true);
    EXPECT_EQ(folder.ReadText("t.txt.bak"), text);
    EXPECT_EQ(table.GetColumnCount(), 3);

    Row fields;
    EXPECT_TRUE(table.GetRow(fields) && fields == (Row{"a;1", "b", ""}));
    EXPECT_TRUE(table.GetColumn(fields, 2) && fields == (Row{"b", "d", ""}));
    EXPECT_TRUE(table.GetRow(fields) && fields == (Row{"c", "d"}));
    EXPECT_TRUE(table.GetRow(fields, 3) && fields == Row{"lone"});
    EXPECT_FALSE(table.GetRow(fields) || table.GetRow(fields, 4) || table.GetColumn(fields, 0));

    os::RemoveFile("t.txt");
    ASSERT_TRUE(table.WriteBack());
    EXPECT_EQ(folder.ReadText("t.txt"), text);
}

TEST(SheetTable, WritingAWorkbookCarriesItsOtherSheetsOver)
{
    const TempProgramFolder folder;
    ASSERT_TRUE(os::CopyFile(os::AdmitUserPath(SourceRoot() + std::string("/tests/chart/data/actions.xls")), "a.XLS"));
    sheet::Workbook expected = sheet::ReadWorkbook("a.XLS").value();
    EXPECT_EQ(expected[0],
              (sheet::Sheet{Gbk("说明"), {{"notes", "", ""}, {"2.5", "", "7"}}, {{{1, 0}, 2.5}, {{1, 2}, 7}}}));

    CSheetTable table("a.XLS", "Sheet", true);
    EXPECT_TRUE(table.HasBackup() && table.WriteBack());
    expected[1].numbers.clear();
    expected.push_back({"CSheetTableBackup", expected[1].rows});
    EXPECT_EQ(sheet::ReadWorkbook("a.XLS"), expected);

    // Row 1, column 0, format 0, and 2.5 as a little-endian double.
    const std::string number("\x03\x02\x0E\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x04\x40", 18);
    EXPECT_NE(folder.ReadText("a.XLS").find(number), std::string::npos);
}

TEST(SheetTable, AWorkbookOfManySectorsIsReadBack)
{
    const TempProgramFolder folder;
    sheet::Workbook workbook{{"empty", {}}, {"long", {}}};
    for (int row = 0; row < 3000; ++row)
        workbook[1].rows.push_back({std::to_string(row), Gbk("舞,;.?步")});
    folder.Write("long.xls", sheet::EncodeWorkbook(workbook).value());
    EXPECT_TRUE(sheet::ReadWorkbook("long.xls") == workbook);

    workbook[0].rows = {Row(257, "x")};
    EXPECT_FALSE(sheet::EncodeWorkbook(workbook));
    workbook[0].rows.assign(sheet::kMostCells / 256 + 1, Row(256));
    EXPECT_FALSE(sheet::EncodeWorkbook(workbook)) << "it could not be read back";
}

struct Damage {
    const char* szWhat;
    std::size_t offset;
    std::string bytes;
};

/// None of these workbooks is read.
void ExpectRefused(const std::string& whole, std::initializer_list<Damage> damages)
{
    const TempProgramFolder folder;
    for (const auto& [szWhat, offset, bytes] : damages) {
        std::string file = whole;
        file.replace(offset, bytes.size(), bytes);
        folder.Write("damaged.xls", file);
        EXPECT_FALSE(sheet::ReadWorkbook("damaged.xls")) << szWhat;
    }
    folder.Write("whole.xls", whole);
    EXPECT_TRUE(sheet::ReadWorkbook("whole.xls"));
}

std::string BytesOf(std::uint32_t number)
{
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

/// The reader of workbooks trusted the small file system in which a workbook lies, the lengths of its texts and the
/// order of its records: it read beyond an entry of the directory whose name was longer than an entry holds, followed
/// chains of sectors that led anywhere, read texts beyond their records, lost the memory of a sheet that had no
/// end, was cut short, or had no size or two, and took gigabytes and minutes for a small sheet that claimed millions
/// of rows.
TEST(SheetTable, AWorkbookThatIsDamagedWhereFreeXLTrustsItIsRefused)
{
    const std::string written = sheet::EncodeWorkbook({{"Sheet", {{"a"}}}}).value();
    const auto numberAt = [&](std::size_t offset) {
        std::uint32_t number = 0;
        std::memcpy(&number, written.data() + offset, sizeof number);
        return number;
    };
    constexpr std::size_t kSectorSize = 512;
    const auto sectorAt = [&](std::uint32_t sector) { return (sector + 1) * kSectorSize; };
    const std::uint32_t directory = numberAt(48);
    const std::size_t table = sectorAt(numberAt(76));                           // the stream begins at sector 0
    const std::size_t label = written.find(std::string("\x04\x02\x0B\x00", 4)); // the cell's record
    const std::size_t size = written.find(std::string("\x00\x02\x0E\x00", 4));  // the sheet's
    ASSERT_NE(label, std::string::npos);
    ASSERT_NE(size, std::string::npos);
    ExpectRefused(written, {{"a name of 65535 bytes", sectorAt(directory) + 64, "\xFF\xFF"},
                            {"a directory that follows itself", table + 4 * directory, BytesOf(directory)},
                            {"a stream whose chain ends early", table, BytesOf(0xFFFFFFFE)},
                            {"a stream whose chain leaves the file", table, BytesOf(0x7FFFFF)},
                            {"a cell of 65535 characters", label + 10, "\xFF\xFF"},
                            {"a sheet of more cells than are read", size + 8, BytesOf(sheet::kMostCells + 1)}});

    // Its shared texts begin at 0x5AE. Its first sheet has a record of 8 bytes at 0x66A, its size at 0x684, a cell at
    // 0x78A and its end at 0x7AE.
    const std::string saved =
        os::ReadWholeFile(os::AdmitUserPath(SourceRoot() + std::string("/tests/chart/data/actions.xls"))).value();
    ExpectRefused(saved, {{"more shared texts than there are", 0x5AE + 8, "\xFF\xFF"},
                          {"a shared text of 65535 characters", 0x5AE + 12, "\xFF\xFF"},
                          {"a sheet without its end", 0x7AE, "\xFF\x7F"},
                          {"padding within a sheet", 0x66C, std::string(1, '\0')},
                          {"a sheet without its size", 0x684, "\xFF\x7F"},
                          {"a second size of a sheet", 0x78A, std::string("\x00\x02", 2)}});
}

} // namespace

#include "chart/sheet/CSheetTable.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"
#include "support/foundation/TempProgramFolder.h"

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
    EXPECT_EQ(expected[0], (sheet::Sheet{Gbk("说明"), {{"notes", "", ""}, {"2.5", "", "7"}}}));

    CSheetTable table("a.XLS", "Sheet", true);
    EXPECT_TRUE(table.HasBackup() && table.WriteBack());
    expected.push_back({"CSheetTableBackup", expected[1].rows});
    EXPECT_EQ(sheet::ReadWorkbook("a.XLS"), expected);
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
}

} // namespace

/*
 * Reads a table into rows of text fields, from a sheet of a workbook or from a text file with
 * separators, and writes it back. The ending of the path settles the kind once, in the
 * constructor, and each load and write follows it. Both loaders fill the rows that GetRow and
 * GetColumn read; a text file also keeps its lines, and is written back from those. Either kind of
 * write ends in Replace.
 */
#include "chart/sheet/CSheetTable.h"

#include "foundation/file/VSafeFile.h"
#include "platform/os/FileSystem.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxConverted = 511;
constexpr char kQuote = '"';
constexpr const char* kOpenError = "Error in opening file\n";
constexpr const char* kWriteError = "Error writing file\n";

bool Contains(std::string_view text, std::string_view mark)
{
    // SplitAt moves on by the size of the mark, so an empty mark must not get there.
    return !mark.empty() && os::FindText(text, mark) != std::string_view::npos;
}

// Gives one field more than there are marks, and so at least one: at commas, a,b, becomes a, b and
// an empty field.
sheet::Row SplitAt(std::string_view text, std::string_view mark)
{
    sheet::Row fields;
    for (std::size_t end = 0; (end = os::FindText(text, mark)) != std::string_view::npos;
         text.remove_prefix(end + mark.size()))
        fields.emplace_back(text.substr(0, end));
    fields.emplace_back(text);
    return fields;
}

/// In a line of quoted fields, a separator counts only between two quotes.
sheet::Row SplitLine(std::string_view line, const std::string& separator)
{
    // With a comma as separator, "a","b,c" is cut once, between the quotes, into "a and b,c" and
    // then loses the two outer quotes. The fields are a and b,c.
    if (const std::string mark = kQuote + separator + kQuote; Contains(line, mark)) {
        sheet::Row fields = SplitAt(line, mark);
        fields.front().erase(0, 1);
        if (!fields.back().empty())
            fields.back().pop_back();
        return fields;
    }
    if (Contains(line, separator))
        return SplitAt(line, separator);

    // A lone quote both starts and ends its line. The size test keeps it from passing as a pair,
    // for which size() - 2 would wrap around.
    const bool bQuoted = line.size() > 1 && line.starts_with(kQuote) && line.ends_with(kQuote);
    return {std::string(bQuoted ? line.substr(1, line.size() - 2) : line)};
}

sheet::Workbook::iterator FindSheet(sheet::Workbook& workbook, std::string_view name)
{
    return std::ranges::find_if(workbook,
                                [=](const sheet::Sheet& sheet) { return os::EqualsNoCase(sheet.name, name); });
}

} // namespace

CSheetTable::CSheetTable(std::string_view path, std::string_view sheetOrSeparator, bool bMakeBackup)
    : m_strPath(path), m_strSheetOrSeparator(sheetOrSeparator), m_bWorkbook(os::EndsWithNoCase(path, ".xls")),
      m_bMakeBackup(false)
{
    // The flag starts as false and takes the result of the copying, so HasBackup tells whether a
    // backup was made, not whether one was wanted. An empty table gets none.
    if (LoadFile() && bMakeBackup && !m_aRows.empty())
        m_bMakeBackup = m_bWorkbook ? WriteSheet("CSheetTableBackup") : os::CopyFile(m_strPath, m_strPath + ".bak");
}

bool CSheetTable::LoadFile()
{
    m_aRows.clear();
    m_aLines.clear();
    m_nNextRow = 1;
    m_bLoaded = m_bWorkbook ? LoadSheet() : LoadText();
    return m_bLoaded || Fail(kOpenError);
}

bool CSheetTable::LoadSheet()
{
    // An unreadable workbook is treated as one without sheets, and fails below like a missing
    // sheet.
    sheet::Workbook workbook = sheet::ReadWorkbook(m_strPath).value_or(sheet::Workbook());
    const auto found = FindSheet(workbook, m_strSheetOrSeparator);
    if (found == workbook.end())
        return false;
    m_aRows = std::move(found->rows);
    return true;
}

bool CSheetTable::LoadText()
{
    const std::optional<std::string> text = os::ReadWholeFile(m_strPath);
    if (!text)
        return false;

    // A final line break leaves an empty last piece that is no row: two lines that both end in a
    // break give two rows, not three. An empty file gives no rows, yet counts as loaded.
    m_aLines = SplitAt(*text, "\n");
    if (m_aLines.back().empty())
        m_aLines.pop_back();
    for (std::string& line : m_aLines) {
        if (line.ends_with('\r'))
            line.pop_back();
        m_aRows.push_back(SplitLine(line, m_strSheetOrSeparator));
    }
    return true;
}

int CSheetTable::GetColumnCount() const
{
    std::size_t count = 0;
    for (const sheet::Row& row : m_aRows)
        count = std::max(count, row.size());
    return static_cast<int>(count);
}

bool CSheetTable::GetRow(sheet::Row& fields, int iRow)
{
    if (iRow < 0 || iRow > GetRowCount())
        return Fail("Desired row is greater than total number of rows in spreadsheet\n");
    if (iRow != 0)
        m_nNextRow = iRow;
    if (m_nNextRow > GetRowCount())
        return false;
    // After a call for row 3, which takes m_aRows[2], a call with 0 gives row 4.
    fields = m_aRows[m_nNextRow++ - 1];
    return true;
}

bool CSheetTable::GetColumn(sheet::Row& fields, int iColumn)
{
    if (iColumn < 1)
        return Fail("Column cannot be zero\n");
    fields.clear();
    // Short rows get an entry too, so the same index means the same row in each column. ImportRows
    // depends on this.
    for (const sheet::Row& row : m_aRows)
        fields.push_back(iColumn <= std::ssize(row) ? row[iColumn - 1] : "");
    return true;
}

bool CSheetTable::WriteBack()
{
    // An empty table must not replace a file that merely could not be read.
    if (!m_bLoaded && !m_bWorkbook && os::Exists(m_strPath))
        return Fail(kWriteError);
    // WriteSheet reads the workbook again and refuses one that it cannot read, which is why the
    // test above leaves workbooks out.
    if (m_bWorkbook)
        return WriteSheet(m_strSheetOrSeparator);

    // Built from the lines and not from the split fields, so quotes and separators stay as they
    // were. Each line ends in CR LF, even if it had a bare LF before.
    std::string text;
    for (const std::string& line : m_aLines)
        text += line + "\r\n";
    return Replace(text);
}

bool CSheetTable::WriteSheet(const std::string& name)
{
    // Read again so that the other sheets go back into the file. Without them the write would drop
    // them, hence the failure when reading fails.
    std::optional<sheet::Workbook> workbook =
        os::Exists(m_strPath) ? sheet::ReadWorkbook(m_strPath) : sheet::Workbook();
    if (!workbook)
        return Fail(kOpenError);

    // The other sheets keep their numbers; this table is all text.
    if (const auto found = FindSheet(*workbook, name); found != workbook->end())
        *found = {found->name, m_aRows, {}};
    else
        workbook->push_back({name, m_aRows, {}});
    const std::optional<std::string> bytes = sheet::EncodeWorkbook(*workbook);
    return bytes ? Replace(*bytes) : Fail(kWriteError);
}

bool CSheetTable::Replace(std::string_view bytes)
{
    VSafeFile file;
    return (file.Open(m_strPath, VFOPEN_CREATE | VFOPEN_BINARY | VFOPEN_NOTAG) && file.Write(bytes.data(), bytes.size())
            && file.Commit())
           || Fail(kWriteError);
}

// Its false lets callers write `result || Fail(reason)`, which notes the reason and passes the
// failure on.
bool CSheetTable::Fail(const char* szError)
{
    m_strError = szError;
    return false;
}

std::string ToNarrow(std::u16string_view text)
{
    // Cut after the conversion, in GBK bytes: 300 Chinese characters make 600 bytes and lose their
    // end.
    return std::string(os::Truncate(os::Utf16ToGbk(text), kMaxConverted));
}

std::u16string ToWide(std::string_view text)
{
    return os::GbkToUtf16(text).substr(0, kMaxConverted);
}

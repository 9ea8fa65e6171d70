#pragma once

#include "platform/sheet/Workbook.h"

/// A table of GBK text, read whole from a sheet of an ".xls" workbook or from a text file with a row on each line.
/// Rows and columns count from 1, and row 1 is the header. A call that fails leaves its reason in GetLastError.
class CSheetTable {
public:
    /// Reads the file. The backup of a workbook is a further sheet in it; that of a text file is "<path>.bak".
    CSheetTable(std::string_view path, std::string_view sheetOrSeparator, bool bMakeBackup = false);

    /// Reads it again. It changes no file, and after a failure the table is empty.
    bool LoadFile();
    bool IsLoaded() const { return m_bLoaded; }
    bool HasBackup() const { return m_bMakeBackup; }

    /// Row 0 stands for the one after the row that was last given.
    bool GetRow(sheet::Row& fields, int iRow = 0);

    /// A field of each row, the header's first; empty text where a row is too short.
    bool GetColumn(sheet::Row& fields, int iColumn);

    /// Replaces the text file, or this sheet of the workbook.
    bool WriteBack();

    int GetRowCount() const { return static_cast<int>(m_aRows.size()); }
    int GetColumnCount() const;
    const std::string& GetLastError() const { return m_strError; }

private:
    bool LoadSheet();
    bool LoadText();
    bool WriteSheet(const std::string& name);
    bool Replace(std::string_view bytes);
    bool Fail(const char* szError);

    std::string m_strPath;
    std::string m_strSheetOrSeparator;
    bool m_bWorkbook;
    bool m_bMakeBackup;
    bool m_bLoaded = false;
    int m_nNextRow = 1;
    std::vector<sheet::Row> m_aRows;
    std::vector<std::string> m_aLines; ///< of a text file, as they were read
    std::string m_strError;
};

// Between UTF-16 and GBK, cut at 511 bytes or characters.
std::string ToNarrow(std::u16string_view text);
std::u16string ToWide(std::string_view text);

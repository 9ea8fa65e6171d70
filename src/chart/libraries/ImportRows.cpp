/*
 * Feeds the data rows of a sheet to a callback, one group of columns at a time.
 */
#include "chart/libraries/ImportRows.h"

#include "chart/sheet/CSheetTable.h"

bool ImportRows(std::string_view workbook, int width, const std::function<void(std::span<const std::string>)>& import)
{
    CSheetTable table(workbook, "Sheet");
    const int columnCount = table.GetColumnCount();
    std::vector<sheet::Row> columns(width);
    sheet::Row cells(width);
    for (int first = 1; first <= columnCount; first += width) {
        // With 3 columns and a width of 2, the second group asks for columns 3 and 4, and
        // GetColumn fills the absent fourth with empty texts.
        for (int i = 0; i < width; ++i)
            table.GetColumn(columns[i], first + i);
        for (int row = 1; row < table.GetRowCount(); ++row) {
            for (int i = 0; i < width; ++i)
                cells[i] = columns[i][row];
            import(cells);
        }
    }
    return table.IsLoaded();
}

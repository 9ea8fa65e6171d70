/*
 * Reads a workbook through FreeXL, but only after its bytes have passed the checks. ReadWorkbook
 * loads the file, takes out the workbook stream and checks its records before FreeXL opens the
 * same file by its disk path. ReadSheet then turns one sheet at a time into rows of GBK text and a
 * map of its numbers. A failure anywhere gives up the whole workbook.
 */
#include "platform/os/FileSystem.h"
#include "platform/os/Format.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/Workbook.h"

#include <freexl.h>

#include <memory>

namespace sheet {
namespace {

using Handle = std::unique_ptr<const void, decltype(&freexl_close)>;

std::string TextOf(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_NULL: return {};
    case FREEXL_CELL_INT: return std::to_string(cell.value.int_value);
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 gives 0.3. The full value is
    // kept in the sheet's numbers.
    case FREEXL_CELL_DOUBLE: return os::Format("%.15g", cell.value.double_value);
    default: return cell.value.text_value ? os::Utf8ToGbk(cell.value.text_value) : "";
    }
}

std::optional<Sheet> ReadSheet(const void* book, unsigned short index)
{
    const char* name = nullptr;
    unsigned rowCount = 0;
    unsigned short columnCount = 0;
    // FreeXL gives dimensions and cells of the active worksheet, so the sheet is selected before
    // either is asked for.
    if (freexl_get_worksheet_name(book, index, &name) != FREEXL_OK
        || freexl_select_active_worksheet(book, index) != FREEXL_OK
        || freexl_worksheet_dimensions(book, &rowCount, &columnCount) != FREEXL_OK)
        return std::nullopt;

    Sheet sheet{os::Utf8ToGbk(name ? name : ""), {}};
    // A sheet without columns gives no rows, whatever its row count.
    for (unsigned row = 0; row < rowCount && columnCount > 0; ++row) {
        Row& cells = sheet.rows.emplace_back();
        for (unsigned short column = 0; column < columnCount; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book, row, column, &cell) != FREEXL_OK)
                return std::nullopt;
            cells.push_back(TextOf(cell));
            if (cell.type == FREEXL_CELL_INT)
                sheet.numbers[{row, column}] = cell.value.int_value;
            else if (cell.type == FREEXL_CELL_DOUBLE)
                sheet.numbers[{row, column}] = cell.value.double_value;
        }
    }
    return sheet;
}

} // namespace

std::optional<Workbook> ReadWorkbook(std::string_view path)
{
    const std::optional<std::string> diskPath = os::ResolvePath(path);
    const std::optional<std::string> file = os::ReadWholeFile(path);
    const std::optional<std::string> stream = file ? ReadWorkbookStream(*file) : std::nullopt;
    if (!diskPath || !stream || !AreSoundRecords(*stream))
        return std::nullopt;

    // A failed open gives a handle too.
    const void* opened = nullptr;
    const int result = freexl_open(diskPath->c_str(), &opened);
    // Takes the handle before the result is looked at, so that each return below closes it. A null
    // handle is not passed to freexl_close.
    const Handle book(opened, freexl_close);
    unsigned password = 0;
    unsigned sheetCount = 0;
    if (result != FREEXL_OK || freexl_get_info(opened, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK
        || password == FREEXL_BIFF_OBFUSCATED
        || freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        return std::nullopt;

    Workbook workbook;
    for (unsigned index = 0; index < sheetCount; ++index) {
        std::optional<Sheet> sheet = ReadSheet(opened, static_cast<unsigned short>(index));
        if (!sheet)
            return std::nullopt;
        workbook.push_back(std::move(*sheet));
    }
    return workbook;
}

} // namespace sheet

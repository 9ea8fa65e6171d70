#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ".xls" workbooks as tables of GBK text.
namespace sheet {

using Row = std::vector<std::string>;

struct Sheet {
    std::string name;
    std::vector<Row> rows;

    friend bool operator==(const Sheet&, const Sheet&) = default;
};

using Workbook = std::vector<Sheet>;

/// The most cells of a sheet, blank ones too, that are read or written. The reader holds a cell for every place within
/// the size that a sheet claims, and the claim costs a few bytes; a library's sheet has some thousands of rows of a
/// dozen columns.
inline constexpr std::size_t kMostCells = std::size_t{1} << 20;

/// Nothing unless all of it can be read, and no sheet has more than `kMostCells`. The rows of a sheet have one length;
/// a number gives its decimal text, and an empty cell empty text.
std::optional<Workbook> ReadWorkbook(std::string_view path);

/// The bytes of a file with these sheets, all cells text and cut at 255 characters. Nothing when it is too large for
/// the format or has a sheet of more than `kMostCells`.
std::optional<std::string> EncodeWorkbook(const Workbook& workbook);

} // namespace sheet

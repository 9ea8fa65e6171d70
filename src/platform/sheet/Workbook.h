#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ".xls" workbooks as tables of GBK text.
namespace sheet {

using Row = std::vector<std::string>;

/// A cell's place: its row and its column, from 0.
using Place = std::pair<std::size_t, std::size_t>;

struct Sheet {
    std::string name;
    std::vector<Row> rows;
    /// The cells that hold numbers, which `rows` give as decimal text. A sheet read and written again keeps them
    /// numbers; every other cell is written as its text.
    std::map<Place, double> numbers = {};

    friend bool operator==(const Sheet&, const Sheet&) = default;
};

using Workbook = std::vector<Sheet>;

/// The most cells of a sheet, blank ones too, that are read or written. The reader holds a cell for every place within
/// the size that a sheet claims, and the claim costs a few bytes; a library's sheet has some thousands of rows of a
/// dozen columns.
inline constexpr std::size_t kMostCells = std::size_t{1} << 20;

/// Nothing unless all of it can be read, and no sheet has more than `kMostCells`. The rows of a sheet have one length;
/// a number gives its decimal text and its place in `numbers`, and an empty cell empty text.
std::optional<Workbook> ReadWorkbook(std::string_view path);

/// The bytes of a file with these sheets, the cells in `numbers` as numbers and all others as text cut at 255
/// characters. Nothing when it is too large for
/// the format or has a sheet of more than `kMostCells`.
std::optional<std::string> EncodeWorkbook(const Workbook& workbook);

} // namespace sheet

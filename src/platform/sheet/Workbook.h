#pragma once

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

/// Nothing unless all of it can be read. The rows of a sheet have one length; a number gives its decimal text, and an
/// empty cell empty text.
std::optional<Workbook> ReadWorkbook(std::string_view path);

/// The bytes of a file with these sheets, all cells text and cut at 255 characters. Nothing when it is too large for
/// the format.
std::optional<std::string> EncodeWorkbook(const Workbook& workbook);

} // namespace sheet

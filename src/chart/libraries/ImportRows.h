#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

/// Takes the columns of a workbook's sheet "Sheet" in groups of `width`, and calls `import` with the cells of each row
/// below the header, group after group. False when the sheet cannot be read.
bool ImportRows(std::string_view workbook, int width, const std::function<void(std::span<const std::string>)>& import);

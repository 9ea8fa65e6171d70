#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The installed fonts. Names are UTF-8.
namespace font {

struct FontLocation {
    std::string diskPath;
    int faceIndex = 0;
};

/// By family name or full name; the nearest font when there is none of that name.
std::optional<FontLocation> FindFont(std::string_view face, bool bold, bool italic);

std::optional<FontLocation> FindChineseFont();

/// The full names of the TrueType fonts that cover GB2312, then of those that cover the Western code page, each
/// name once.
std::vector<std::string> ListTrueTypeFonts();

} // namespace font

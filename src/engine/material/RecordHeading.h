#pragma once

#include <optional>
#include <string>
#include <string_view>

class Record;

// Materials, meshes and frames name themselves and their textures by headings such as "MESH: wheel".

/// A whole line of text, or in binary a string that ends in a NUL.
std::string ReadHeading(Record& record);

/// What follows the keyword; nothing when the heading has another.
std::optional<std::string> AfterKeyword(std::string_view heading, std::string_view keyword);

/// Reads the optional "VERSION: " heading, which sets the record's version (1 without it), and then gives the name
/// in the heading that must have this keyword.
std::string ReadVersionAndName(Record& record, std::string_view keyword);

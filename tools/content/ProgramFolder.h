#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class ContentSet;

/// Makes the folders on the way too.
bool WriteLooseFile(std::string_view path, std::span<const std::uint8_t> bytes);

/// Writes the six packages, and the files that belong to none of them, into the program folder.
bool WriteContent(const ContentSet& content);

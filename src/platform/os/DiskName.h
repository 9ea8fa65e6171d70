#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Single names, between the program's spelling and the disk's. For use inside this layer.
namespace os {

/// GBK, with "|XX" for each byte of a character that GBK lacks or that means something in a path.
std::string NameFromDisk(std::string_view diskName);

/// The reverse. Nothing when the result would not be one plain name, whatever its escapes hide.
std::optional<std::string> NameToDisk(std::string_view name);

/// The disk names in a folder, without "." and "..". Nothing when it is unreadable.
std::optional<std::vector<std::string>> ReadDiskNames(const std::string& diskFolder);

std::string JoinOnDisk(std::string_view diskFolder, std::string_view diskName);

} // namespace os

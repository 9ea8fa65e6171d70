#pragma once

#include <optional>
#include <string>

class VFile;

/// Reads as many bytes as the file is long, from where it stands; behind a tag that falls short. A failure is
/// logged under the caller's name.
std::optional<std::string> ReadWholeText(VFile& file, const char* szCaller);

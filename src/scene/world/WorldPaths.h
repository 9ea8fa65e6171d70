#pragma once

#include "foundation/text/VString.h"

#include <optional>
#include <string_view>

/// The path without the extension of its file name: "Maps\a.b\stage.hcwld" gives "Maps\a.b\stage". None when the
/// name has no extension.
std::optional<VString> CutExtension(std::string_view path);

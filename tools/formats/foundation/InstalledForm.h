#pragma once

#include <string>
#include <string_view>

/// A source of `content/` as it lies in a program folder. Text becomes GBK with CR LF; Lua scripts and other bytes
/// stay as they are.
std::string InstalledForm(std::string_view name, std::string_view bytes);

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

/// The value of an environment variable, when it is set.
std::optional<std::string> EnvironmentVariable(const char* name);

/// Shows GBK text to a developer, on standard error. Text that is evidently UTF-8 already passes unchanged.
void DebugOutput(std::string_view text);

} // namespace os

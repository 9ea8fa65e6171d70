#include "platform/os/Environment.h"

#include "platform/os/Gbk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace os {
namespace {

/// Short GBK text often passes for two-byte UTF-8, but hardly ever for the three bytes of a Chinese character.
bool IsEvidentlyUtf8(std::string_view text)
{
    constexpr unsigned char kFirstThreeByteLead = 0xE0;
    return IsValidUtf8(text)
           && std::ranges::any_of(text, [](unsigned char byte) { return byte >= kFirstThreeByteLead; });
}

} // namespace

std::optional<std::string> EnvironmentVariable(const char* name)
{
    if (const char* value = std::getenv(name))
        return value;
    return std::nullopt;
}

void DebugOutput(std::string_view text)
{
    const std::string utf8 = IsEvidentlyUtf8(text) ? std::string(text) : GbkToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

} // namespace os

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The files of a program folder while they are being made, in an order that is the same on every run.
class ContentSet {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// `path` is UTF-8 and relative to the program folder, with either slash: "Models/interface/按键/按键.hcm".
    void Add(std::string_view path, Bytes bytes);

    /// By their paths as the program spells them: GBK, with backslashes.
    const std::map<std::string, Bytes>& Files() const { return m_files; }

private:
    std::map<std::string, Bytes> m_files;
};

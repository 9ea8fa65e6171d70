#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// The files of a program folder while they are being made, in an order that is the same on every run.
class ContentSet {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// `path` is UTF-8 and relative to the program folder, with either slash: "Models/interface/按键/按键.hcm".
    void Add(std::string_view path, Bytes bytes);

    /// The same, but the file stays beside the packages even where a package of its first folder's name holds the
    /// rest, so that a file dialog can find it.
    void AddLoose(std::string_view path, Bytes bytes);
    bool IsLoose(const std::string& path) const { return m_loose.contains(path); }

    /// By their paths as the program spells them: GBK, with backslashes.
    const std::map<std::string, Bytes>& Files() const { return m_files; }

private:
    std::map<std::string, Bytes> m_files;
    std::set<std::string> m_loose;
};

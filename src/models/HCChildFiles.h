#pragma once

#include <set>
#include <string>
#include <string_view>

/// The child files that did not load as models during one stage or dancer load, kept by its account
/// (LoadAccount::Keep), so that a file that many child records name is loaded once for the load: a file that fails,
/// fails for every record after the first without being read again.
class HCChildFiles {
public:
    bool HasFailed(std::string_view path) const { return m_failed.contains(path); }
    void NoteFailed(std::string_view path) { m_failed.emplace(path); }

private:
    std::set<std::string, std::less<>> m_failed;
};

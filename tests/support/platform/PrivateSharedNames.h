#pragma once

#include <string>

/// Gives the shared memory, named events and named locks of one test names of their own, and removes what killed
/// processes have left under them.
class PrivateSharedNames {
public:
    PrivateSharedNames();
    ~PrivateSharedNames();
    PrivateSharedNames(const PrivateSharedNames&) = delete;
    PrivateSharedNames& operator=(const PrivateSharedNames&) = delete;

    /// For os::SetSharedNameSuffix in a second process.
    const std::string& Suffix() const { return m_strSuffix; }

    /// Where the system keeps the object of that name.
    std::string OnDisk(const std::string& name) const;

private:
    std::string m_strSuffix;
};

#pragma once

#include <string>
#include <string_view>

/// An empty folder on disk, removed with all that it holds. The program cannot reach it until it is admitted.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The disk path of the folder, or of a name (UTF-8, with slashes) below it.
    std::string OnDisk(std::string_view name = {}) const;

private:
    std::string m_strDiskPath;
};

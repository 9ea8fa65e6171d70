#pragma once

#include "platform/os/Path.h"
#include "support/platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

/// A program folder whose name has no GBK form, beside files that are none of the program's business.
class ProgramFolderTest : public testing::Test {
protected:
    ProgramFolderTest()
    {
        std::filesystem::create_directory(Inside(""));
        os::SetProgramFolder(Inside(""));
    }

    std::string Inside(const std::string& name) const { return Outside("춤 app/" + name); }
    std::string Outside(const std::string& name) const { return m_disk.OnDisk(name); }

    /// Makes a file without the code under test.
    static void Put(const std::filesystem::path& diskPath, const std::string& text = "x")
    {
        std::filesystem::create_directories(diskPath.parent_path());
        std::ofstream(diskPath) << text;
    }

private:
    TempFolder m_disk;
};

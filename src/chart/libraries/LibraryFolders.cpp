/*
 * Gives the names by which the folders and levels of a library tree are found.
 */
#include "chart/libraries/LibraryFolders.h"

#include "platform/os/Format.h"
#include "platform/os/Gbk.h"

const char* FolderName(LibraryFolder folder)
{
    // In the order of LibraryFolder, whose value is the index.
    static const char* const s_aNames[] = {
        Gbk("普通"),     Gbk("特殊"),     "4key",    "8key",    Gbk("单人4key"), Gbk("单人8key"),
        Gbk("情侣4key"), Gbk("情侣8key"), Gbk("男"), Gbk("女"), Gbk("一般动作"), Gbk("准备动作"),
    };
    return s_aNames[static_cast<int>(folder)];
}

bool IsSystemFolderName(std::string_view name, bool bWithGenders)
{
    // Relies on the order of the enum: indices 0 to 7 are compared, or 0 to 9 with the two
    // genders.
    const auto last = static_cast<int>(bWithGenders ? LibraryFolder::Female : LibraryFolder::Couple8);
    for (int folder = 0; folder <= last; ++folder) {
        if (os::EqualsNoCase(name, FolderName(static_cast<LibraryFolder>(folder))))
            return true;
    }
    return false;
}

std::string LevelName(int level)
{
    return os::Format("L%d", level);
}

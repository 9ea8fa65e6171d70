/*
 * Redirects the program folder to a temporary one for the object's lifetime and fills or reads it
 * through the program's own file functions. Write, ReadText and InstallContent take program paths,
 * which resolve against whichever folder is set at the time. Failures are reported as non-fatal
 * test failures, so the calling test runs on.
 */
#include "support/foundation/TempProgramFolder.h"

#include "formats/foundation/InstalledForm.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Gbk.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

/// A source of `content/` as it lies in the program folder.
std::string InstalledBytes(const fs::path& source)
{
    std::ifstream stream(source, std::ios::binary);
    EXPECT_TRUE(stream) << "cannot read " << source;
    const std::string bytes(std::istreambuf_iterator<char>(stream), {});
    return InstalledForm(source.native(), bytes);
}

} // namespace

// Remembers the folder in force, so that nested objects work if they end in reverse order.
TempProgramFolder::TempProgramFolder() : m_strPreviousFolder(os::ProgramFolderOnDisk())
{
    os::SetProgramFolder(OnDisk());
}

TempProgramFolder::~TempProgramFolder()
{
    os::SetProgramFolder(m_strPreviousFolder);
}

void TempProgramFolder::Write(std::string_view path, std::string_view text) const
{
    // A path without a separator lies directly in the program folder and needs no folder made.
    if (const std::size_t separator = os::FindLastOf(path, os::kPathSeparators); separator != path.npos)
        os::CreateFolders(path.substr(0, separator));
    EXPECT_TRUE(os::WriteWholeFile(path, text)) << "cannot write " << os::GbkToUtf8(path);
}

void TempProgramFolder::Write(std::string_view path, ByteView bytes) const
{
    Write(path, ToText(bytes));
}

Bytes TempProgramFolder::Read(std::string_view path) const
{
    return ToBytes(ReadText(path));
}

std::string TempProgramFolder::ReadText(std::string_view path) const
{
    const std::optional<std::string> text = os::ReadWholeFile(path);
    EXPECT_TRUE(text) << "cannot read " << os::GbkToUtf8(path);
    // A missing file yields an empty text after the failure is recorded.
    return text.value_or("");
}

void TempProgramFolder::InstallContent(std::string_view name, std::string_view path) const
{
    const fs::path source = fs::path(SourceRoot()) / "content" / name;
    const std::string target = path.empty() ? os::Utf8ToGbk(name) : std::string(path);
    if (!fs::is_directory(source))
        return Write(target, InstalledBytes(source));

    // Only regular files are written, and Write makes the folders they need, so an empty folder in
    // the source does not appear in the copy.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        if (entry.is_regular_file())
            Write(target + '\\' + os::Utf8ToGbk(entry.path().lexically_relative(source).string()),
                  InstalledBytes(entry));
    }
}

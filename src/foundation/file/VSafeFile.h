#pragma once

#include "foundation/file/VFile.h"

/// Saves a user's file so that a failure never costs the old one: the bytes go to a temporary beside it, which
/// takes its place only in `Commit`. Closing or destroying the object before that discards what was written.
///
///     VSafeFile file;
///     return file.Open(path, VFOPEN_CREATE | VFOPEN_BINARY) && Save(file) && file.Commit();
class VSafeFile : public VFile {
public:
    ~VSafeFile() override;

    using VFile::Open;
    /// Needs `VFOPEN_CREATE`.
    bool Open(std::string_view path, std::uint32_t flags) override;
    /// False when it discards a file that was not committed.
    bool Close() override;

    /// Flushes the temporary to the disk and renames it over the old file. False, with the old file untouched,
    /// when this or any write before it failed.
    bool Commit();

private:
    std::string m_strTemporary;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and folders by the paths of the program (see Path.h).
namespace os {

struct FileStatus {
    bool isFolder = false;
    bool isReadOnly = false; ///< its owner may not write it
    std::uint64_t size = 0;
    std::int64_t modifiedTime = 0; ///< seconds since 1970
};

struct FolderEntry : FileStatus {
    std::string name;
};

std::optional<FileStatus> GetStatus(std::string_view path);
bool Exists(std::string_view path);
bool IsFile(std::string_view path);
bool IsFolder(std::string_view path);

/// Folders first, then files, each by name and blind to case; without "." and "..". Nothing when it is unreadable.
std::optional<std::vector<FolderEntry>> ListFolder(std::string_view path);

/// Every file below a folder, as paths relative to it, in the order of ListFolder.
std::vector<std::string> ListFilesBelow(std::string_view path);

// True when the folder exists afterwards. The second makes the missing folders above it too.
bool CreateFolder(std::string_view path);
bool CreateFolders(std::string_view path);

bool RemoveFile(std::string_view path);

/// Only an empty folder is removed.
bool RemoveFolder(std::string_view path);

bool SetReadOnly(std::string_view path, bool readOnly);

/// A path in the same folder that no other thread or process is given, to write a file's next version to.
std::string TemporaryPathBeside(std::string_view path);

/// Removes the temporaries of TemporaryPathBeside in the path's folder that processes which have ended left there,
/// as a save does that was killed. Those of running processes, and any other file, stay.
void RemoveAbandonedTemporariesBeside(std::string_view path);

/// Renames a file over the target in one step, so that a crash leaves the old file or the new one. The target need
/// not exist; when it does it keeps its spelling and permissions, and a read-only one is not replaced.
bool ReplaceFile(std::string_view source, std::string_view target);

/// Copies a file, replacing the target as ReplaceFile does.
bool CopyFile(std::string_view source, std::string_view target);

/// All bytes of a file on disk.
std::optional<std::string> ReadWholeFile(std::string_view path);

/// Writes a file in place; the folder must exist. Not for a user's documents, which are replaced in one step.
bool WriteWholeFile(std::string_view path, std::string_view bytes);

} // namespace os

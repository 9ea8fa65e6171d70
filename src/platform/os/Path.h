#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Inside the program a *path* is GBK, blind to case, and separated by backslashes (slashes are taken too):
//
//   Res\Actions.dat, \Res\Actions.dat   below the program folder
//   C:\Taktorin\Res\Actions.dat         the same: the program folder has this name wherever it really lies
//   Z:\home\mei\song.rwm                anywhere else, and only inside a folder that the user chose
//
// A *disk path* is what the operating system, Qt and other libraries use. A character of a disk name that a path
// cannot hold is spelled "|XX", byte by byte, so every file has a path.
namespace os {

/// The absolute path of the program folder.
inline constexpr char kProgramFolder[] = "C:\\Taktorin";

/// For the searching and splitting functions of Gbk.h.
inline constexpr std::string_view kPathSeparators = "\\/";

/// Says where the program folder lies, and forgets the chosen folders. Until then it is the working directory.
void SetProgramFolder(std::string_view diskPath);
std::string ProgramFolderOnDisk();

// Disk paths.
std::string ExecutablePath();
std::string ExecutableDirectory();
std::string WorkingDirectory();

/// Turns a file or folder that the *user* named (in a dialog, on the command line, in the recent files) into an
/// absolute path, and opens that folder, or the file's, to the program. Never for a name read from a data file.
std::string AdmitUserPath(std::string_view diskPath);

/// The absolute path that stands for a disk path. It admits nothing.
std::string PathFromDisk(std::string_view diskPath);

/// The disk path for a path: what exists is spelled as on disk, the rest as given. Nothing for an empty path, or
/// one that leads out of the program folder and the chosen folders.
std::optional<std::string> ResolvePath(std::string_view path);

/// Whether the path starts with a drive and a separator, or with two backslashes.
bool IsAbsolutePath(std::string_view path);

/// How often the resolver has had to read a folder to match a name's case.
std::uint64_t FolderScanCount();

} // namespace os

#pragma once

#include "foundation/file/VFileModule.h"
#include "foundation/text/VString.h"

#include <cstddef>

// Paths are GBK and backslashed. What splits a path takes the slash too, and steps over two-byte characters.
// An output may be the string that an input points into. The buffer forms give false, and leave the buffer as
// it was, when the result does not fit.

/// Joins a folder and a name. An absolute name stays as it is.
VString VFGetFullPathOf(std::string_view folder, std::string_view name);
/// Joins the base directory and a name.
VString VFGetFullPath(std::string_view name);
/// Joins the base directory, a folder and a name.
VString VFGetFullPathInFolder(std::string_view folder, std::string_view name);

/// What follows the parent folder, or the whole path when it does not lie in that folder.
VString VFGetRelativePathOf(std::string_view path, std::string_view parent);
/// The path relative to the base directory.
VString VFGetRelativePath(std::string_view path);
/// The path relative to a folder under the base directory.
VString VFGetRelativePathInFolder(std::string_view path, std::string_view folder);

/// What follows the last separator.
VString VFGetFileTitle(std::string_view path);
/// False, with an empty title, when the path ends in a separator.
bool VFGetFileTitle(std::string_view path, VString& title);
bool VFGetFileTitle(std::string_view path, char* pTitle, std::size_t size);

/// What precedes the last separator; empty without one.
VString VFGetFilePath(std::string_view path);
bool VFGetFilePath(std::string_view path, VString& folder);
bool VFGetFilePath(std::string_view path, char* pFolder, std::size_t size);

/// Whether the name ends with the extension, in any case. A length of -1 stands for the whole text.
bool VFCheckFileExt(std::string_view name, std::string_view ext, int extLength = -1, int nameLength = -1);

/// Replaces the extension of the last component, or appends one. `newExt` has its dot; an empty one removes
/// the extension.
bool VFChangeFileExt(VString& path, std::string_view newExt);
bool VFChangeFileExt(char* pPath, std::size_t size, std::string_view newExt);

/// Whether the path names a texture. Those are looked for in several places, so a miss is not worth a log line.
bool VFIsTexturePath(std::string_view path);

inline void VFGetFullPathOf(VString& out, std::string_view folder, std::string_view name)
{
    out = VFGetFullPathOf(folder, name);
}

inline void VFGetFullPath(VString& out, std::string_view name)
{
    out = VFGetFullPath(name);
}

inline void VFGetFullPathInFolder(VString& out, std::string_view folder, std::string_view name)
{
    out = VFGetFullPathInFolder(folder, name);
}

inline void VFGetRelativePathOf(std::string_view path, std::string_view parent, VString& out)
{
    out = VFGetRelativePathOf(path, parent);
}

inline void VFGetRelativePath(std::string_view path, VString& out)
{
    out = VFGetRelativePath(path);
}

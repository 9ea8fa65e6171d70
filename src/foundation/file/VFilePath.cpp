/*
 * Takes paths apart and joins them as text; no file is opened here. Joining and cutting each rest
 * on one function that is given the folder, and the shorter forms pass it the base directory or a
 * folder under it. Title, folder and extension are all judged from the offset just after the last
 * separator. The buffer forms build the whole result as a string first, and copy it only when it
 * fits.
 */
#include "foundation/file/VFilePath.h"

#include "platform/os/Path.h"

namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view kCurrentFolder = ".\\";
/// As long as "C:\". A name of this length or less is never taken as a full path.
constexpr std::size_t kRootLength = 3;

// Gives 4 for "gfx\a", 0 without a separator, and the path's own size when the path ends in one.
std::size_t TitleOffset(std::string_view path)
{
    const std::size_t separator = os::FindLastOf(path, os::kPathSeparators);
    return separator == npos ? 0 : separator + 1;
}

bool EndsWithSeparator(std::string_view path)
{
    return !path.empty() && TitleOffset(path) == path.size();
}

bool StartsWithSeparator(std::string_view path)
{
    return !path.empty() && os::kPathSeparators.find(path.front()) != npos;
}

bool CopyIfItFits(const VString& text, char* pBuffer, std::size_t size)
{
    // Strictly less, because the terminating zero needs a byte too: a buffer of 4 takes "abc" but
    // not "abcd".
    return text.View().size() < size && os::CopyText({pBuffer, size}, text);
}

std::string_view FirstCharacters(std::string_view text, int count)
{
    return count < 0 ? text : text.substr(0, static_cast<std::size_t>(count));
}

VString FolderUnderBase(std::string_view folder)
{
    return VFGetBaseDir() + "\\" + folder;
}

} // namespace

VString VFGetFullPathOf(std::string_view folder, std::string_view name)
{
    // An empty name stays empty; it does not become the folder.
    if (name.empty() || (name.size() > kRootLength && os::IsAbsolutePath(name)))
        return name;
    // "\a" and "\ab" give an empty path, while a lone "\" goes on and is joined.
    if (name.size() > 1 && name.size() <= kRootLength && name.front() == '\\')
        return {};
    // With the folder "D:\Game", ".\gfx\a.bmp" loses its first two characters and becomes
    // "D:\Game\gfx\a.bmp".
    if (name.size() > kCurrentFolder.size() && name.starts_with(kCurrentFolder))
        name.remove_prefix(kCurrentFolder.size());
    if (folder.empty() || EndsWithSeparator(folder))
        return VString(folder, name);
    return VString(folder, "\\") + name;
}

VString VFGetFullPath(std::string_view name)
{
    return VFGetFullPathOf(VFGetBaseDir(), name);
}

VString VFGetFullPathInFolder(std::string_view folder, std::string_view name)
{
    return VFGetFullPathOf(FolderUnderBase(folder), name);
}

// Only a whole folder is taken off: "D:\GameData\x" does not lie in "D:\Game", and cutting it there would name
// another file.
VString VFGetRelativePathOf(std::string_view path, std::string_view parent)
{
    if (!os::StartsWithNoCase(path, parent))
        return path;
    const std::string_view rest = path.substr(parent.size());
    if (StartsWithSeparator(rest))
        return rest.substr(1);
    // A parent with its own separator, such as "D:\Game\", leaves "x" of "D:\Game\x", with no
    // separator in front to prove the boundary. A path equal to the parent gives an empty result.
    return rest.empty() || parent.empty() || EndsWithSeparator(parent) ? rest : path;
}

VString VFGetRelativePath(std::string_view path)
{
    return VFGetRelativePathOf(path, VFGetBaseDir());
}

VString VFGetRelativePathInFolder(std::string_view path, std::string_view folder)
{
    return VFGetRelativePathOf(path, FolderUnderBase(folder));
}

VString VFGetFileTitle(std::string_view path)
{
    return path.substr(TitleOffset(path));
}

bool VFGetFileTitle(std::string_view path, VString& title)
{
    // Asked before `title` is written, since `path` may point into that string. An empty path
    // gives true with an empty title.
    const bool bHasTitle = !EndsWithSeparator(path);
    title = VFGetFileTitle(path);
    return bHasTitle;
}

bool VFGetFileTitle(std::string_view path, char* pTitle, std::size_t size)
{
    VString title;
    const bool bHasTitle = VFGetFileTitle(path, title);
    // The copy stands first in the condition, so a path that ends in a separator still empties the
    // buffer before false is returned.
    return CopyIfItFits(title, pTitle, size) && bHasTitle;
}

VString VFGetFilePath(std::string_view path)
{
    const std::size_t title = TitleOffset(path);
    // The separator itself is dropped: "C:\a" gives "C:", and "\a" gives an empty folder.
    return path.substr(0, title == 0 ? 0 : title - 1);
}

bool VFGetFilePath(std::string_view path, VString& folder)
{
    folder = VFGetFilePath(path);
    return true;
}

bool VFGetFilePath(std::string_view path, char* pFolder, std::size_t size)
{
    return CopyIfItFits(VFGetFilePath(path), pFolder, size);
}

// A name that is shorter than the extension does not end with it: "smd" and "" have no ".smd", but ".smd" has.
bool VFCheckFileExt(std::string_view name, std::string_view ext, int extLength, int nameLength)
{
    name = FirstCharacters(name, nameLength);
    return !name.empty() && os::EndsWithNoCase(name, FirstCharacters(ext, extLength));
}

// A dot in a folder's name is no extension: "a.b\c" becomes "a.b\c.txt", not "a.txt".
bool VFChangeFileExt(VString& path, std::string_view newExt)
{
    const std::string_view whole = path;
    // A plain byte search will do here: the second byte of a GBK character is 0x40 or above, so it
    // is never a dot.
    const std::size_t dot = whole.rfind('.');
    const bool bHasExt = dot != npos && dot >= TitleOffset(whole);
    path = VString(bHasExt ? whole.substr(0, dot) : whole, newExt);
    return true;
}

bool VFChangeFileExt(char* pPath, std::size_t size, std::string_view newExt)
{
    VString path = pPath;
    return VFChangeFileExt(path, newExt) && CopyIfItFits(path, pPath, size);
}

bool VFIsTexturePath(std::string_view path)
{
    return os::FindText(path, "Textures") != npos || os::FindText(path, "Tex_") != npos;
}

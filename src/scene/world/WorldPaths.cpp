#include "scene/world/WorldPaths.h"

#include "foundation/file/VFilePath.h"

std::optional<VString> CutExtension(std::string_view path)
{
    // A dot is never the second byte of a two-byte character; a backslash may be.
    const VString title = VFGetFileTitle(path);
    const std::size_t dot = std::string_view(title).rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    return VString(path.substr(0, path.size() - (title.View().size() - dot)));
}

/*
 * Sizes a string by the file's length and fills it with one exact read, so the caller gets the
 * whole text or nullopt, never a part; running out of memory is reported the same way.
 */
#include "foundation/file/WholeText.h"

#include "foundation/file/VFile.h"
#include "foundation/file/VFileModule.h"

std::optional<std::string> ReadWholeText(VFile& file, const char* szCaller)
{
    try {
        std::string text(file.GetFileLength(), '\0');
        if (file.ReadExact(text.data(), text.size()))
            return text;
        VFLog("%s, Failed to read file content", szCaller);
    } catch (const std::bad_alloc&) {
        VFLog("%s, Not enough memory", szCaller);
    }
    return std::nullopt;
}

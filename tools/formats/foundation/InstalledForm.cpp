/*
 * Converts UTF-8 text for installation, and passes on unchanged whatever its name, a NUL or
 * invalid UTF-8 marks as something else.
 */
#include "formats/foundation/InstalledForm.h"

#include "platform/os/Gbk.h"

std::string InstalledForm(std::string_view name, std::string_view bytes)
{
    if (name.ends_with(".lua") || bytes.find('\0') != bytes.npos || !os::IsValidUtf8(bytes))
        return std::string(bytes);

    std::string text;
    for (const char byte : os::Utf8ToGbk(bytes)) {
        // An existing CR LF is not doubled. Trail bytes in GBK start at 0x40, so half a character
        // can't pass for a line feed.
        if (byte == '\n' && !text.ends_with('\r'))
            text += '\r';
        text += byte;
    }
    return text;
}

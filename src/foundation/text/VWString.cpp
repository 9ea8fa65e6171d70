/*
 * Formats UTF-16 text through os::FormatWideV: Format puts the result into the present string,
 * Formatted returns it as a new one, and GetFormatLen makes it only to count its 16-bit units.
 */
#include "foundation/text/VWString.h"

#include "platform/os/Format.h"

VWString& VWString::Format(const char16_t* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Assign(os::FormatWideV(format, arguments));
    va_end(arguments);
    return *this;
}

VWString VWString::Formatted(const char16_t* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    VWString text = os::FormatWideV(format, arguments);
    va_end(arguments);
    return text;
}

int VWString::GetFormatLen(const char16_t* format, std::va_list arguments)
{
    return static_cast<int>(os::FormatWideV(format, arguments).size());
}

/*
 * Adds to VString what depends on 8-bit text: printf-style formatting, lower case and character
 * search. Format and MakeLower build the whole new text before Assign writes it, so the old
 * characters stay readable until then.
 */
#include "foundation/text/VString.h"

#include "platform/os/Format.h"

namespace {

int ToIndex(std::size_t offset)
{
    return offset == std::string_view::npos ? -1 : static_cast<int>(offset);
}

} // namespace

VString& VString::Format(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    Assign(os::FormatV(format, arguments));
    va_end(arguments);
    return *this;
}

VString VString::Formatted(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    VString text = os::FormatV(format, arguments);
    va_end(arguments);
    return text;
}

int VString::GetFormatLen(const char* format, std::va_list arguments)
{
    std::va_list copy;
    // Formatting uses up a va_list, so it works on a copy and the caller can still format with its
    // own.
    va_copy(copy, arguments);
    const std::size_t length = os::FormatV(format, copy).size();
    va_end(copy);
    return static_cast<int>(length);
}

void VString::MakeLower()
{
    Assign(os::ToLower(View()));
}

int VString::Find(char character, int start) const
{
    // A negative start is turned away first, as the cast would make it a huge offset.
    return start < 0 ? -1 : ToIndex(os::FindFirstOf(View(), {&character, 1}, static_cast<std::size_t>(start)));
}

int VString::ReverseFind(char character) const
{
    return ToIndex(os::FindLastOf(View(), {&character, 1}));
}

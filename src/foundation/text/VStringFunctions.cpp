/*
 * Offers free functions for CRC-32 values, prefix removal and conversion between GBK, UTF-8 and
 * UTF-16. The conversions into a buffer first make the whole text and then pass it to Deliver,
 * which holds their common rule for sizes.
 */
#include "foundation/text/VStringFunctions.h"

#include <zlib.h>

namespace {

template <class Char>
int Deliver(const std::basic_string<Char>& text, std::span<Char> buffer)
{
    if (buffer.empty())
        return static_cast<int>(text.size());
    // It is all or nothing: five units fit a buffer of five, but with room for four nothing is
    // copied and the result is 0.
    return text.size() <= buffer.size() ? static_cast<int>(text.copy(buffer.data(), text.size())) : 0;
}

} // namespace

std::uint32_t VStrCRC32(std::string_view text)
{
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

std::uint32_t VStrCRC32NoCase(std::string_view text)
{
    std::string folded(text);
    for (char& byte : folded)
        byte = os::ToLower(byte);
    return VStrCRC32(folded);
}

bool VStrCutPrefix(std::string_view text, std::string_view prefix, std::span<char> rest)
{
    const bool isCut = text.starts_with(prefix) && os::CopyText(rest, text.substr(prefix.size()));
    // Reached for a wrong prefix and for a failed copy alike, so no partial text stays in the
    // buffer.
    if (!isCut)
        os::CopyText(rest, {});
    return isCut;
}

bool VStrCutPrefix(std::string_view text, std::string_view prefix, VString& rest)
{
    const bool isCut = text.starts_with(prefix);
    // The text may be a view of rest itself, since assignment moves overlapping characters.
    rest = isCut ? text.substr(prefix.size()) : std::string_view();
    return isCut;
}

VWString VToWString(const char* text)
{
    // A string view must not be made from a null pointer, hence the test.
    return text ? VWString(os::GbkToUtf16(text)) : VWString();
}

VString VToString(const char16_t* text)
{
    return text ? VString(os::Utf16ToGbk(text)) : VString();
}

int VMultiByteToWideChar(std::string_view text, std::span<char16_t> buffer)
{
    return VMultiByteToWideCharCP(VCodePage::Gbk, text, buffer);
}

int VMultiByteToWideCharCP(VCodePage codePage, std::string_view text, std::span<char16_t> buffer)
{
    return Deliver(codePage == VCodePage::Utf8 ? os::Utf8ToUtf16(text) : os::GbkToUtf16(text), buffer);
}

int VWideCharToMultiByte(std::u16string_view text, std::span<char> buffer)
{
    return Deliver(os::Utf16ToGbk(text), buffer);
}

#pragma once

#include "foundation/text/VStringBase.h"
#include "platform/os/Gbk.h"

#include <cstdarg>

/// The program's 8-bit string, in GBK. It converts to `const char*` and to `std::string_view` by itself; for "%s"
/// pass c_str(). Searching and case never touch half of a two-byte character.
class VString : public VStringBase<VString, char> {
public:
    using VStringBase::VStringBase;

    VString& operator=(const VTextOf<char> auto& text) { return Assign(ViewOf(text)); }

    /// The arguments may point into this string. "%S" takes `os::WideArgument(text)`.
    [[gnu::format(printf, 2, 3)]] VString& Format(const char* format, ...);

    /// A new string: `VString::Formatted("%s.pck", name)`.
    [[gnu::format(printf, 1, 2)]] static VString Formatted(const char* format, ...);

    /// The length of the text that Format would make.
    [[gnu::format(printf, 1, 0)]] static int GetFormatLen(const char* format, std::va_list arguments);

    /// Negative, zero or positive.
    int CompareNoCase(const VTextOf<char> auto& other) const { return os::CompareNoCase(View(), ViewOf(other)); }
    void MakeLower();

    // The index, or -1.
    int Find(char character, int start = 0) const;
    int ReverseFind(char character) const;
};

template <>
struct std::hash<VString> : std::hash<std::string_view> {
};
